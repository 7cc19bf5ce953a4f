/*
 * Runs a level: passes input, updates and drawing to the board and the HUD, and turns the deck's
 * events into undoable commands, score, money and bonuses. A chosen pair or chain card becomes a
 * command in the history; once the cards are reported removed the move is scored, and a restored
 * pair takes the last score back. Level values and profile values reach listeners through the same
 * change event. LoadResources has to run before a level is opened, since the score, bonus and
 * multiplier rules come from the settings.
 */
#include "play/Gameplay.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>

#include <pugixml.hpp>

#include "core/Input.h"
#include "core/Random.h"
#include "core/ResourceRepository.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/ParticlesFont.h"
#include "presentation/Renderer.h"
#include "presentation/Sprite.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "play/Card.h"
#include "play/Commands.h"
#include "play/GameplayHost.h"
#include "play/PileSet.h"
#include "play/ScoreLine.h"

namespace
{

constexpr int kMaxBonusDraws = 16;

// A text shorter than the prefix compares unequal, so an empty bonus type never passes as a
// "player_" one.
bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A data text with at most one whole-number conversion ("%d" or "%i", with an optional "0" flag
// and width) and "%%" filled with the value; any other conversion is shown as it stands, so a
// damaged text never reads an argument that is not there.
std::string FormatOneNumber(const std::string& format, int value)
{
    std::string out;
    bool used = false;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%' || i + 1 >= format.size())
        {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%')
        {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zero = format[j] == '0';
        if (zero)
            ++j;
        std::size_t width = 0;
        // Stopping at 64 bounds the width against overflow. In "%1000d" reading stops after 100,
        // the next character is no conversion letter, and the text is shown unchanged.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 64)
            width = width * 10 + static_cast<std::size_t>(format[j++] - '0');
        if (!used && j < format.size() && (format[j] == 'd' || format[j] == 'i'))
        {
            // Widened before negating, since the lowest int has no positive counterpart. The sign
            // is added after padding: -42 gives "-0042" for "%05d" and "  -42" for "%5d".
            std::string number = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
            const std::size_t sign = value < 0 ? 1 : 0;
            if (number.size() + sign < width)
                number.insert(0, width - number.size() - sign, zero ? '0' : ' ');
            if (value < 0)
            {
                if (zero)
                    number.insert(0, "-");
                else
                    number.insert(number.find_first_not_of(' '), "-");
            }
            out += number;
            used = true;
            i = j;
            continue;
        }
        // Only the percent sign is copied here; the characters after it follow as ordinary text on
        // the next rounds.
        out += format[i];
    }
    return out;
}

// The fallback covers a missing attribute only; one that is present but not a number reads as 0.
float AttributeOr(const pugi::xml_node& node, const char* name, float fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.as_float() : fallback;
}

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

} // namespace

gcGameplay::gcGameplay(gcCardAtlas& atlas, const gcGameplayConfig& config, ZOR::gEventHub& events,
                       gcGameplayHost* host, gcHUDServices hud)
    : m_events(events), m_host(host), m_config(config), m_board(atlas, config.mode, events, host),
      m_hud([&]() {
          // Ball counts come from this board unless the caller supplied a source. The lambda
          // captures this, so the HUD must not outlive the gameplay.
          if (!hud.frameBalls)
              hud.frameBalls = [this]() { return m_board.GetBalls(); };
          return hud;
      }())
{
    m_board.SetBowling(config.bowling);
    if (!config.windowList.empty())
        m_hud.LoadWindows(config.windowList);

    Listen<ZOR::EVENT_CARD_SELECTED, &gcGameplay::OnCardSelected>(this);
    Listen<ZOR::EVENT_PAIR_MATCHED, &gcGameplay::OnPairChosen>(this);
    Listen<ZOR::EVENT_CHAIN_CARD_TAPPED, &gcGameplay::OnChainTapped>(this);
    Listen<ZOR::EVENT_CHAIN_CARD_ADDED, &gcGameplay::OnChainChosen>(this);
    Listen<ZOR::EVENT_CARD_REMOVED, &gcGameplay::OnChainCardRemoved>(this);
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcGameplay::OnPairRemoved>(this);
    Listen<ZOR::EVENT_PAIR_RESTORED, &gcGameplay::OnPairRestored>(this);
    Listen<ZOR::EVENT_STOCK_EMPTY, &gcGameplay::OnRoundEnd>(this);
    Listen<ZOR::EVENT_BOARD_CLEARED, &gcGameplay::OnLevelCleared>(this);
    Listen<ZOR::EVENT_LEVEL_STARTED, &gcGameplay::OnLevelStarted>(this);
    Listen<ZOR::EVENT_NEXT_LEVEL, &gcGameplay::OnNextLevel>(this);
    Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &gcGameplay::CheckValueTrophies>(this);
    Listen<ZOR::EVENT_STOCK_TAKEN, &gcGameplay::ShowHint>(this);
    Listen<ZOR::EVENT_BONUS_EARNED, &gcGameplay::OnBonusEarned>(this);
    Listen<ZOR::EVENT_TUTORIAL_STEP_BEGIN, &gcGameplay::OnTutorialStepBegin>(this);
    Listen<ZOR::EVENT_TUTORIAL_STEP_END, &gcGameplay::OnTutorialStepEnd>(this);
    Listen<ZOR::EVENT_TUTORIAL_COMPLETE, &gcGameplay::OnTutorialComplete>(this);
    m_events.AddListener(this);

    m_levelValues.SetChangeCallback(this, &gcGameplay::OnLevelValueChanged);
    m_history.SetDelegate(this);
}

gcGameplay::~gcGameplay()
{
    // The commands observe the board's cards: they go first.
    m_history.SetDelegate(nullptr);
    ClearHistory();
    m_events.RemoveListener(this);
}

// Plain function for the level values' callback. It sends the same event as a profile change, so a
// listener has to look at the dictionary to tell the two apart.
void gcGameplay::OnLevelValueChanged(void* self, const char* key, ZOR::gPlist* dictionary)
{
    static_cast<gcGameplay*>(self)->m_events.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, dictionary);
}

void gcGameplay::LoadSettings(const pugi::xml_node& settings)
{
    const pugi::xml_node process = settings.child("gameprocess");

    const pugi::xml_node multipler = process.child("multipler");
    // The cap keeps the unsigned count within int, so the cast cannot turn it negative.
    m_multipler.Set(static_cast<int>(std::min(multipler.attribute("action_to_multipler").as_uint(), 1000000u)),
                    multipler.attribute("time_reduction").as_float(),
                    multipler.attribute("time_decrease").as_float());

    const pugi::xml_node score = process.child("score");
    for (const char* key : {"no_special", "special_one", "special_two"})
        m_scoreSettings.SetInt(key, score.attribute(key).as_int());

    const pugi::xml_node bonuses = process.child("bonuses");
    m_bonusTable.Load(bonuses);
    m_bonusTexts.clear();
    m_bonusValues.clear();
    for (const pugi::xml_node bonus : bonuses.children())
    {
        const std::string type = bonus.attribute("type").as_string();
        // Amounts and texts are keyed by type, so if a type appears twice the later entry wins.
        // AwardBonusAt looks up here what the table picks.
        m_bonusValues[type] = bonus.attribute("value").as_int();
        const char* key = bonus.attribute("text").as_string();
        m_bonusTexts[type] = ZOR::Utf8ToWide(m_host != nullptr ? m_host->GetText(key) : std::string(key));
    }

    const pugi::xml_node shake = process.child("shake_card");
    if (shake)
    {
        // With the node present, a missing attribute means 0; only a missing node brings back the
        // defaults of gcShakeParams.
        m_shake.shift = AttributeOr(shake, "shift", 0.0f);
        m_shake.speed = AttributeOr(shake, "speed", 0.0f);
        m_shake.damping = AttributeOr(shake, "damping", 0.0f);
    }
    else
        m_shake = gcShakeParams{};
}

void gcGameplay::LoadResources(const pugi::xml_node& settings)
{
    LoadSettings(settings);
    m_board.LoadResources(settings, m_hud.GetServices().strings);
    m_hud.PrepareAll();
}

void gcGameplay::ReleaseResources()
{
    RefundTutorialItems();
    SetBackground("");
    m_board.ReleaseResources();
    m_hud.ReleaseAllResources(true);
}

bool gcGameplay::OpenLevel(const std::string& resourceName)
{
    // Cleared before the load, so after a failure Draw shows nothing instead of the previous
    // level.
    m_levelOpen = false;
    ZOR::ZCResourceRepository* repository = m_config.repository;
    pugi::xml_document* document = repository != nullptr ? repository->AcquireXml(resourceName) : nullptr;
    if (document == nullptr)
        return false;
    const bool open = OpenLevelDocument(*document);
    // The document may be gone after this, so the board must have taken all it needs from it
    // during StartLevel.
    repository->Release(resourceName);
    return open;
}

bool gcGameplay::OpenLevelDocument(const pugi::xml_node& document)
{
    m_levelOpen = false;
    // Reset before the level values are prepared, because they copy the multiplier and its
    // fraction.
    m_multipler.Reset();
    PrepareLevelValues();
    m_levelOpen = m_board.StartLevel(document.child("level"));
    m_hud.OpenAll();
    return m_levelOpen;
}

void gcGameplay::SetBackground(const std::string& textureName)
{
    // The texture is given back before the sprite that holds it is destroyed. An empty name stops
    // after this, leaving no background.
    if (m_backgroundSprite)
        m_backgroundSprite->ReleaseTexture();
    m_backgroundSprite.reset();
    m_background = textureName;
    if (textureName.empty())
        return;
    m_backgroundSprite = std::make_unique<ZOR::G_SPRITE>(textureName);
    m_backgroundSprite->AcquireTexture();
    // Centred on the logical screen (the design size when no renderer has been made).
    const ZOR::ZCRenderer* renderer = ZOR::ZCRenderer::Get();
    const int width = renderer != nullptr ? renderer->GetDesignWidth() : kDesignWidth;
    const int height = renderer != nullptr ? renderer->GetDesignHeight() : kDesignHeight;
    m_backgroundSprite->SetPosition(static_cast<float>(width / 2), static_cast<float>(height / 2), 0.0f);
}

void gcGameplay::PrepareLevelValues()
{
    ZOR::gPlist* profile = m_host != nullptr ? m_host->GetProfileValues() : nullptr;
    if (profile == nullptr)
        return;
    SetJokerArmed(false);
    m_levelValues.SetString("name_pack",
                            m_host->HasCurrentPack() ? m_host->GetText(m_host->GetCurrentPackNameKey().c_str()) : "");
    // The index counts from 0, so the first level is shown as 1.
    m_levelValues.SetString("name_level",
                            FormatOneNumber(m_host->GetText("hud_frame_name"), m_host->GetCurrentLevelIndex() + 1));
    m_levelValues.SetInt("score_start", m_host->GetProfileValue("player_money"));
    m_levelValues.SetInt("score_earned", 0);
    m_levelValues.SetInt("actions", 0);
    m_levelValues.SetFloat("multipler_percent", m_multipler.GetFraction());
    m_levelValues.SetInt("multipler_value", m_multipler.GetMultiplier());
    // These values have not changed, but announcing them makes listeners show the profile's
    // current amounts as the level opens.
    for (const char* key : {"player_joker_amount", "player_shuffle_amount", "player_slots_amount", "player_money",
                            "player_undo_amount"})
        m_events.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, profile);
}

