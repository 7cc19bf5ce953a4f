#pragma once

// The page turn of a paged list. The effect moves a target transform (the
// list's) from page to page: one target placement per page, the first the
// target's placement when the page count or the target was set, each next
// one a turn interval further (left for horizontal and momental turns, up
// for vertical ones). A turn runs as a transform animator in the effect's
// own animator list at 1500 units per second; a page becomes current only
// when its move has finished, and the delegate hears of it then.
//
// Dragging: a press strictly inside the slide rectangle begins a drag
// (never for momental turns), moves follow the cursor along the turn axis,
// and the release turns to the next or previous page or springs back. The
// release answers kAnswerTaken when the drag moved the target 4 units or
// more, so the press does not count as a click.
//
// The target and the delegate are observed and must outlive the effect.
// Main thread only.

#include "core/Application.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "presentation/Base.h"
#include "presentation/BotList.h"

#include <cstdint>
#include <vector>

namespace ZOR
{

class ZCSlideEffectDelegate
{
public:
    virtual ~ZCSlideEffectDelegate() = default;
    virtual void OnSlideStart() {}
    virtual void OnPageChanged(std::int32_t page) { (void)page; }
};

// Left, top, right and bottom in logical units.
struct ZS_SLIDE_RECT
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class ZCSlideEffect : public ZC_BASE
{
public:
    enum TurnType : std::int32_t
    {
        SLIDE_HORIZONTAL = 0,
        SLIDE_VERTICAL = 1,
        MOMENTAL = 2,
    };

    static constexpr float kTurnSpeed = 1500.0f;
    // How far a drag must move the pages before its release is no click.
    static constexpr float kClickSlop = 4.0f;
    // How far a drag must move the pages before its release turns a page.
    static constexpr float kTurnDistance = 100.0f;
    // Drags released within this many seconds turn by their direction alone.
    static constexpr float kQuickDrag = 0.5f;

    ZCSlideEffect();
    ~ZCSlideEffect() override;

    // 1 tick (the running turn; a drag counts its time), 47 begin drag,
    // 48 end drag, 49 follow the cursor; others answer 0.
    int Message(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, MsgArg a4 = 0) override;

    // False for a page outside 0 .. count - 1. A turn already running is
    // replaced by the new one; a turn of no distance (momental turns, or
    // the page the target stands on) ends at once.
    bool SlideTo(std::int32_t page);
    // The same without moving through the pages between.
    bool JumpTo(std::int32_t page);
    bool NextPage() { return SlideTo(m_currentPage + 1); }
    bool PrevPage() { return SlideTo(m_currentPage - 1); }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // Any value but the vertical turn's and the horizontal one's is momental.
    void SetTurnType(std::int32_t type);
    std::int32_t GetTurnType() const { return m_turnType; }
    // A negative count counts as 0.
    void SetPageCount(std::int32_t count);
    std::int32_t GetPageCount() const { return m_pageCount; }
    // The distance from one page to the next.
    void SetInterval(ZS_VECTOR2f interval) { m_interval = interval; }
    ZS_VECTOR2f GetInterval() const { return m_interval; }
    void SetSlideRect(const ZS_SLIDE_RECT& rect);
    const ZS_SLIDE_RECT& GetSlideRect() const { return m_slideRect; }
    // Takes the page targets from the target's placement now.
    void SetTarget(ZS_TRANSFORM* target);
    void SetDelegate(ZCSlideEffectDelegate* delegate) { m_delegate = delegate; }

    std::int32_t GetCurrentPage() const { return m_currentPage; }
    std::int32_t GetTargetPage() const { return m_targetPage; }
    bool IsDragging() const { return m_dragging; }
    bool IsMoving() const { return !m_moves.IsEmpty(); }
    // The target placement of a page (valid pages only).
    const ZS_TRANSFORM& GetPageTarget(std::int32_t page) const { return m_targets[static_cast<std::size_t>(page)]; }

private:
    bool StartMove(std::int32_t page, bool animated);
    void RebuildTargets();
    void BeginDrag();
    void FollowDrag();
    int EndDrag();
    void ReleaseTurn();
    static int OnMoveFinished(void* self);
    ZS_VECTOR2i Cursor() const;
    bool IsVertical() const { return m_turnType == SLIDE_VERTICAL; }

    ZCBotList m_moves;
    bool m_enabled = true;
    std::int32_t m_turnType = SLIDE_HORIZONTAL;
    std::int32_t m_pageCount = 1;
    float m_turnSpeed = kTurnSpeed;
    ZS_SLIDE_RECT m_slideRect{412.0f, 284.0f, 612.0f, 484.0f};
    ZS_VECTOR2f m_interval{1024.0f, 768.0f};
    ZCSlideEffectDelegate* m_delegate = nullptr;
    ZS_TRANSFORM* m_target = nullptr;
    ZS_CALLBACK m_finish;
    bool m_dragging = false;
    std::int32_t m_currentPage = 0;
    std::int32_t m_targetPage = 0;
    ZS_VECTOR2i m_lastMouse{0, 0};
    // Seconds the drag has lasted, summed from the frame times of its ticks.
    double m_dragTime = 0.0;
    ZS_VECTOR3f m_dragStartPosition;
    std::vector<ZS_TRANSFORM> m_targets;
    ZS_SLIDE_RECT m_innerBand;
};

} // namespace ZOR
