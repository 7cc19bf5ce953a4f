#pragma once

// One playing card of a level: a board card read from the level file or a stock card made by
// the pile set. It keeps two copies of its level record (as read: its home; working: the live
// state every test and draw uses), draws itself from seven quads cut from the card atlas under
// one transform, answers hover and press tests, and runs its own animators: the hint shake and
// its flights, one after another. Matching and selection belong to the deck, which creates,
// owns and deletes every card; the card holds the atlas and the deck (as gcCardHost) by reference.

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "core/Application.h"
#include "core/Transform.h"
#include "play/CardHost.h"
#include "play/CardState.h"
#include "play/FlyParams.h"
#include "presentation/BotList.h"
#include "presentation/Quad.h"

namespace pugi
{
class xml_node;
}

class gcCardAtlas;

// Hint shake settings ("shake_card"): shift in units, speed and damping per second.
struct gcShakeParams
{
    float shift = 3.0f;
    float speed = 100.0f;
    float damping = 100.0f;
};

class gcCard
{
public:
    gcCard(gcCardAtlas& atlas, gcCardHost& deck);
    virtual ~gcCard();
    gcCard(const gcCard&) = delete;
    gcCard& operator=(const gcCard&) = delete;

    // Fills a record from a "card" element; absent attributes read as 0.
    static void ReadFromXml(const pugi::xml_node& node, gcCardState& state);
    // Both records from the element, the atlas frames, the transform at (x, y) and the angle.
    bool LoadState(const pugi::xml_node& node);
    bool SetState(const gcCardState& state);
    const gcCardState& GetState() const { return m_state; }
    const gcCardState& GetReadState() const { return m_readState; }

    ZOR::ZS_TRANSFORM& GetTransform() { return m_transform; }
    const ZOR::ZS_TRANSFORM& GetTransform() const { return m_transform; }
    // The transform with the position and angle of the as-read record.
    ZOR::ZS_TRANSFORM GetHomeTransform() const;
    // Moves the card's home and its transform by the board's offset.
    void OffsetBy(const ZOR::ZS_TRANSFORM& board);

    // The as-read value unless that is -1, else value.
    void SetValue(int value);
    // Starts a joker use on this card: the flag and the joker face.
    void SetJoker();
    // Clears the flag and shows the value's face again. True when a joker use on this card was
    // still outstanding: begun by SetJoker and not yet ended by an earlier ClearJoker or by a
    // deal of new values that refunded it. A removal clears the flag but not the use, so the
    // undo of the use still gives the joker back after the pair's own undo.
    bool ClearJoker();
    // The deck refunded this card's joker when it dealt a new value over it (the use is over);
    // cleared by the next SetJoker.
    bool WasJokerRefunded() const { return m_jokerRefunded; }
    void MarkJokerRefunded()
    {
        m_jokerRefunded = true;
        m_jokerOutstanding = false;
    }
    void SetBonus();
    void SetOpen(bool open);
    void UpdateOpen();
    void AddOver(int id);
    void RemoveOver(int id);
    void MarkRemoved();
    void Restore();
    void SetPosition(float x, float y);
    void SetAngle(float radians);
    void SetZLayer(int z) { m_state.zLayer = z; }
    void SetSelected(bool selected) { m_state.selected = selected ? 1 : 0; }
    void SetRemoved(bool removed) { m_state.removed = removed ? 1 : 0; }

    void ApplyAtlasFrames();
    void ApplyBack();
    bool HitTest() const;
    // The side shown: the face when open and not turned, or closed and turned.
    bool IsTurned() const;
    bool ShowsFace() const;

    // The hint that a matching card exists: a small damped swing along the card's angle. A
    // removed or flying card does not shake; settings that give no finite, positive swing
    // speed give no swing.
    void Shake(const gcShakeParams& params);
    bool IsShaking() const { return !m_swings.IsEmpty(); }

    // Queues a flight from the description's from to its to placement; the start and finish
    // functions are called with their arguments and this card.
    void FlyTo(const gcFlyParams& description, void* startArgument, gcCardFunction start, void* finishArgument,
               gcCardFunction finish);
    // Drops the waiting flights and their callbacks; the card stays where it is.
    void ClearFlights();
    bool HasFlights() const { return !m_flights->IsEmpty(); }
    static int OnFlightStart(void* card);
    static int OnFlightFinish(void* card);

    // Strict weak order for drawing and press tests: cards that are not flying first, then by
    // layer.
    static bool CompareDrawOrder(const gcCard* a, const gcCard* b);

    virtual void Draw();
    // Any code; 0 when the card is locked, removed or not hovered, 1 when already selected,
    // else the deck's answer.
    virtual int OnMouseDown(int code);
    // The hovered flag after the test (0 or 1).
    virtual int OnMouseMove();
    virtual int Update();

    gcCardHost& GetDeck() const { return m_deck; }
    // The sheet the card is cut from (the deck's).
    const gcCardAtlas& GetAtlas() const { return m_atlas; }

private:
    struct Pending
    {
        void* argument = nullptr;
        gcCardFunction function = nullptr;
    };

    void EndSwings();
    void SetCardTransformFromState();
    void ApplyFaceFrame();

    gcCardState m_readState;
    gcCardState m_state;
    ZOR::ZS_TRANSFORM m_transform;
    gcCardAtlas& m_atlas;
    gcCardHost& m_deck;
    ZOR::ZCBotList m_swings;
    // Held by pointer so that clearing the flights from inside a flight's own callback parks
    // the running queue until its walk has ended.
    std::unique_ptr<ZOR::ZCBotQueue> m_flights;
    std::vector<std::unique_ptr<ZOR::ZCBotQueue>> m_parkedFlights;
    int m_updating = 0;
    std::deque<Pending> m_startQueue;
    std::deque<Pending> m_finishQueue;
    ZOR::ZCQuad m_base;
    ZOR::ZCQuad m_back;
    ZOR::ZCQuad m_specialBack;
    ZOR::ZCQuad m_face;
    ZOR::ZCQuad m_specialBase;
    ZOR::ZCQuad m_bonusMark;
    ZOR::ZCQuad m_highlight;
    ZOR::ZS_CALLBACK m_startEvent;
    ZOR::ZS_CALLBACK m_finishEvent;
    bool m_jokerRefunded = false;
    bool m_jokerOutstanding = false;
};
