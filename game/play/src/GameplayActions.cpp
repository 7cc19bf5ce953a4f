// The game process's level actions, the tutorial's restrictions and the end of a pass, a
// bowling frame and a level: the rest of gcGameplay (Gameplay.h), one class in two files.

#include <charconv>
#include <cstring>
#include <deque>

#include "core/Text.h"
#include "play/Card.h"
#include "play/Commands.h"
#include "play/Gameplay.h"
#include "play/GameplayHost.h"
#include "play/PileSet.h"
#include "play/ScoreLine.h"
#include "play/TrophyRules.h"
#include "play/Tutorial.h"

namespace
{

// A text shorter than the prefix simply compares unequal, so no length check is needed.
bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

int Sum(const std::vector<int>& values) { return SumInts(values); }

} // namespace

// Commands are matched on the whole text, except "level_open", which is matched by prefix because
// a window name follows it. A text that fits no branch is ignored without a report.
void gcGameplay::DoAction(const std::string& text)
{
    if (text == "level_use_joker")
    {
        // In chain mode the joker goes straight onto the chain; in the other modes a press only
        // arms it or takes it back.
        if (m_config.mode == gcDeck::kChain)
            UseJokerOnChain();
        else
            ArmJoker();
    }
    else if (text == "level_use_shuffle")
        m_history.Execute(std::make_unique<sgCommand_ShuffleUse>(m_board));
    else if (text == "level_take_from_add_deck")
        m_history.Execute(std::make_unique<sgCommand_TakeFromAddDeck>(m_board));
    else if (text == "level_close_levels")
        LeaveLevel(false);
    else if (text == "level_close_main_menu")
        LeaveLevel(true);
    else if (text == "level_pause")
        Pause();
    else if (text == "level_resume")
        Resume();
    else if (text == "level_restart")
    {
        if (m_host != nullptr && m_host->HasCurrentStepOutsideCheckpoint())
            m_host->RestartTutorialFromCheckpoint();
        Restart();
    }
    else if (text == "level_block_input")
    {
        // Three separate gates are shut: the HUD windows, the pile set and the board's own input.
        // "level_unblock_input" has to open the same three, or part of the game stays locked.
        m_hud.SetState(true);
        m_board.GetPileSet().SetBusy(true);
        m_board.SetInputBlocked(true);
    }
    else if (text == "level_unblock_input")
    {
        m_hud.SetState(false);
        m_board.GetPileSet().SetBusy(false);
        m_board.SetInputBlocked(false);
        // The allowed cards go as well, so that one tutorial step's choice of cards does not
        // outlast the step.
        m_board.GetDeck().ClearAllowedCards();
    }
    else if (text == "level_next_level")
        NextLevel();
    else if (text == "level_undo")
    {
        // Undo() stands last because it is the part that changes the game: it is not reached when
        // no undos are left or something is still flying. The player is charged only after it
        // reports success.
        if (m_host != nullptr && m_host->GetProfileValue("player_undo_amount") > 0 && !m_board.IsFlying() &&
            m_history.Undo())
        {
            m_host->SubtractProfileValue("player_undo_amount", 1);
            m_host->AddProfileValue("player_undo_counter", 1);
        }
    }
    else if (BeginsWith(text, "level_open"))
    {
        std::deque<std::string> words;
        ZOR::SplitInto(words, text.c_str(), ' ', true);
        // "level_open levels" gives two words and opens the window "levels"; a missing name or an
        // extra word opens nothing.
        if (words.size() == 2 && m_host != nullptr)
            m_host->OpenWindow(words[1]);
    }
}

void gcGameplay::ArmJoker()
{
    if (m_host == nullptr)
        return;
    // A second press takes the joker back before it is spent.
    if (m_jokerArmed)
    {
        m_host->PlaySound("joker_click");
        SetJokerArmed(false);
        return;
    }
    // Tested after the take-back above, so an armed joker can be put down whatever the amount is.
    // Arming takes nothing from the amount.
    if (m_host->GetProfileValue("player_joker_amount") == 0)
        return;
    m_board.GetDeck().ClearSelection();
    m_host->PlaySound("joker_click");
    SetJokerArmed(true);
}

// The state is held twice, as the member and as 0 or 1 under "joker_armed" in the level values.
// Changes must go through here, or the two would disagree.
void gcGameplay::SetJokerArmed(bool armed)
{
    m_jokerArmed = armed;
    m_levelValues.SetInt("joker_armed", armed ? 1 : 0);
}