void gcGameplay::OnLevelStarted()
{
    // The recorded commands refer to cards of the level before, so none of them may be undone from
    // here on.
    ClearHistory();
    m_multipler.Reset();
    RefreshMultiplierValues();
}

void gcGameplay::RefreshMultiplierValues()
{
    m_levelValues.SetFloat("multipler_percent", m_multipler.GetFraction());
    const int now = m_multipler.GetMultiplier();
    // Compared with the value last shown, so the sound marks a rise only: 2 to 3 plays it, 3 to 1
    // updates the number silently.
    const int shown = m_levelValues.GetInt("multipler_value");
    if (now != shown)
    {
        m_levelValues.SetInt("multipler_value", now);
        if (now > shown && m_host != nullptr)
            m_host->PlaySound("multiplier");
    }
}

void gcGameplay::AddLevelInt(const char* key, int amount)
{
    m_levelValues.SetInt(key, m_levelValues.GetInt(key) + amount);
}

// Clicks are held back during a pause, while cards fly and while the pile returns, so no move can
// start on a board that is still changing.
bool gcGameplay::GateOpen()
{
    return m_inputBlock <= 0 && !m_board.IsFlying() && !m_board.GetPileSet().IsReturning();
}

int gcGameplay::OnMouseDown(int code)
{
    if (!GateOpen())
        return 0;
    m_hud.OnMouseDown(code);
    m_board.OnMouseDown(code);
    return 0;
}

