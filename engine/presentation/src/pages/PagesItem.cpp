/*
 * Handles one page of a paged list by turning numeric messages into method calls on the item and
 * its optional GUI tree. Load builds that tree from a "GUI" child and hangs it under the item's
 * own transform, so a position or owner set by message also carries the tree. Until a tree exists,
 * the resource, update and mouse calls do nothing and the mouse calls answer 0.
 */
#include "presentation/Pages.h"

#include "core/Input.h"
#include "presentation/GuiBuilder.h"

namespace ZOR
{

ZCPagesItem::ZCPagesItem(std::int32_t index) : m_index(index) {}

ZCPagesItem::~ZCPagesItem() = default;

void ZCPagesItem::SetSize(std::int32_t width, std::int32_t height)
{
    m_width = width;
    m_height = height;
}

void ZCPagesItem::Load(const pugi::xml_node& element, const char* guiName)
{
    if (const pugi::xml_attribute size = element.attribute("size"))
    {
        ZS_VECTOR2i value{m_width, m_height};
        value.Parse(size.value());
        SetSize(value.x, value.y);
    }
    if (const pugi::xml_node gui = element.child("GUI"))
    {
        m_tree = std::make_unique<ZCGuiTree>();
        // The root keeps a pointer to m_transform, so the item must stay at its address for as
        // long as the tree lives.
        m_tree->GetRoot().GetTransform().parent = &m_transform;
        BuildGui(*m_tree, gui, guiName);
    }
    if (const pugi::xml_node properties = element.child("property"))
        m_properties.LoadXml(properties);
}

const ZCProperty& ZCPagesItem::GetProperty(std::string_view key) const
{
    return m_properties.Get(key);
}

void ZCPagesItem::LoadResources()
{
    if (m_tree != nullptr)
        m_tree->LoadResources();
}

void ZCPagesItem::ReleaseResources()
{
    if (m_tree != nullptr)
        m_tree->ReleaseResources();
}

// The list draws the item's tree with its own; subclasses add what else
// they show.
void ZCPagesItem::Draw() {}

void ZCPagesItem::Update()
{
    if (m_tree != nullptr)
        m_tree->Update();
}

void ZCPagesItem::Refresh() {}

int ZCPagesItem::OnMouseDown(std::int32_t)
{
    if (m_tree != nullptr)
        m_tree->OnMouseDown();
    // A press is passed to the tree but never reported as taken; of the mouse calls, only a
    // release can answer kAnswerTaken.
    return 0;
}

int ZCPagesItem::OnMouseMove(std::int32_t)
{
    if (m_tree != nullptr)
        m_tree->OnMouseMove();
    return 0;
}

int ZCPagesItem::OnMouseUp(std::int32_t)
{
    if (m_tree == nullptr)
        return 0;
    // A release the tree answers with an element counts as taken, wherever the cursor is.
    // Otherwise the item's own box decides below.
    if (m_tree->OnMouseUp() != nullptr)
        return kAnswerTaken;
    if (gInput == nullptr)
        return 0;
    const ZS_VECTOR2i at = gInput->GetCursor();
    // The world position is the middle of the box and the edges count as inside: a width of 200
    // around x = 400 takes 300 to 500.
    const ZS_VECTOR3f centre = m_tree->GetRoot().GetTransform().GetWorld().position;
    const float halfW = static_cast<float>(m_width) / 2.0f;
    const float halfH = static_cast<float>(m_height) / 2.0f;
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const bool inside = centre.x - halfW <= x && x <= centre.x + halfW && centre.y - halfH <= y && y <= centre.y + halfH;
    return inside ? kAnswerTaken : 0;
}

int ZCPagesItem::Message(int code, float a1, float a2, float, MsgArg a4)
{
    // a4 depends on the code: a button for the input messages, a transform pointer for
    // kMsgSetOwner, where this value goes unused.
    const auto button = static_cast<std::int32_t>(a4);
    switch (code)
    {
    case kMsgTick:
        Update();
        return 0;
    case kMsgDraw:
        Draw();
        return 0;
    case kMsgSetPosition:
        m_transform.SetPosition(a1, a2, 0.0f);
        return 1;
    case kMsgWidth:
        return m_width;
    case kMsgHeight:
        return m_height;
    case kMsgSetOwner:
        // The owner's transform is only pointed to, so it must outlive the item or be replaced by
        // another message.
        m_transform.parent = MsgArgPointer<const ZS_TRANSFORM>(a4);
        return 1;
    case kMsgInputDown:
        return OnMouseDown(button);
    case kMsgInputUp:
        return OnMouseUp(button);
    case kMsgInputMove:
        return OnMouseMove(button);
    case kMsgLoadResources:
        LoadResources();
        return 1;
    case kMsgReleaseResources:
        ReleaseResources();
        return 1;
    case kMsgRefresh:
        Refresh();
        return 1;
    default:
        return 0;
    }
}

} // namespace ZOR
