/*
 * Walks the game's screens from the title into a level and back, and plays single greedy moves,
 * all through PlayDriver clicks. A click that went through is not taken as proof: the code reads
 * the windows, cards or counts again to see what came of it. On the way into a level the first
 * step that fails stops the walk and leaves its reason in a string. Nothing is remembered between
 * calls, so a move starts from the board as it is drawn at that moment.
 */
#include "playdriver/Screens.h"

#include "app/Globals.h"

#include <cstdlib>

namespace playdriver
{

namespace
{

// Card values 0..51 become ranks modulo this: 14 and 40 are both rank 1.
constexpr int kRanks = 13;

// Returns false in every case, so a caller can store the reason and fail in one return statement.
bool Fail(std::string& why, const std::string& text)
{
    why = text;
    return false;
}

// Presses the widget once its window shows (after the skip question the tutorial may raise).
bool Press(PlayDriver& game, const std::string& window, int id, std::string& why)
{
    // The previous click may still have window effects running. Settle's own answer is ignored,
    // since the IsShown check decides.
    game.Settle();
    if (!game.IsShown(window))
        return Fail(why, "the window " + window + " is not shown");
    if (!game.ClickWidget(window, id))
        return Fail(why, "no button " + std::to_string(id) + " on " + window);
    return true;
}

bool PressItem(PlayDriver& game, const std::string& window, int list, int index, std::string& why)
{
    game.Settle();
    if (!game.IsShown(window))
        return Fail(why, "the window " + window + " is not shown");
    if (!game.ClickItem(window, list, index))
        return Fail(why, "no item " + std::to_string(index) + " on " + window);
    return true;
}

bool Chain()
{
    return gcGlobals::Get().IsChain();
}

} // namespace

bool BackToTitle(PlayDriver& game)
{
    // The way back from the level list takes three presses, so four rounds leave one spare. A
    // round presses one back button at most and then looks again; with none of the screens shown
    // it just settles.
    for (int step = 0; step < 4 && !game.IsShown("title"); ++step) {
        for (const char* screen : {"levels", "packs", "mode_select"})
            if (game.IsShown(screen)) {
                game.ClickWidget(screen, ids::kBack);
                break;
            }
        game.Settle();
    }
    return game.IsShown("title");
}

bool SkipTutorial(PlayDriver& game)
{
    // The overlay's button only raises a question window, which needs its own yes. Callers on the
    // way to a level ignore the result, because the overlay may not appear.
    if (!game.IsShown(PlayDriver::kTutorial) || !game.ClickWidget(PlayDriver::kTutorial, ids::kTutorialSkip))
        return false;
    return game.IsShown("tutorial_skip") && game.ClickWidget("tutorial_skip", ids::kYes);
}

bool OpenLevelFromTitle(PlayDriver& game, Difficulty difficulty, int pack, int level, std::string& why)
{
    if (!Press(game, "title", ids::kTitlePlay, why))
        return false;
    game.Settle();
    SkipTutorial(game);
    if (!Press(game, "mode_select", difficulty == Difficulty::Hard ? ids::kModeHard : ids::kModeNormal, why))
        return false;
    SkipTutorial(game);
    // Only the list's current page can be clicked, so a pack on another page fails here with "no
    // item".
    if (!PressItem(game, "packs", 0, pack, why))
        return false;
    SkipTutorial(game);
    if (!PressItem(game, "levels", kLevelList, level, why))
        return false;
    game.Settle();
    SkipTutorial(game);
    if (!game.InLevel())
        return Fail(why, "no level opened");
    return true;
}

const char* ToString(Move move)
{
    switch (move) {
    case Move::None:
        return "none";
    case Move::Pair:
        return "pair";
    case Move::SlotPair:
        return "slot pair";
    case Move::Stock:
        return "stock";
    case Move::Joker:
        return "joker";
    case Move::Shuffle:
        return "shuffle";
    }
    return "?";
}

bool FacesMatch(const CardView& a, const CardView& b, bool chain)
{
    if (a.joker || b.joker)
        return true;
    // Hidden faces carry -1, and without this test two of them would compare as equal ranks.
    if (a.value < 0 || b.value < 0)
        return false;
    const int ra = a.value % kRanks;
    const int rb = b.value % kRanks;
    if (!chain)
        return ra == rb;
    // Values 12 and 13 have ranks 12 and 0, distance 12, so they are neighbours round the end.
    // Equal ranks give 0 and do not match.
    const int distance = std::abs(ra - rb);
    return distance == 1 || distance == kRanks - 1;
}

int DismissNotices(PlayDriver& game)
{
    int dismissed = 0;
    // The limit ends the loop should a notice stay open despite its clicks.
    while (dismissed < 100 && game.IsShown("trophy_get") && game.ClickWidget("trophy_get", ids::kTrophyOk))
        ++dismissed;
    return dismissed;
}

Move PlayOneMove(PlayDriver& game, bool useItems)
{
    DismissNotices(game);
    if (!game.InLevel() || game.ModalShown())
        return Move::None;
    const bool chain = Chain();
    const std::vector<CardView> open = game.OpenCards();
    const std::vector<CardView> slots = game.SlotTops();
    const auto removed = [&game](const CardView& card) { return !game.IsInPlay(card.id); };
    // The click results are dropped; a pair counts when both cards have left play, otherwise the
    // search goes on.
    const auto removePair = [&](const CardView& a, const CardView& b) {
        game.ClickCard(a.id);
        game.ClickCard(b.id);
        return removed(a) && removed(b);
    };
    if (!chain)
        for (std::size_t i = 0; i < open.size(); ++i)
            for (std::size_t j = i + 1; j < open.size(); ++j)
                if (FacesMatch(open[i], open[j], false) && removePair(open[i], open[j]))
                    return Move::Pair;
    // In the chain the slot's top is compared but not clicked.
    for (const CardView& slot : slots)
        for (const CardView& card : open)
            if (FacesMatch(card, slot, chain)) {
                // In the chain the board card joins the chain pile's top by itself.
                if (chain ? game.ClickCard(card.id) && removed(card) : removePair(card, slot))
                    return Move::SlotPair;
            }
    if (!chain)
        for (std::size_t i = 0; i < slots.size(); ++i)
            for (std::size_t j = i + 1; j < slots.size(); ++j)
                if (FacesMatch(slots[i], slots[j], false) && removePair(slots[i], slots[j]))
                    return Move::SlotPair;
    // A click that leaves the count unchanged is not a stock move and falls through to the items.
    const int stock = game.StockCount();
    if (stock > 0 && game.ClickStock() && game.StockCount() < stock)
        return Move::Stock;
    // Stuck: the stock is empty. A joker on an open card, or a shuffle, before the pass ends.
    const int jokers = game.Value("player_joker_amount");
    if (useItems && jokers > 0 && !open.empty() && game.ClickWidget("HUD_tools", ids::kJoker)) {
        if (chain)
            return Move::Joker;
        game.ClickCard(open.front().id);
        // The cards are read again after the joker is placed. Any other open card will do as
        // partner, since a joker matches anything.
        for (const CardView& other : game.OpenCards())
            if (other.id != open.front().id) {
                game.ClickCard(other.id);
                return Move::Joker;
            }
        // With no second open card the first slot top is the partner, so this loop ends in its
        // first round.
        for (const CardView& slot : game.SlotTops()) {
            game.ClickCard(slot.id);
            return Move::Joker;
        }
        return Move::Joker;
    }
    const int shuffles = game.Value("player_shuffle_amount");
    if (useItems && shuffles > 0 && !open.empty() && game.ClickWidget("HUD_tools", ids::kShuffle) &&
        game.Value("player_shuffle_amount") < shuffles)
        return Move::Shuffle;
    // The empty stock ends the pass (or the level).
    if (game.ClickStock())
        return Move::Stock;
    return Move::None;
}

} // namespace playdriver