void gcGameplay::UseJokerOnChain()
{
    if (m_host == nullptr || m_host->GetProfileValue("player_joker_amount") == 0)
        return;
    m_board.GetDeck().ClearSelection();
    m_host->PlaySound("joker_click");
    // The use goes through the history as a command on the chain's tail card; the amount is not
    // lowered here.
    m_history.Execute(std::make_unique<sgCommand_JokerUse>(m_board.GetDeck().GetChainTail()));
}

void gcGameplay::Restart()
{
    // While something is flying the whole restart is dropped, so no item is refunded for an
    // attempt that goes on.
    if (m_board.IsFlying())
        return;
    if (m_host != nullptr)
        m_host->HideTutorialStep();
    SetJokerArmed(false);
    // The refund reads the commands of the attempt now ending and the cards they point to, so it
    // comes before the board restarts.
    RefundTutorialItems();
    m_board.Restart();
    Resume();
}

void gcGameplay::NextLevel()
{
    if (m_host == nullptr || !m_host->HasCurrentPack())
        return;
    // The index counts from 0: in a pack of 10 levels, index 9 leads to the level list, and index
    // 8 to the next level.
    if (m_host->GetCurrentLevelIndex() == m_host->GetCurrentPackLevelCount() - 1)
    {
        m_board.Leave(this, &gcGameplay::OpenLevelList);
        m_hud.CloseAll();
    }
    else
    {
        Resume();
        m_board.Leave(this, &gcGameplay::QueueNextLevel);
    }
}

void gcGameplay::LeaveLevel(bool toMainMenu)
{
    Resume();
    // The destination is settled here as a callback; the board gets it together with this object
    // as its context.
    m_board.Leave(this, toMainMenu ? &gcGameplay::GoToMainMenu : &gcGameplay::OpenLevelList);
    m_hud.CloseAll();
    RefundTutorialItems();
    if (m_host != nullptr)
    {
        if (m_host->HasCurrentStepOutsideCheckpoint())
            m_host->RestartTutorialFromCheckpoint();
        m_host->RestartTutorialFromCheckpoint();
    }
}

// The three callbacks given to Leave are static and take a bare pointer. The cast is unchecked, so
// the context has to be a gcGameplay.
void gcGameplay::OpenLevelList(void* self)
{
    auto* gameplay = static_cast<gcGameplay*>(self);
    gameplay->m_board.SetActive(false);
    if (gameplay->m_host != nullptr)
        gameplay->m_host->OpenWindow("levels");
    gameplay->m_levelOpen = false;
}

void gcGameplay::GoToMainMenu(void* self)
{
    auto* gameplay = static_cast<gcGameplay*>(self);
    gameplay->m_board.SetActive(false);
    if (gameplay->m_host != nullptr)
        gameplay->m_host->GoToTitle();
    gameplay->m_levelOpen = false;
    if (gameplay->m_host != nullptr)
        gameplay->m_host->ShowMenuAd("LevelGameToMainMenu");
}

// Starts nothing itself: it raises EVENT_NEXT_LEVEL, and the step to the following index is taken
// in OnNextLevel.
void gcGameplay::QueueNextLevel(void* self)
{
    static_cast<gcGameplay*>(self)->m_events.Notify(ZOR::EVENT_NEXT_LEVEL, true);
}

// Until the tutorial is passed, the items spent in an attempt are returned by counting its
// commands: two shuffles and one joker give back 2 and 1. After the tutorial nothing is returned
// and the history is left alone.
void gcGameplay::RefundTutorialItems()
{
    if (m_host == nullptr || m_host->GetProfileValues() == nullptr || m_host->HasPassedTutorial())
        return;
    for (ZOR::ZICommandBase* command : m_commands)
    {
        const std::string& name = command->GetName();
        if (name == "joker_use")
        {
            // A joker that a later deal of values gave back already is not given back twice.
            const auto* joker = dynamic_cast<const sgCommand_JokerUse*>(command);
            // Only a card marked as refunded holds the joker back; a command of another class, or
            // one without a card, still returns one.
            if (joker == nullptr || joker->GetCard() == nullptr || !joker->GetCard()->WasJokerRefunded())
                m_host->AddProfileValue("player_joker_amount", 1);
        }
        else if (name == "shuffle_use")
            m_host->AddProfileValue("player_shuffle_amount", 1);
    }
    // Given back once: the level's release at the exit must not find them again.
    ClearHistory();
    // Undos are topped up to one, not returned one for one: 0 becomes 1, while 2 stays 2.
    if (m_host->GetProfileValue("player_undo_amount") == 0)
        m_host->AddProfileValue("player_undo_amount", 1);
}

// Tutorial restrictions.

