/*
 * Base widget of a GUI tree, with the hit test that widgets use. A parent lists its children in
 * order, owning some through m_owned and only showing others. Mouse and update passes go through
 * Walk, which asks the children before the widget itself and stops at the first answer; drawing,
 * loading and releasing run the widget's own hook first and the children after it. Visibility,
 * alpha, focus and the enabled flag are written over the whole subtree.
 */
#include "presentation/GuiObject.h"

#include "core/Input.h"

#include <algorithm>
#include <cmath>

namespace ZOR
{

ZC_GUI_OBJECT::ZC_GUI_OBJECT(std::int32_t id) : m_transform(std::make_unique<ZS_TRANSFORM>())
{
    m_event.id = id;
}

ZC_GUI_OBJECT::~ZC_GUI_OBJECT()
{
    // A widget that somebody else's tree shows without owning it leaves that
    // tree's list, so the tree never walks a deleted widget.
    if (m_parent != nullptr)
        m_parent->Detach(*this);
    // Owned children go before the members do, so m_transform outlives the child transforms that
    // point at it.
    RemoveAllChildren();
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::Update()
{
    return nullptr;
}
void ZC_GUI_OBJECT::Draw() {}
ZS_GUI_EVENT* ZC_GUI_OBJECT::OnMouseUp()
{
    return nullptr;
}
ZS_GUI_EVENT* ZC_GUI_OBJECT::OnMouseDown()
{
    return nullptr;
}
ZS_GUI_EVENT* ZC_GUI_OBJECT::OnMouseMove()
{
    return nullptr;
}
float ZC_GUI_OBJECT::GetWidth() const
{
    return 0.0f;
}
float ZC_GUI_OBJECT::GetHeight() const
{
    return 0.0f;
}
ZS_TEXTURE* ZC_GUI_OBJECT::GetTexture() const
{
    return nullptr;
}
void ZC_GUI_OBJECT::SetPosition(float x, float y, float z)
{
    m_transform->SetPosition(x, y, z);
}
void ZC_GUI_OBJECT::SetSize(std::int32_t, std::int32_t) {}
void ZC_GUI_OBJECT::LoadResources() {}
void ZC_GUI_OBJECT::ReleaseResources() {}
void ZC_GUI_OBJECT::SetAlpha(float) {}

// Overwrites the flag of every descendant, so enabling a parent also enables a child that had been
// disabled by itself.
void ZC_GUI_OBJECT::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    for (ZC_GUI_OBJECT* child : m_children)
        child->SetEnabled(enabled);
}

// Takes ownership; the returned pointer stays valid until this widget drops its children. The tag
// is copied to the added widget alone, so descendants it already has keep theirs. Null gives null.
ZC_GUI_OBJECT* ZC_GUI_OBJECT::AddChild(std::unique_ptr<ZC_GUI_OBJECT> child)
{
    if (child == nullptr)
        return nullptr;
    ZC_GUI_OBJECT* added = child.get();
    added->m_parent = this;
    added->m_tag = m_tag;
    added->m_transform->parent = m_transform.get();
    m_children.push_back(added);
    m_owned.push_back(std::move(child));
    return added;
}

// The caller keeps ownership, and the child's transform keeps its old parent, so it is not placed
// relative to this widget. Attaching an unlinked child again moves it to the end of the list.
void ZC_GUI_OBJECT::AddChildUnlinked(ZC_GUI_OBJECT& child)
{
    if (&child == this)
        return;
    if (child.m_parent != nullptr)
        child.m_parent->Detach(child);
    child.m_parent = this;
    child.m_tag = m_tag;
    m_children.push_back(&child);
}

void ZC_GUI_OBJECT::Detach(ZC_GUI_OBJECT& child)
{
    // Owned children are only ever deleted by their parent, which clears
    // their parent pointer first; what reaches here is an unlinked one.
    const auto owned =
        std::find_if(m_owned.begin(), m_owned.end(),
                     [&](const std::unique_ptr<ZC_GUI_OBJECT>& p) { return p.get() == &child; });
    // AddChildUnlinked can pass an owned child as well; it has to stay listed here, because this
    // widget will still delete it.
    if (owned != m_owned.end())
        return;
    m_children.erase(std::remove(m_children.begin(), m_children.end(), &child), m_children.end());
    child.m_parent = nullptr;
}

void ZC_GUI_OBJECT::RemoveAllChildren()
{
    // A child shown by another widget as well (attached there without being
    // owned) keeps that parent, so its destructor takes it out of that list.
    for (ZC_GUI_OBJECT* child : m_children)
    {
        // With the pointer cleared, the child's destructor does not call Detach on the lists being
        // emptied below.
        if (child->m_parent == this)
            child->m_parent = nullptr;
    }
    m_children.clear();
    // The owned ones are deleted in list order: nobody else could reach them
    // once detached.
    for (auto& child : m_owned)
        child.reset();
    m_owned.clear();
}

// Depth first, without testing the widget itself. With duplicate ids, a match nested in the first
// child is found before the second child.
ZC_GUI_OBJECT* ZC_GUI_OBJECT::FindById(std::int32_t id) const
{
    for (ZC_GUI_OBJECT* child : m_children)
    {
        if (child->m_event.id == id)
            return child;
        if (ZC_GUI_OBJECT* found = child->FindById(id))
            return found;
    }
    return nullptr;
}

template <class Handler> ZS_GUI_EVENT* ZC_GUI_OBJECT::Walk(Handler handler, const ZS_VECTOR2f* cursor)
{
    // A disabled widget cuts off its whole subtree, whatever the children's own flags say.
    if (!m_enabled)
        return nullptr;
    // Only a mouse move brings a cursor; the other passes see the position stored by the last
    // move.
    if (cursor != nullptr)
    {
        m_cursorX = cursor->x;
        m_cursorY = cursor->y;
    }
    // By index: a handler may add or remove widgets (a click that rebuilds a
    // list), and the loop must not run over a reallocated vector.
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        ZC_GUI_OBJECT* child = m_children[i];
        ZS_GUI_EVENT* answer = child->Walk(handler, cursor);
        if (answer == nullptr)
            continue;
        // Repeated at each level on the way up, this leaves focus on the ancestors of the
        // answering widget and takes it from the branches beside them. The answering widget's own
        // flag is left to its handler.
        if (IsFocusTakingEvent(answer->code))
        {
            m_focus = true;
            for (ZC_GUI_OBJECT* other : m_children)
            {
                if (other != child)
                    other->SetFocusRecursive(false);
            }
        }
        return answer;
    }
    return handler(*this);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchMouseDown()
{
    return Walk([](ZC_GUI_OBJECT& w) { return w.OnMouseDown(); }, nullptr);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchMouseUp()
{
    return Walk([](ZC_GUI_OBJECT& w) { return w.OnMouseUp(); }, nullptr);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::DispatchMouseMove()
{
    ZS_VECTOR2i at{0, 0};
    if (gInput != nullptr)
        at = gInput->GetCursor();
    const ZS_VECTOR2f cursor{static_cast<float>(at.x), static_cast<float>(at.y)};
    return Walk([](ZC_GUI_OBJECT& w) { return w.OnMouseMove(); }, &cursor);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::UpdateRecursive()
{
    return Walk([](ZC_GUI_OBJECT& w) { return w.Update(); }, nullptr);
}

void ZC_GUI_OBJECT::DrawRecursive()
{
    if (!m_visible)
        return;
    Draw();
    for (ZC_GUI_OBJECT* child : m_children)
        child->DrawRecursive();
}

void ZC_GUI_OBJECT::LoadResourcesRecursive()
{
    LoadResources();
    for (ZC_GUI_OBJECT* child : m_children)
        child->LoadResourcesRecursive();
}

void ZC_GUI_OBJECT::ReleaseResourcesRecursive()
{
    ReleaseResources();
    for (ZC_GUI_OBJECT* child : m_children)
        child->ReleaseResourcesRecursive();
}

void ZC_GUI_OBJECT::SetAlphaRecursive(float alpha)
{
    m_alpha = alpha;
    for (ZC_GUI_OBJECT* child : m_children)
        child->SetAlphaRecursive(alpha);
    // Called last, for widgets that must pass the alpha on to parts outside m_children.
    SetAlpha(alpha);
}

void ZC_GUI_OBJECT::SetFocusRecursive(bool focus)
{
    m_focus = focus;
    for (ZC_GUI_OBJECT* child : m_children)
        child->SetFocusRecursive(focus);
}

void ZC_GUI_OBJECT::SetVisible(bool visible)
{
    m_visible = visible;
    for (ZC_GUI_OBJECT* child : m_children)
        child->SetVisible(visible);
}

void ZC_GUI_OBJECT::SetCallback(CallbackSlot slot, std::unique_ptr<ZS_CALLBACK> record)
{
    m_callbacks[slot] = std::move(record);
}

ZCHitArea::ZCHitArea(std::int32_t kind, const ZS_TRANSFORM* transform, float width, float height)
    : m_kind(kind), m_width(width), m_height(height), m_transform(transform)
{
}

// Edges count as outside for both shapes. A circle takes m_width as its radius and ignores the
// height and the world scale.
bool ZCHitArea::HitTest(float x, float y) const
{
    if (m_transform == nullptr || (m_kind != kCircle && m_kind != kRectangle))
        return false;
    const ZS_TRANSFORM world = m_transform->GetWorld();
    const float px = world.position.x;
    const float py = world.position.y;
    if (m_kind == kCircle)
    {
        const float r = m_width;
        if (std::fabs(x - px) > r || std::fabs(y - py) > r)
            return false;
        return std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) < r;
    }
    const float w = m_width * world.scale.x;
    const float h = m_height * world.scale.y;
    // Coarse square around the position: 200 by 50 gives m = 100, so a point 100 or more away on
    // either axis is rejected before the change of frame.
    const float m = std::max(w, h) / 2.0f;
    if (!(px - m < x && x < px + m && py - m < y && y < py + m))
        return false;
    PointToLocalFrame(x, y, world);
    // In its own frame the rectangle starts at 0, not at its middle, so the transform's origin
    // decides where it lies around the position.
    return 0.0f < x && x < w && 0.0f < y && y < h;
}

} // namespace ZOR
