#pragma once

// The widget base of every screen, panel and overlay, and the hit area that
// widgets test the cursor against.
//
// A widget owns its transform, its four callback records and the children it
// was given with AddChild; children point back at their parent. A widget
// attached with AddChildUnlinked (a tree of somebody else's, such as a page
// item's root) is walked and drawn but not owned: it is detached, never
// deleted, when the parent goes.
//
// The walks offer an event to every enabled widget in tree order, children
// before their parent; each widget decides from its own hit area, hover state
// or focus whether it answers, and the first answer wins. An answer is a
// pointer to the answering widget's event record (id and event code).

#include "core/Application.h"
#include "core/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZOR
{

struct ZS_TEXTURE;

// What a widget reports: its id and the code of the event.
struct ZS_GUI_EVENT
{
    std::int32_t id = 0;
    std::int32_t code = 0;
};

// Event codes of ZS_GUI_EVENT::code.
inline constexpr std::int32_t kGuiEventNone = 0;
inline constexpr std::int32_t kGuiEventEnter = 3;
inline constexpr std::int32_t kGuiEventLeave = 4;
inline constexpr std::int32_t kGuiEventPress = 7;
inline constexpr std::int32_t kGuiEventClick = 8;
inline constexpr std::int32_t kGuiEventDrag = 9;
inline constexpr std::int32_t kGuiEventChanged = 10;
inline constexpr std::int32_t kGuiEventKeepFocus = 11;

// True for the codes that move the focus to the answering branch (2, 7, 8, 11).
constexpr bool IsFocusTakingEvent(std::int32_t code)
{
    return code == 2 || code == kGuiEventPress || code == kGuiEventClick || code == kGuiEventKeepFocus;
}

// Widget kind codes; only kGuiTypeLabel is ever tested (localisation).
inline constexpr std::int32_t kGuiTypeNone = 0;
inline constexpr std::int32_t kGuiTypeButton5 = 1;
inline constexpr std::int32_t kGuiTypeCheckbox5 = 2;
inline constexpr std::int32_t kGuiTypeLinebox = 4;
inline constexpr std::int32_t kGuiTypeProgressBar = 5;
inline constexpr std::int32_t kGuiTypePanel = 7;
inline constexpr std::int32_t kGuiTypeImage = 9;
inline constexpr std::int32_t kGuiTypeSlider13 = 11;
inline constexpr std::int32_t kGuiTypeLabel = 13;
inline constexpr std::int32_t kGuiTypeListbox = 14;
inline constexpr std::int32_t kGuiTypePanel9 = 15;
inline constexpr std::int32_t kGuiTypeCheckboxIos = 16;

class ZC_GUI_OBJECT
{
public:
    // The four callback records, in the order the widget keeps them.
    enum CallbackSlot : int
    {
        kOnEnter = 0,
        kOnLeave = 1,
        kOnPress = 2,
        kOnClick = 3,
    };

    explicit ZC_GUI_OBJECT(std::int32_t id);
    virtual ~ZC_GUI_OBJECT();
    ZC_GUI_OBJECT(const ZC_GUI_OBJECT&) = delete;
    ZC_GUI_OBJECT& operator=(const ZC_GUI_OBJECT&) = delete;

    // Event handlers: the widget's event record when it reports, else null.
    virtual ZS_GUI_EVENT* Update();
    virtual void Draw();
    virtual ZS_GUI_EVENT* OnMouseUp();
    virtual ZS_GUI_EVENT* OnMouseDown();
    virtual ZS_GUI_EVENT* OnMouseMove();
    virtual float GetWidth() const;
    virtual float GetHeight() const;
    virtual ZS_TEXTURE* GetTexture() const;
    // Position relative to the parent widget, in logical units.
    virtual void SetPosition(float x, float y, float z);
    virtual void SetSize(std::int32_t width, std::int32_t height);
    // Sets the flag here and, through each child's own override, below.
    virtual void SetEnabled(bool enabled);
    virtual void LoadResources();
    virtual void ReleaseResources();
    // 0..1; the widget's stored alpha is set by SetAlphaRecursive.
    virtual void SetAlpha(float alpha);

    // Takes ownership; the child's transform becomes relative to this one.
    ZC_GUI_OBJECT* AddChild(std::unique_ptr<ZC_GUI_OBJECT> child);
    // Appends without owning and without touching the child's transform.
    void AddChildUnlinked(ZC_GUI_OBJECT& child);
    // Deletes the owned children and detaches the others.
    void RemoveAllChildren();

    // Depth first among the descendants (not this widget), each child before
    // its own subtree; the first match.
    ZC_GUI_OBJECT* FindById(std::int32_t id) const;

    ZS_GUI_EVENT* DispatchMouseDown();
    ZS_GUI_EVENT* DispatchMouseUp();
    // Also records the cursor position in every enabled widget it reaches.
    ZS_GUI_EVENT* DispatchMouseMove();
    ZS_GUI_EVENT* UpdateRecursive();

    void DrawRecursive();
    void LoadResourcesRecursive();
    void ReleaseResourcesRecursive();
    void SetAlphaRecursive(float alpha);
    void SetFocusRecursive(bool focus);
    // On this widget and every descendant.
    void SetVisible(bool visible);

    void SetCallback(CallbackSlot slot, std::unique_ptr<ZS_CALLBACK> record);
    const ZS_CALLBACK* GetCallback(CallbackSlot slot) const { return m_callbacks[slot].get(); }

    std::int32_t GetId() const { return m_event.id; }
    void SetId(std::int32_t id) { m_event.id = id; }
    ZS_GUI_EVENT& GetEvent() { return m_event; }
    std::int32_t GetEventCode() const { return m_event.code; }
    void SetEventCode(std::int32_t code) { m_event.code = code; }
    std::int32_t GetTag() const { return m_tag; }
    void SetTag(std::int32_t tag) { m_tag = tag; }
    std::int32_t GetType() const { return m_type; }
    ZC_GUI_OBJECT* GetParent() const { return m_parent; }
    const std::vector<ZC_GUI_OBJECT*>& GetChildren() const { return m_children; }
    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    bool HasFocus() const { return m_focus; }
    void SetFocus(bool focus) { m_focus = focus; }
    ZS_TRANSFORM& GetTransform() { return *m_transform; }
    const ZS_TRANSFORM& GetTransform() const { return *m_transform; }
    float GetCursorX() const { return m_cursorX; }
    float GetCursorY() const { return m_cursorY; }
    float GetAlpha() const { return m_alpha; }

protected:
    void SetType(std::int32_t type) { m_type = type; }
    // Calls the record of the slot with this widget as the sender.
    int Invoke(CallbackSlot slot) { return InvokeCallback(m_callbacks[slot].get(), this); }
    ZS_GUI_EVENT* Report() { return m_event.code != kGuiEventNone ? &m_event : nullptr; }

private:
    template <class Handler> ZS_GUI_EVENT* Walk(Handler handler, const ZS_VECTOR2f* cursor);
    void Detach(ZC_GUI_OBJECT& child);

    ZS_GUI_EVENT m_event;
    std::int32_t m_tag = 0;
    ZC_GUI_OBJECT* m_parent = nullptr;
    std::vector<ZC_GUI_OBJECT*> m_children;              // tree order
    std::vector<std::unique_ptr<ZC_GUI_OBJECT>> m_owned; // the children this widget deletes
    std::unique_ptr<ZS_CALLBACK> m_callbacks[4];
    std::int32_t m_type = kGuiTypeNone;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_focus = false;
    std::unique_ptr<ZS_TRANSFORM> m_transform;
    float m_cursorX = 0.0f;
    float m_cursorY = 0.0f;
    float m_alpha = 1.0f;
};

// A circle or rectangle centred in a transform's world placement. The
// transform is observed and must outlive the area.
class ZCHitArea
{
public:
    static constexpr std::int32_t kNone = 0;
    static constexpr std::int32_t kCircle = 1;
    static constexpr std::int32_t kRectangle = 2;

    // For a circle the width is the radius.
    ZCHitArea(std::int32_t kind, const ZS_TRANSFORM* transform, float width, float height);

    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    // World coordinates; a point on the edge is outside.
    bool HitTest(float x, float y) const;

private:
    std::int32_t m_kind;
    float m_width;
    float m_height;
    const ZS_TRANSFORM* m_transform;
};

} // namespace ZOR
