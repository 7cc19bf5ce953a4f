/*
 * Moves a target transform between page positions, on request or by dragging with the mouse.
 * RebuildTargets works out one resting pose per page, and StartMove either animates to such a pose
 * or sets it at once; both ways end in OnMoveFinished, which records the page and tells the
 * delegate. A drag runs through the down, move and up messages, and its release picks a page and
 * goes through SlideTo. Tick messages advance both the drag clock and the running animation, so
 * they must keep coming.
 */
#include "presentation/SlideEffect.h"

#include "core/Input.h"
#include "presentation/NamedBots.h"

#include <cmath>
#include <cstdlib>

#include "bots/FrameTime.h"

namespace ZOR
{

ZCSlideEffect::ZCSlideEffect()
{
    // The static OnMoveFinished gets the object back from this pointer, so the effect must not
    // change address while a move can still finish.
    m_finish.arg = this;
    m_finish.name = "slide_finished";
    m_finish.fn = &ZCSlideEffect::OnMoveFinished;
    // Passing the member to its own setter derives m_innerBand from the initial rectangle.
    SetSlideRect(m_slideRect);
    RebuildTargets();
}

ZCSlideEffect::~ZCSlideEffect() = default;

void ZCSlideEffect::SetTurnType(std::int32_t type)
{
    // Any other value falls back to MOMENTAL, which ignores drags and reaches pages without
    // animation.
    m_turnType = type == SLIDE_HORIZONTAL || type == SLIDE_VERTICAL ? type : MOMENTAL;
}

void ZCSlideEffect::SetPageCount(std::int32_t count)
{
    // A negative count becomes 0, so the conversion to an unsigned size in RebuildTargets cannot
    // wrap to a huge number.
    m_pageCount = count < 0 ? 0 : count;
    RebuildTargets();
}

void ZCSlideEffect::SetSlideRect(const ZS_SLIDE_RECT& rect)
{
    m_slideRect = rect;
    // The band a slow drag must leave to turn a page: the rectangle without
    // a quarter of its size at either end of the turn axis.
    const float quarterW = (rect.right - rect.left) / 4.0f;
    const float quarterH = (rect.bottom - rect.top) / 4.0f;
    // A rectangle from 0 to 800 across gives a band from 200 to 600.
    m_innerBand = {rect.left + quarterW, rect.top + quarterH, rect.right - quarterW, rect.bottom - quarterH};
}

void ZCSlideEffect::SetTarget(ZS_TRANSFORM* target)
{
    m_target = target;
    RebuildTargets();
}

// Takes the target's pose at this moment as the rest pose of page 0, so the target should stand
// there whenever the target or the page count is set.
void ZCSlideEffect::RebuildTargets()
{
    // Sized even without a target, so the list has one entry per page in either case.
    m_targets.assign(static_cast<std::size_t>(m_pageCount), ZS_TRANSFORM());
    if (m_target == nullptr)
        return;
    // Later pages lie at smaller coordinates because the whole list moves back to show them: from
    // x = 100 with an interval of 800, pages 0, 1 and 2 rest at 100, -700 and -1500.
    for (std::int32_t i = 0; i < m_pageCount; ++i)
    {
        ZS_TRANSFORM& target = m_targets[static_cast<std::size_t>(i)];
        target = *m_target;
        target.parent = nullptr;
        // Vertical lists turn along y, as their items are laid out.
        if (IsVertical())
            target.position.y -= static_cast<float>(i) * m_interval.y;
        else
            target.position.x -= static_cast<float>(i) * m_interval.x;
    }
}

ZS_VECTOR2i ZCSlideEffect::Cursor() const
{
    return gInput != nullptr ? gInput->GetCursor() : ZS_VECTOR2i{0, 0};
}

bool ZCSlideEffect::SlideTo(std::int32_t page)
{
    return StartMove(page, true);
}

bool ZCSlideEffect::JumpTo(std::int32_t page)
{
    return StartMove(page, false);
}

bool ZCSlideEffect::StartMove(std::int32_t page, bool animated)
{
    // Checked before anything changes, so a refused page leaves a running move and its target page
    // alone.
    if (page < 0 || page >= m_pageCount || m_target == nullptr)
        return false;
    // A new turn replaces one still running (two animators would fight over
    // the transform, and the older one's finish would name the wrong page).
    m_moves.Clear();
    // Must be set before the move ends, since OnMoveFinished takes the new current page from here.
    m_targetPage = page;
    const ZS_TRANSFORM& end = m_targets[static_cast<std::size_t>(page)];
    float distance = 0.0f;
    if (m_turnType == SLIDE_HORIZONTAL)
        distance = std::fabs(end.position.x - m_target->position.x);
    else if (m_turnType == SLIDE_VERTICAL)
        distance = std::fabs(end.position.y - m_target->position.y);
    // A distance of 800 at speed 1600 takes 0.5. With MOMENTAL the distance stays 0, and so does
    // the time.
    const float time = animated && m_turnSpeed > 0.0f ? distance / m_turnSpeed : 0.0f;
    // Written as a negation so that a time that is not a number also takes the immediate path.
    if (!(time > 0.0f))
    {
        // Nothing to animate: the page is reached now, not one frame later.
        m_target->SetOrigin(end.origin.x, end.origin.y, end.origin.z);
        m_target->SetPositionVec3(end.position);
        m_target->SetRotationVec3(end.rotation);
        m_target->SetScale(end.scale.x, end.scale.y, end.scale.z);
        // The delegate hears of the page before SlideTo or JumpTo returns, so it must be ready for
        // a call from inside them.
        OnMoveFinished(this);
        return true;
    }
    auto move = CreateBotTransform(*m_target, end, time, 0.0f);
    move->SetFinishEvent(&m_finish);
    m_moves.Add(std::move(move));
    return true;
}

int ZCSlideEffect::OnMoveFinished(void* self)
{
    auto* effect = static_cast<ZCSlideEffect*>(self);
    effect->m_currentPage = effect->m_targetPage;
    // The page is stored first, so the delegate sees the new state. It is called even when a drag
    // springs back to the page that was already current.
    if (effect->m_delegate != nullptr)
        effect->m_delegate->OnPageChanged(effect->m_currentPage);
    return 0;
}

int ZCSlideEffect::Message(int code, float, float, float, MsgArg)
{
    switch (code)
    {
    case kMsgTick:
        if (m_dragging)
            m_dragTime += static_cast<double>(CurrentFrameTime());
        m_moves.Update();
        return 0;
    case kMsgInputDown:
        BeginDrag();
        return 0;
    case kMsgInputMove:
        FollowDrag();
        return 0;
    case kMsgInputUp:
        return EndDrag();
    default:
        return 0;
    }
}

void ZCSlideEffect::BeginDrag()
{
    // Without pages there is no page to spring back to: a drag would leave
    // the list where the cursor let it go.
    if (!m_enabled || m_turnType == MOMENTAL || m_target == nullptr || m_pageCount < 1)
        return;
    const ZS_VECTOR2i at = Cursor();
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    // The comparison is strict: a press exactly on the edge does not start a drag.
    if (!(m_slideRect.left < x && x < m_slideRect.right && m_slideRect.top < y && y < m_slideRect.bottom))
        return;
    m_dragging = true;
    m_lastMouse = at;
    m_dragTime = 0.0;
    // EndDrag measures the distance from here to tell a click from a drag.
    m_dragStartPosition = m_target->position;
    // A move still running would pull the target against the cursor.
    m_moves.Clear();
    if (m_delegate != nullptr)
        m_delegate->OnSlideStart();
}

void ZCSlideEffect::FollowDrag()
{
    if (!m_dragging || m_target == nullptr)
        return;
    const ZS_VECTOR2i at = Cursor();
    // Adds the cursor's step since the last message, along the turn axis only; movement across it
    // is ignored.
    if (IsVertical())
        m_target->position.y += static_cast<float>(at.y - m_lastMouse.y);
    else
        m_target->position.x += static_cast<float>(at.x - m_lastMouse.x);
    m_lastMouse = at;
}

int ZCSlideEffect::EndDrag()
{
    if (!m_dragging)
        return 0;
    m_dragging = false;
    if (m_target == nullptr)
        return 0;
    // Measured before ReleaseTurn, which may put the target back at once and so erase the
    // distance.
    const float moved = IsVertical() ? std::fabs(m_target->position.y - m_dragStartPosition.y)
                                     : std::fabs(m_target->position.x - m_dragStartPosition.x);
    ReleaseTurn();
    // A shorter movement counts as a click and answers 0, as if no drag had happened.
    return moved >= kClickSlop ? kAnswerTaken : 0;
}

void ZCSlideEffect::ReleaseTurn()
{
    if (IsMoving() || m_currentPage < 0 || m_currentPage >= m_pageCount)
        return;
    const ZS_TRANSFORM& home = m_targets[static_cast<std::size_t>(m_currentPage)];
    const bool vertical = IsVertical();
    // Negative when the list was dragged towards later pages: with home at -800 and the target at
    // -950, d is -150.
    const float d = vertical ? m_target->position.y - home.position.y : m_target->position.x - home.position.x;
    std::int32_t page = m_currentPage;
    if (std::fabs(d) >= kTurnDistance)
    {
        // A quick drag turns by its direction alone, wherever the cursor is let go. With d = -150
        // and the distance reached, page 1 becomes 2.
        if (m_dragTime <= kQuickDrag)
        {
            page += d < 0.0f ? 1 : -1;
        }
        else
        {
            // A slow drag turns by where it ends: with a band from 200 to 600, a release at 150
            // goes to the next page, 650 to the previous one, and 400 stays.
            const ZS_VECTOR2i at = Cursor();
            const float c = static_cast<float>(vertical ? at.y : at.x);
            const float low = vertical ? m_innerBand.top : m_innerBand.left;
            const float high = vertical ? m_innerBand.bottom : m_innerBand.right;
            if (c < low)
                ++page;
            else if (c > high)
                --page;
        }
    }
    // A page past either end springs back to the current one.
    if (!SlideTo(page))
        SlideTo(m_currentPage);
}

} // namespace ZOR