void gcGameplay::OnTutorialStepBegin(ZOR::ZCTutorialStep* step)
{
    if (step != nullptr)
        ApplyTutorialStep(step->GetIndex(), step->GetEnabledElements());
}

// Locks everything first, then opens what the step names. Cards are read in pairs: the first of a
// pair is remembered in previous, and the next card name completes the pair and clears it.
void gcGameplay::ApplyTutorialStep(int index, const std::vector<std::string>& enabled)
{
    // For indexes up to 2 the locks are left exactly as they are.
    if (index <= 2)
        return;
    m_hud.SetState(true);
    bool boardBlocked = true;
    bool stockBusy = true;
    gcDeck& deck = m_board.GetDeck();
    gcCard* previous = nullptr;
    for (const std::string& name : enabled)
    {
        if (BeginsWith(name, "card_"))
        {
            boardBlocked = false;
            int id = 0;
            const char* first = name.c_str() + 5;
            const char* last = name.c_str() + name.size();
            // On failure from_chars leaves id at 0, which could be taken for a real card, so
            // another number is put in its place.
            if (std::from_chars(first, last, id).ec != std::errc{})
                id = -2; // names no card
            // As the second of a pair, -1 means the first slot card. With "card_5" then "card_-1",
            // card 5 is allowed, then the slot card is given card 5's value and allowed too. If
            // there is no slot card, the pair still ends here.
            if (id == -1 && previous != nullptr)
            {
                if (gcCard* slot = m_board.GetPileSet().GetFirstSlotCard())
                {
                    deck.SetCardValue(slot, previous->GetState().value);
                    deck.AllowCard(slot->GetState().id);
                }
                previous = nullptr;
            }
            else if (previous != nullptr)
            {
                deck.AllowCard(id);
                previous = nullptr;
            }
            else
                previous = deck.AllowCard(id);
        }
        else if (BeginsWith(name, "HUD_"))
            m_hud.SetState(false, name.c_str());
        else if (name == "add_deck")
            stockBusy = false;
        else if (name == "all_card")
            boardBlocked = false;
    }
    // Both flags are gathered over the whole list and applied once, so the place of "add_deck" or
    // "all_card" in it does not matter.
    m_board.SetInputBlocked(boardBlocked);
    m_board.GetPileSet().SetBusy(stockBusy);
}

void gcGameplay::OnTutorialStepEnd(ZOR::ZCTutorialStep*) { DoAction("level_unblock_input"); }

void gcGameplay::OnTutorialComplete()
{
    DoAction("level_unblock_input");
    if (m_host != nullptr)
        m_host->SaveAll();
}

// The end of a pass, a frame and a level.

bool gcGameplay::IsFrameContinuing() const
{
    if (!m_config.bowling)
        return false;
    // The level index counts from 0 and frames from 1, so index 9 is frame 10. Without a host the
    // frame is taken as the first.
    return FrameWantsBall(m_host != nullptr ? m_host->GetCurrentLevelIndex() + 1 : 1, m_board.GetBalls());
}

// Decides from the balls already played whether the frame goes on. In an ordinary frame {7} does
// and {10} or {7, 2} does not. In frame 10, {3, 4} stops at 7 pins, {10, 2} goes on because its
// sum has reached 10, and three balls always end it.
bool gcGameplay::FrameWantsBall(int frame, const std::vector<int>& played)
{
    const std::size_t balls = played.size();
    const int pins = Sum(played);
    if (frame != 10)
        return balls < 2 && pins < 10;
    return balls < 3 && (pins >= 10 || balls != 2);
}

// In bowling the frame is asked before the pile set, because NextPass must not start a pass in a
// finished frame. A frame that goes on with no pass left moves to its next ball. Outside bowling
// the level ends as soon as NextPass refuses.
void gcGameplay::OnRoundEnd()
{
    if (m_config.bowling)
    {
        const bool continuing = IsFrameContinuing();
        if (continuing && m_board.GetPileSet().NextPass())
        {
            ShowScoreWindow(nullptr, nullptr);
            return;
        }
        if (continuing)
        {
            m_board.NextBall();
            ShowScoreWindow(nullptr, nullptr);
            return;
        }
        EndLevel();
        return;
    }
    if (m_board.GetPileSet().NextPass())
    {
        ShowScoreWindow(nullptr, nullptr);
        return;
    }
    EndLevel();
}

void gcGameplay::OnLevelCleared()
{
    // This is false outside bowling, so there a cleared board ends the level at once.
    if (IsFrameContinuing())
    {
        m_board.NextBall();
        ShowScoreWindow(nullptr, nullptr);
        return;
    }
    EndLevel();
}