int gcGameplay::OnMouseUp(int code)
{
    if (!GateOpen())
        return 0;
    m_hud.OnMouseUp(code);
    m_board.OnMouseUp(code);
    return 0;
}

int gcGameplay::OnMouseMove()
{
    if (GateOpen())
        m_hud.OnMouseMove();
    // The board follows the mouse even with the gate shut; only the HUD's part is held back.
    m_board.OnMouseMove();
    return 0;
}

int gcGameplay::Update()
{
    // A pause also stops the multiplier's clock, so the player loses no time on it.
    if (m_inputBlock > 0)
        return 0;
    m_board.Update();
    m_hud.Update();
    if (m_multipler.Tick())
        RefreshMultiplierValues();
    return 0;
}

void gcGameplay::Draw()
{
    if (!m_levelOpen)
        return;
    if (m_backgroundSprite)
        m_backgroundSprite->Draw();
    m_board.Draw();
    m_hud.Draw();
}

void gcGameplay::Pause()
{
    // Pauses nest: after two of them, one resume leaves the count at 1 and the level still
    // blocked, and the second lets it run.
    ++m_inputBlock;
    if (m_host != nullptr)
        m_host->BlockTutorial();
}

void gcGameplay::Resume()
{
    --m_inputBlock;
    if (m_inputBlock < 1)
    {
        // Resumes outnumbering pauses (a leave without a pause) leave the level running, not
        // owing pauses.
        m_inputBlock = 0;
        if (m_host != nullptr)
        {
            m_host->CloseWindow("gameplay_pause");
            m_host->UnblockTutorial();
        }
    }
}

