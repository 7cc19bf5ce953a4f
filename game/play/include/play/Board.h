#pragma once

// The play area of one level: reads the level's "level" element, has the deck create the cards,
// lays them out, chooses the bonus cards, sets up the piles, flies cards in and out, routes
// presses and hovering to the piles and the cards, draws them and decides when the goal
// (every special card removed) is reached. It also keeps the balls of the bowling variant: how
// many special cards each pass through the stock removed. Built once with the game process and
// alive as long as it is; the deck and the pile set are members, constructed before the board
// adds itself to the hub, so on every event they react before the board (and the board before
// the game process, which is built after it).

#include <list>
#include <string>
#include <vector>

#include "core/EventHub.h"
#include "core/Transform.h"
#include "play/Deck.h"
#include "play/Flight.h"
#include "play/PileSet.h"

namespace pugi
{
class xml_node;
}

class gcCard;
class gcCardAtlas;
class gcPlayHost;

class gcBoard : public ZOR::gListener
{
public:
    // mode: gcDeck::kPairs or gcDeck::kChain (the edition's chain setting).
    gcBoard(gcCardAtlas& atlas, int mode, ZOR::gEventHub& events, gcPlayHost* host = nullptr);
    ~gcBoard();

    // From the gameplay settings' document element: "cards_board" > "fly_pair" and "fly_all",
    // "gameprocess" > "transform".
    void LoadSettings(const pugi::xml_node& settings);
    // strings: the table the pile signs' texts are looked up in; may be null.
    void LoadResources(const pugi::xml_node& settings, const ZOR::ZCStringTable* strings = nullptr);
    void ReleaseResources();

    // Builds the level; the active flag. A level element beyond the limits of a level file is
    // refused (false, error says why) and the board stays as it was.
    bool StartLevel(const pugi::xml_node& level, void* profile = nullptr, std::string* error = nullptr);
    void RestartLevel();
    bool NextBall();
    bool Restart();
    bool Leave(void* context, gcLandedFunction function);
    void Reshuffle();
    void OnShuffleUsed(std::vector<int>* values);
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    void SetInputBlocked(bool blocked) { m_inputBlocked = blocked; }
    bool IsFlying() { return !m_flights.TryFinish(); }
    // The edition's bowling setting, read by the frame result.
    void SetBowling(bool bowling) { m_bowling = bowling; }

    gcDeck& GetDeck() { return m_deck; }
    gcPileSet& GetPileSet() { return m_pileSet; }
    const std::vector<int>& GetBalls() const { return m_balls; }
    int GetSpecialCount() const { return m_specialCount; }
    int GetBonusCount() const { return m_bonusCount; }
    int GetLevelNumber() const { return m_levelNumber; }
    bool IsCleared() const { return m_cleared; }
    int GetPins() const;
    int CountRemovedSpecials() const;
    void RecordBall();
    // Drops the newest ball (the undo of the pass end that recorded it); its specials count
    // toward the next ball again. Nothing without a ball.
    void TakeBackBall();
    void CheckSpecialCleared();
    int GetFrameResult() const;
    gcCard* FindMatchFor(const gcCard* card) const;
    void CollectBoardValues(std::vector<int>& out) const;
    void RemoveSpecialCards();

    const std::vector<gcCard*>& GetAllCards() const { return m_allCards; }
    const std::vector<gcCard*>& GetBoardCards() const { return m_boardCards; }
    const ZOR::ZS_TRANSFORM& GetTransform() const { return m_transform; }
    gcFlightGroup& GetFlightGroup() { return m_flights; }
    gcFlyParams& GetFlyPair() { return m_flyPair; }
    gcFlyParams& GetFlyAll() { return m_flyAll; }

    // 0 when not active, -109 when a pile or a card took the press, else 1.
    int OnMouseDown(int code);
    int OnMouseUp(int code);
    int OnMouseMove();
    void Draw();
    int Update();

    // mode 1 leaves removed cards out.
    void FlyIn(int mode, void* context, gcLandedFunction function);
    void FlyOut(int mode, void* context, gcLandedFunction function);

private:
    void ReadHeader(const pugi::xml_node& level);
    void CreateCards(const pugi::xml_node& level);
    void SortBoardCards();
    bool PressCards(int code);
    void Fly(int mode, bool inward, void* context, gcLandedFunction function);

    void OnPairRemoved(gcCard* a, gcCard* b);
    void OnPairRestored(gcCard* a, gcCard* b);
    void OnChainCardRemoved(gcCard* card);
    void OnChainCardRestored(gcCard* card);
    void OnCardLeftBoard() { CheckSpecialCleared(); }
    void OnStockEmpty() { RecordBall(); }

    static void CheckSpecialClearedLanded(void* board);
    static void OpenedLanded(void* board);
    static void ShownLanded(void* board);
    static void RestartLanded(void* board);
    static void ReshuffleLanded(void* board);
    static void ReleaseCard(void* board, gcCard* card);

    ZOR::gEventHub& m_events;
    gcPlayHost* m_host;
    ZOR::ZS_TRANSFORM m_transform;
    std::vector<int> m_balls;
    int m_specialsAtLastBall = 0;
    gcDeck m_deck;
    gcPileSet m_pileSet;
    bool m_active = false;
    bool m_cleared = false;
    bool m_inputBlocked = false;
    bool m_bowling = false;
    int m_levelNumber = 0;
    int m_stockCount = 0;
    int m_bonusCount = 0;
    int m_specialCount = 0;
    int m_passCount = 0;
    gcFlyParams m_flyPair;
    gcFlyParams m_flyAll;
    std::vector<gcCard*> m_allCards;
    std::vector<gcCard*> m_boardCards;
    std::vector<gcCard*> m_specialCards;
    gcFlightGroup m_flights;
    std::vector<int> m_storedValues;
    std::list<int> m_deckList;
    void* m_profile = nullptr;
};
