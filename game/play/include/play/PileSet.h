#pragma once

// The piles beside the board: the stock ("deck"), the waste ("abyss") and the reserve slots,
// each slot a copy of the template ("add"). A click on the stock deals one card onto each slot;
// a matched slot card goes to the waste, from where an undo brings it back; when the stock is
// empty the next click ends the pass, and a new pass sends the unmatched slot cards back into
// the stock. In the chain variant there is exactly one slot, the chain pile, whose top card is
// the one the next chain card must neighbour. The set listens to the hub from construction on;
// it observes the deck, whose cards it lays out.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/EventHub.h"
#include "play/Pile.h"
#include "presentation/GuiTree.h"

namespace ZOR
{
class ZC_GUI_WLABEL;
class ZCStringTable;
}

class gcDeck;
class gcPlayHost;

class gcPileSet : public ZOR::gListener
{
public:
    static constexpr std::size_t kMaxSlots = 16;

    gcPileSet(gcDeck& deck, gcPlayHost* host = nullptr);
    ~gcPileSet();

    // The "cards_deck" element of the gameplay settings: the layout, the three piles, the signs
    // and the counter label. strings: the table the signs' texts are looked up in; may be null.
    void LoadLayout(const pugi::xml_node& cardsDeck, const ZOR::ZCStringTable* strings = nullptr);
    void LoadResources(const pugi::xml_node& cardsDeck, const ZOR::ZCStringTable* strings = nullptr);
    void ReleaseResources();

    // At every level start: the stock is made anew (the deck list's values on top).
    void Setup(int stockCount, std::list<int> deckList, int passCount);
    // The player's deal: one card onto each slot; the dealt cards (none when the stock was
    // empty, which ends the pass).
    std::vector<gcCard*> TakeFromStock();
    // Takes back a deal: exactly the given cards that still lie on top of a slot fly back to
    // the stock, the last dealt first.
    void UndoTake(const std::vector<gcCard*>& dealt);
    bool NextPass();
    void UndoPass();
    void Reset();
    void OnReshuffle();
    bool ReturnSlotCardsToStock();
    void CreateSlots();
    void Layout();
    void SortDrawList();
    void UpdateLabel();

    int GetPass() const { return m_pass; }
    int GetPassCount() const { return m_passCount; }
    void SetBusy(bool busy) { m_busy = busy; }
    bool IsBusy() const { return m_busy; }
    bool IsReturning() const { return m_returning; }
    std::vector<gcCard*> GetSlotTopCards() const;
    gcCard* GetFirstSlotCard() const;

    bool OnMouseDown(int code);
    bool OnMouseMove();
    void Draw();
    void Update();

    gcPile& GetStock() { return m_stock; }
    gcPile& GetWaste() { return m_waste; }
    gcPile& GetSlotTemplate() { return m_template; }
    std::size_t GetSlotCount() const { return m_slots.size(); }
    gcPile& GetSlot(std::size_t index) { return *m_slots[index]; }
    const std::vector<gcPile*>& GetDrawList() const { return m_drawList; }
    ZOR::ZC_GUI_WLABEL* GetLabel() const { return m_label.get(); }
    ZOR::ZCGuiTree& GetFinishSign() { return m_finishSign; }
    ZOR::ZCGuiTree& GetShuffleSign() { return m_shuffleSign; }

private:
    void OnPairRemoved(gcCard* a, gcCard* b);
    void OnPairRestored(gcCard* a, gcCard* b);
    void OnChainCardRemoved(gcCard* card);
    void OnChainCardRestored(gcCard* card);
    void OnValueChanged(const char* key, ZOR::gPlist* dictionary);
    void OnDealUndone();
    static void OnReturnFinished(void* self);
    std::vector<gcCard*> DealToSlots();
    void ForgetFlights(gcPile& pile);
    bool IsChain() const;

    gcDeck& m_deck;
    gcPlayHost* m_host;
    bool m_busy = false;
    bool m_returning = false;
    int m_passCount = 0;
    ZOR::ZS_VECTOR2f m_slotOffset;
    ZOR::ZS_VECTOR2f m_slotSpacing;
    ZOR::ZS_VECTOR2f m_rowCentre;
    int m_pass = 1;
    gcPile m_stock{"deck"};
    gcPile m_waste{"abyss"};
    gcPile m_template{"add"};
    std::vector<std::unique_ptr<gcPile>> m_slots;
    std::vector<gcPile*> m_drawList;
    ZOR::ZCGuiTree m_finishSign;
    ZOR::ZCGuiTree m_shuffleSign;
    std::unique_ptr<ZOR::ZC_GUI_WLABEL> m_label;
    std::list<int> m_stockValues;
    // The player's deals in order, newest last, for their undo.
    std::vector<std::vector<gcCard*>> m_deals;
};
