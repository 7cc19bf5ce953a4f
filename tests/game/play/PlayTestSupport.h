#pragma once

// Shared pieces of the play tests: a renderer on a recording device (cards need the default
// texture and a card sheet), the event hub, a fake host for the profile's counters, a
// recorder of the events the play classes fire, the cursor, and the frame time.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/EventHub.h"
#include "core/Input.h"
#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/RendererTestSupport.h"
#include "play/Card.h"
#include "play/CardAtlas.h"
#include "play/Deck.h"
#include "play/PlayHost.h"

namespace playtest
{

class FakeHost : public gcPlayHost
{
public:
    int GetProfileValue(const char* key) const override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second : 0;
    }
    void AddProfileValue(const char* key, int amount) override { values[key] += amount; }
    void SubtractProfileValue(const char* key, int amount) override
    {
        int& v = values[key];
        v = v - amount < 0 ? 0 : v - amount;
    }
    void HandleCommand(const char* command) override { commands.emplace_back(command); }
    void PlaySound(const char* name) override { sounds.emplace_back(name); }

    std::map<std::string, int> values;
    std::vector<std::string> commands;
    std::vector<std::string> sounds;
};

// Writes "<event>:<ids>" for every card event it hears; plain events by name.
class EventRecorder : public ZOR::gListener
{
public:
    explicit EventRecorder(ZOR::gEventHub& hub)
    {
        Listen<ZOR::EVENT_CARD_SELECTED, &EventRecorder::Selected>(this);
        Listen<ZOR::EVENT_PAIR_MATCHED, &EventRecorder::Matched>(this);
        Listen<ZOR::EVENT_PAIR_REMOVED, &EventRecorder::Removed>(this);
        Listen<ZOR::EVENT_PAIR_RESTORED, &EventRecorder::Restored>(this);
        Listen<ZOR::EVENT_CHAIN_CARD_TAPPED, &EventRecorder::Tapped>(this);
        Listen<ZOR::EVENT_CHAIN_CARD_ADDED, &EventRecorder::Added>(this);
        Listen<ZOR::EVENT_CARD_REMOVED, &EventRecorder::ChainRemoved>(this);
        Listen<ZOR::EVENT_CARD_RESTORED, &EventRecorder::ChainRestored>(this);
        Listen<ZOR::EVENT_CARD_RELEASED, &EventRecorder::Released>(this);
        Listen<ZOR::EVENT_STOCK_EMPTY, &EventRecorder::StockEmpty>(this);
        Listen<ZOR::EVENT_STOCK_TAKEN, &EventRecorder::StockTaken>(this);
        Listen<ZOR::EVENT_ADD_DECK_USED, &EventRecorder::AddDeckUsed>(this);
        Listen<ZOR::EVENT_BOARD_CLICKED, &EventRecorder::BoardClicked>(this);
        Listen<ZOR::EVENT_BOARD_CLEARED, &EventRecorder::BoardCleared>(this);
        Listen<ZOR::EVENT_LEVEL_STARTED, &EventRecorder::LevelStarted>(this);
        Listen<ZOR::EVENT_LEVEL_OPENED, &EventRecorder::LevelOpened>(this);
        Listen<ZOR::EVENT_LEVEL_SHOWN, &EventRecorder::LevelShown>(this);
        Listen<ZOR::EVENT_CARD_LEFT_BOARD, &EventRecorder::LeftBoard>(this);
        hub.AddListener(this);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    // Called on every event after it is written, for tests that look at the world then.
    std::function<void(const std::string&)> onEvent;

private:
    static std::string Id(const gcCard* card) { return card ? std::to_string(card->GetState().id) : "null"; }
    void Write(std::string text)
    {
        log.push_back(text);
        if (onEvent)
            onEvent(text);
    }
    void Selected(gcCard* c) { Write("selected:" + Id(c)); }
    void Matched(gcCard* a, gcCard* b) { Write("matched:" + Id(a) + "," + Id(b)); }
    void Removed(gcCard* a, gcCard* b) { Write("removed:" + Id(a) + "," + Id(b)); }
    void Restored(gcCard* a, gcCard* b) { Write("restored:" + Id(a) + "," + Id(b)); }
    void Tapped(gcCard* c) { Write("tapped:" + Id(c)); }
    void Added(gcCard* c) { Write("added:" + Id(c)); }
    void ChainRemoved(gcCard* c) { Write("chain_removed:" + Id(c)); }
    void ChainRestored(gcCard* c) { Write("chain_restored:" + Id(c)); }
    void Released(gcCard* c) { Write("released:" + Id(c)); }
    void StockEmpty() { Write("stock_empty"); }
    void StockTaken() { Write("stock_taken"); }
    void AddDeckUsed() { Write("add_deck_used"); }
    void BoardClicked() { Write("board_clicked"); }
    void BoardCleared() { Write("board_cleared"); }
    void LevelStarted() { Write("level_started"); }
    void LevelOpened() { Write("level_opened"); }
    void LevelShown() { Write("level_shown"); }
    void LeftBoard() { Write("left_board"); }
};

// A renderer on a recording device with a 1040 x 624 card sheet bound to the atlas (frames of
// 80 x 104), an input state for the cursor and a fixed frame time.
class PlayFixture : public ZOR::testing::RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        sheet = renderer->CreateTexture(1040, 624);
        atlas.SetTexture(sheet);
        ZOR::gInput = &input;
    }
    void TearDown() override { ZOR::gInput = nullptr; }

    void MoveCursor(float x, float y)
    {
        input.HandleMouseMove({static_cast<int>(x), static_cast<int>(y)});
    }

    // A card with the given id and value; open unless covering ids are given.
    gcCard* MakeCard(gcDeck& deck, int id, int value, std::vector<int> over = {}, std::vector<int> under = {})
    {
        gcCard* card = deck.CreateCard();
        gcCardState state;
        state.id = id;
        state.value = value;
        state.over = std::move(over);
        state.under = std::move(under);
        state.open = state.over.empty() ? 1 : 0;
        card->SetState(state);
        return card;
    }

    ZOR::ZS_TEXTURE* sheet = nullptr;
    gcCardAtlas atlas;
    ZOR::gEventHub hub;
    ZOR::ZCInput input;
    bottest::FixedFrameTime frameTime{0.1f};
};

} // namespace playtest