// Commands from the deck's choices.

void gcGameplay::OnPairChosen(gcCard* a, gcCard* b)
{
    // The deck has only reported the choice and both cards are still in play. Removing them
    // through a command is what lets the history undo it.
    m_history.Execute(std::make_unique<sgCommand_RemovePair>(m_board.GetDeck(), a, b));
}

void gcGameplay::OnChainChosen(gcCard* card)
{
    m_history.Execute(std::make_unique<sgCommand_RemoveChain>(m_board.GetDeck(), card));
}

void gcGameplay::OnCardSelected(gcCard* card)
{
    if (m_jokerArmed)
    {
        // The joker stays armed if the command fails, so the player can try another card. While it
        // is armed, the selection makes no sound.
        if (m_history.Execute(std::make_unique<sgCommand_JokerUse>(card)))
            SetJokerArmed(false);
    }
    else if (m_host != nullptr)
        m_host->PlaySound("card_select");
}

void gcGameplay::OnCommandExecuted(ZOR::ZICommandBase* command)
{
    m_commands.push_back(command);
    AddLevelInt("actions", 1);
}

void gcGameplay::OnCommandUndone(ZOR::ZICommandBase* command)
{
    // Searched from the back, as the latest command is normally the one undone. next(found).base()
    // turns the reverse iterator into a forward one for the same element: with A, B, C and C
    // found, found.base() is the end and this gives C.
    const auto found = std::find(m_commands.rbegin(), m_commands.rend(), command);
    if (found != m_commands.rend())
        m_commands.erase(std::next(found).base());
    AddLevelInt("actions", -1);
}