// The order matters: the streak is updated before StoreLevelResult, which saves, and the result is
// stored before the finish panel is reached, as the panel reads the stored balls back.
void gcGameplay::EndLevel()
{
    const int result = m_board.GetFrameResult();
    if (m_host != nullptr)
    {
        if (result == 0)
        {
            m_host->AddProfileValue("player_strike_counter", 1);
            const int streak = m_host->GetProfileValue("player_strike_counter");
            const int best = m_host->GetProfileValue("player_strike_counter_max");
            // The host offers adding, not setting, so the record is raised by the difference: a
            // streak of 5 over a record of 3 adds 2. The other branch reaches zero by subtracting
            // the counter from itself.
            if (streak > best)
                m_host->AddProfileValue("player_strike_counter_max", streak - best);
        }
        else
            m_host->SubtractProfileValue("player_strike_counter", m_host->GetProfileValue("player_strike_counter"));
    }
    StoreLevelResult();
    if (m_host != nullptr)
        m_host->SubmitLeaderboardScores();
    ShowScoreWindow(this, &gcGameplay::ShowFinishHidden);
}

void gcGameplay::StoreLevelResult()
{
    // The pointer leads to the host's own list, so assigning through it changes the progress. Past
    // the null check the host is known to exist.
    std::vector<int>* stored = m_host != nullptr ? m_host->GetCurrentLevelProgress() : nullptr;
    if (stored == nullptr)
        return;
    const std::vector<int>& balls = m_board.GetBalls();
    const int sum = Sum(balls);
    const int storedSum = Sum(*stored);
    // A higher sum wins, and on equal sums fewer balls do: {7} replaces {4, 3}, but {3, 4} does
    // not. An empty stored list gives way only to a sum above zero.
    if (sum > storedSum || (sum == storedSum && balls.size() < stored->size()))
        *stored = balls;
    // Only a won level opens the next one; bowling plays every frame in turn.
    if (LevelWon())
        m_host->AdvanceProgress();
    m_host->SaveAll();
    CheckPackTrophies();
}

void gcGameplay::ShowScoreWindow(void* context, void (*function)(void*))
{
    const bool shown = m_host != nullptr &&
                       m_host->ShowScoreWindow(m_board.GetFrameResult(), m_board.CountRemovedSpecials(), context, function);
    // When no window was shown, nobody else would call the continuation, and the end of a level
    // would never reach the finish panel.
    if (!shown && function != nullptr)
        function(context);
}

void gcGameplay::ShowScoreText(const std::wstring& text)
{
    if (m_host != nullptr)
        m_host->ShowScoreText(text, nullptr, nullptr);
}

bool gcGameplay::LevelWon() const { return m_config.bowling || m_board.IsCleared(); }

void gcGameplay::ShowFinishHidden(void* self) { static_cast<gcGameplay*>(self)->ShowFinish(); }

void gcGameplay::ShowFinish()
{
    std::vector<int>* stored = m_host != nullptr ? m_host->GetCurrentLevelProgress() : nullptr;
    if (stored == nullptr)
        return;
    const std::wstring separator = m_config.bowling ? L" " : L"/";
    const int specials = m_board.GetSpecialCount();
    // The first line shows the balls just played and the second the stored ones; they are equal
    // when this attempt became the stored result.
    m_host->ShowFinishPanel(m_board.GetFrameResult(), m_board.CountRemovedSpecials(), !LevelWon(),
                            FormatScoreLine(m_board.GetBalls(), specials, separator, m_config.bowling),
                            FormatScoreLine(*stored, specials, separator, m_config.bowling));
}

void gcGameplay::OnNextLevel()
{
    // There is no check for the pack's last level here; NextLevel makes it before it asks for the
    // event.
    if (m_host != nullptr)
        m_host->StartLevel(m_host->GetCurrentLevelIndex() + 1);
}

void gcGameplay::CheckValueTrophies(const char* key, ZOR::gPlist*)
{
    if (m_host == nullptr || key == nullptr)
        return;
    // The lambda holds a copy of the host pointer, not this object.
    CheckTrophiesOfCounter(*m_host, key, [host = m_host](const char* trophy, const ZOR::TrophyValue& value) {
        host->CheckTrophy(trophy, value);
    });
}

void gcGameplay::CheckPackTrophies()
{
    if (m_host == nullptr)
        return;
    CheckTrophiesOfPacks(*m_host, [host = m_host](const char* trophy, const ZOR::TrophyValue& value) {
        host->CheckTrophy(trophy, value);
    });
}
