#pragma once

// The level's deck: owns every card of the level (board cards and stock cards), hands out card
// values, keeps the player's selection, applies the matching rule of the variant (pairs: equal
// rank; chain: neighbouring ranks, the highest and the lowest rank being neighbours; a joker
// matches any other card) and carries out the removals and restorations the moves ask for. It
// tells the rest of the game through the event hub and never scores, flies or draws. It listens
// to the hub from construction to destruction; the hub and the atlas must outlive it.

#include <deque>
#include <memory>
#include <vector>

#include "core/EventHub.h"
#include "play/CardHost.h"

class gcCard;
class gcCardAtlas;
class gcPlayHost;

class gcDeck final : public ZOR::gListener, public gcCardHost
{
public:
    // host: the profile the jokers are refunded to; may be null.
    gcDeck(gcCardAtlas& atlas, int mode, ZOR::gEventHub& events, gcPlayHost* host = nullptr);
    ~gcDeck();
    gcDeck(const gcDeck&) = delete;
    gcDeck& operator=(const gcDeck&) = delete;

    gcCard* CreateCard();
    const gcCardAtlas& GetAtlas() const { return m_atlas; }
    // Deletes every card; empties the deck values, the selection, the allowed ids and the chain
    // tail. Whoever watches flying cards must forget them first.
    void Clear();

    bool IsMatch(const gcCard* a, const gcCard* b) const;
    static bool IsPairMatch(const gcCard* a, const gcCard* b);
    static bool IsChainMatch(const gcCard* a, const gcCard* b);

    // Whether the click was taken.
    bool OnCardClicked(gcCard* card) override;
    bool SelectForPair(gcCard* card);
    bool SelectForChain(gcCard* card);
    void ClearSelection();
    gcCard* GetSelected() const { return m_first; }

    void SetChainTail(gcCard* card) { m_chainTail = card; }
    gcCard* GetChainTail() const { return m_chainTail; }

    // The tutorial's restriction: while ids are listed, only those cards may be selected.
    gcCard* AllowCard(int id);
    void ClearAllowedCards() { m_allowed.clear(); }

    bool RemovePair(gcCard* a, gcCard* b);
    bool RestorePair(gcCard* a, gcCard* b);
    // False when the card is null or there is no chain tail to lay it on.
    bool RemoveChainCard(gcCard* card);
    void RestoreChainCard(gcCard* card);
    void UncoverUnder(gcCard* card);
    void CoverUnder(gcCard* card);

    void RestoreAll();
    // cards: null means every card of the deck, in creation order.
    void CollectValues(std::vector<int>& out, const std::vector<gcCard*>* cards) const;
    // Nothing happens unless there are as many values as cards, and more than none.
    void DealValues(const std::vector<int>& values, const std::vector<gcCard*>* cards);
    void Shuffle(const std::vector<gcCard*>* cards);
    void SetCardValue(gcCard* card, int value);
    int NextDeckValue();

    void OnFacesChanged();
    void OnBackChanged();

    int GetMode() const override { return m_mode; }
    ZOR::gEventHub& GetEvents() const override { return m_events; }
    // The profile's host the deck was given, or null.
    gcPlayHost* GetHost() const override { return m_host; }
    const std::vector<std::unique_ptr<gcCard>>& GetCards() const { return m_cards; }
    gcCard* FindCard(int id) const;
    std::vector<gcCard*> GetCardPointers() const;

private:
    void OnCardReleased(gcCard* card) { CoverUnder(card); }
    bool Allowed(const gcCard* card) const;

    int m_mode;
    gcCardAtlas& m_atlas;
    ZOR::gEventHub& m_events;
    gcPlayHost* m_host;
    std::deque<int> m_deckValues;
    std::vector<std::unique_ptr<gcCard>> m_cards;
    std::vector<int> m_allowed;
    gcCard* m_first = nullptr;
    gcCard* m_second = nullptr;
    gcCard* m_chainTail = nullptr;
    int m_rankCounter = 13;
};