void gcGameplay::ClearHistory()
{
    // Both lists are emptied together, because m_commands holds bare pointers to commands kept by
    // the history.
    m_history.Clear();
    m_commands.clear();
}

// Scoring.

void gcGameplay::OnPairRemoved(gcCard* a, gcCard* b)
{
    if (m_host != nullptr)
    {
        m_host->PlaySound("card_match");
        m_host->PlaySound("card_fly");
    }
    // One marked card is enough, and two marked cards still earn a single bonus.
    const bool bonus = (a != nullptr && a->GetState().bonus) || (b != nullptr && b->GetState().bonus);
    ScoreMove(a, b, bonus);
}

void gcGameplay::OnChainCardRemoved(gcCard* card)
{
    if (m_host != nullptr)
    {
        m_host->PlaySound("card_match");
        m_host->PlaySound("card_fly");
    }
    // The deck has not moved its tail yet, so this is the card being joined. Both cards count as
    // specials, but only the new one can bring a bonus.
    ScoreMove(m_board.GetDeck().GetChainTail(), card, card != nullptr && card->GetState().bonus);
}

void gcGameplay::ScoreMove(const gcCard* a, const gcCard* b, bool bonus)
{
    const int specials = (a != nullptr && a->GetState().special ? 1 : 0) + (b != nullptr && b->GetState().special ? 1 : 0);
    const char* key = specials == 2 ? "special_two" : specials == 1 ? "special_one" : "no_special";
    // 32-bit product as the scoring table defines it, computed without signed overflow.
    const int points = static_cast<int>(static_cast<std::uint32_t>(m_scoreSettings.GetInt(key)) *
                                        static_cast<std::uint32_t>(m_multipler.GetMultiplier()));
    AddLevelInt("score_earned", points);
    if (m_host != nullptr)
    {
        m_host->AddProfileValue("player_money", points);
        m_host->SaveAll();
    }
    // Counted after the points are worked out, so a move that raises the multiplier benefits the
    // next one. With a base of 100 and a multiplier of 2, this move earns 200 even if it brings
    // the multiplier to 3.
    m_multipler.OnAction();
    ScoreRecord record;
    record.points = points;
    if (bonus)
        record.bonusType = AwardBonus();
    m_scoreRecords.push_back(record);
    ShowFloatingScore(points);
}

// Takes back the newest record whichever cards are named, which relies on moves being undone in
// reverse order. The multiplier keeps its state.
void gcGameplay::OnPairRestored(gcCard*, gcCard*)
{
    if (m_scoreRecords.empty())
        return;
    const ScoreRecord record = m_scoreRecords.back();
    m_scoreRecords.pop_back();
    AddLevelInt("score_earned", -record.points);
    if (m_host != nullptr)
    {
        m_host->SubtractProfileValue("player_money", record.points);
        m_host->SaveAll();
    }
    TakeBackBonus(record.bonusType);
}

std::string gcGameplay::AwardBonus() { return AwardBonusAt(ZOR::RandomWallSeconds()); }

std::string gcGameplay::AwardBonusAt(std::uint32_t secondsSince1970)
{
    std::string type = m_bonusTable.Pick(secondsSince1970);
    // Without a host the tutorial counts as passed, so no type is held back.
    const bool passed = m_host == nullptr || m_host->HasPassedTutorial();
    if (!BeginsWith(type, "player_") && !passed)
    {
        // A player still in the tutorial never gets the goal bonus. The table answers alike for
        // one second, so the draws go on with the following seconds, a bounded number of times;
        // failing that, the first counter bonus of the table, or no bonus at all.
        for (int draw = 1; draw <= kMaxBonusDraws && !BeginsWith(type, "player_"); ++draw)
            type = m_bonusTable.Pick(secondsSince1970 + static_cast<std::uint32_t>(draw));
        if (!BeginsWith(type, "player_"))
        {
            type.clear();
            for (const ZOR::ZCRandomTypeTable::Entry& entry : m_bonusTable.GetEntries())
                if (BeginsWith(entry.type, "player_") && entry.probability > 0.0f)
                {
                    type = entry.type;
                    break;
                }
        }
    }
    if (BeginsWith(type, "player_"))
    {
        const auto value = m_bonusValues.find(type);
        // A type without a listed value pays 0, and its text, if there is one, shows that 0.
        const int amount = value != m_bonusValues.end() ? value->second : 0;
        if (m_host != nullptr)
            m_host->AddProfileValue(type.c_str(), amount);
        const auto text = m_bonusTexts.find(type);
        if (text != m_bonusTexts.end())
            ShowScoreText(ZOR::Utf8ToWide(FormatOneNumber(ZOR::WideToUtf8(text->second), amount)));
    }
    else if (!type.empty())
        m_board.RemoveSpecialCards();
    // Returned so that the score record can name what has to be taken back on undo; an empty type
    // means nothing was given.
    return type;
}

void gcGameplay::TakeBackBonus(const std::string& type)
{
    if (type.empty() || !BeginsWith(type, "player_") || m_host == nullptr)
        return;
    // The amount is looked up again rather than stored with the record, so the settings must not
    // change between a bonus and its undo. Removed goal cards are not brought back here.
    const auto value = m_bonusValues.find(type);
    m_host->SubtractProfileValue(type.c_str(), value != m_bonusValues.end() ? value->second : 0);
}

void gcGameplay::OnBonusEarned(unsigned amount)
{
    if (m_host == nullptr || m_host->GetProfileValues() == nullptr)
        return;
    // Capped to the largest int: 3000000000 would turn negative in the cast and cost the player
    // money. This money goes into no score record, so undoing a move leaves it.
    m_host->AddProfileValue("player_money", static_cast<int>(std::min(amount, 0x7fffffffu)));
    m_host->SaveAll();
}

void gcGameplay::ShowFloatingScore(int points)
{
    ZOR::ZCFxLibrary* effects = m_hud.GetServices().effects;
    if (effects == nullptr)
        return;
    const ZOR::ZS_VECTOR2i cursor = ZOR::gInput != nullptr ? ZOR::gInput->GetCursor() : ZOR::ZS_VECTOR2i{0, 0};
    const float x = static_cast<float>(cursor.x);
    const float y = static_cast<float>(cursor.y);
    // The cast gives null both for a missing effect and for one that is not a font effect, and the
    // number is then left out.
    if (auto* font = dynamic_cast<ZOR::ZCParticlesFont*>(effects->Get("pair_font")))
    {
        // The effect's own position, as it was the first time, is its offset from the cursor.
        if (!m_pairFontOffsetKnown)
        {
            // Read once only, because SetPosition below moves the effect. With an offset of 10,
            // -20 and the cursor at 300, 200 it goes to 310, 180; reading that back as the offset
            // would make it drift further each time.
            m_pairFontOffset = {font->GetTransform()->position.x, font->GetTransform()->position.y};
            m_pairFontOffsetKnown = true;
        }
        font->SetText(std::to_string(points).c_str());
        font->SetPosition(x + m_pairFontOffset.x, y + m_pairFontOffset.y);
        font->Start();
    }
    if (ZOR::ZCParticles* sprite = effects->Get("pair_sprite"))
    {
        sprite->SetPosition(x, y);
        sprite->Start();
    }
}

// Shakes one card at most: the first match found, going through the slots' top cards in order. If
// no top card has a match, nothing moves.
void gcGameplay::ShowHint()
{
    for (gcCard* top : m_board.GetPileSet().GetSlotTopCards())
    {
        if (gcCard* match = m_board.FindMatchFor(top))
        {
            match->Shake(m_shake);
            return;
        }
    }
}
