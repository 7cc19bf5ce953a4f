/*
 * Page indicator made of a row of dots and a previous and a next button. The buttons are not in
 * the widget's child list, so every pass is handed to them here, and their answers are replaced by
 * the widget's own event. A click moves the dots, then UpdateButtons sets which button can still
 * be used, and last the page change callback runs.
 */
#include "presentation/GuiPageNumber.h"

#include "presentation/GuiBuilder.h"

namespace ZOR
{
namespace
{

// One of the "BUTTONS" children, or an untextured button with id 0.
std::unique_ptr<ZC_GUI_BUTTON5> MakeButton(const pugi::xml_node& child)
{
    auto button = std::make_unique<ZC_GUI_BUTTON5>(GuiInt(child.attribute("ID").value()),
                                                   child.attribute("TEXTURE").value());
    if (const pugi::xml_node transform = child.child("TRANSFORM"))
        button->GetTransform().Parse(transform.child_value());
    return button;
}

// Skips text and comments between elements, so a comment beside the buttons is not taken for one.
// Gives a null node at the end of the list or for a null argument.
pugi::xml_node NextElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

} // namespace

ZCGUI_PageNumber::ZCGUI_PageNumber(const pugi::xml_node& element)
    : ZC_GUI_OBJECT(GuiInt(element.attribute("ID").value())), m_dots(std::make_unique<ZCPageDots>())
{
    m_dots->SetParent(&GetTransform());
    if (const pugi::xml_attribute file = element.attribute("FILE"))
        m_dots->SetTexture(file.value());
    const pugi::xml_node first = NextElement(element.child("BUTTONS").first_child());
    const pugi::xml_node second = first ? NextElement(first.next_sibling()) : pugi::xml_node();
    m_prev = MakeButton(first);
    m_next = MakeButton(second);
    // The transforms are linked by hand because AddChild, which would do it, is not used for the
    // buttons.
    m_prev->GetTransform().parent = &GetTransform();
    m_next->GetTransform().parent = &GetTransform();
}

ZCGUI_PageNumber::~ZCGUI_PageNumber() = default;

// The context is kept as given and handed back on each page click; a null function turns the
// notice off. SetPageCount and SetCurrentPage do not call it.
void ZCGUI_PageNumber::SetPageChangeCallback(void* context, PageChangeFn function)
{
    m_context = context;
    m_pageChange = function;
}

void ZCGUI_PageNumber::SetPageCount(std::uint32_t count)
{
    m_dots->SetCount(count);
    UpdateButtons();
}

void ZCGUI_PageNumber::SetCurrentPage(std::int32_t index)
{
    m_dots->SetCurrent(index);
    UpdateButtons();
}

void ZCGUI_PageNumber::UpdateButtons()
{
    // Compared as a count, so that no pages disables both buttons (count - 1
    // would wrap round and leave "next" enabled).
    const std::int64_t current = m_dots->GetCurrent();
    const std::int64_t count = m_dots->GetCount();
    // With 3 pages and current 2, 3 < 3 fails and "next" goes off. With current 0, the second test
    // turns "prev" off.
    if (current + 1 < count)
        m_next->Enable();
    else
        m_next->Disable();
    // Replays a move at the present cursor, so the button looks at the cursor again right after
    // its state changed, without waiting for the mouse.
    m_next->DispatchMouseMove();
    if (current > 0)
        m_prev->Enable();
    else
        m_prev->Disable();
    m_prev->DispatchMouseMove();
}

ZS_GUI_EVENT* ZCGUI_PageNumber::Update()
{
    // When "prev" answers, "next" is not asked in this pass; the two mouse handlers below do the
    // same.
    if (m_prev->UpdateRecursive() != nullptr || m_next->UpdateRecursive() != nullptr)
        return &GetEvent();
    return nullptr;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OnMouseDown()
{
    if (m_prev->DispatchMouseDown() != nullptr || m_next->DispatchMouseDown() != nullptr)
        return &GetEvent();
    return nullptr;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OnMouseMove()
{
    if (m_prev->DispatchMouseMove() != nullptr || m_next->DispatchMouseMove() != nullptr)
        return &GetEvent();
    return nullptr;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::OnMouseUp()
{
    const ZS_GUI_EVENT* answer = m_prev->DispatchMouseUp();
    // An answer other than a click counts as none, and "next" gets its turn.
    if (answer != nullptr && answer->code == kGuiEventClick)
    {
        m_dots->Prev();
    }
    else
    {
        answer = m_next->DispatchMouseUp();
        if (answer == nullptr || answer->code != kGuiEventClick)
            return nullptr;
        m_dots->Next();
    }
    // The buttons are brought up to date before the callback, which gets no page index and so has
    // to ask for the new page itself.
    UpdateButtons();
    if (m_pageChange != nullptr)
        m_pageChange(m_context);
    return &GetEvent();
}

void ZCGUI_PageNumber::Draw()
{
    // DrawRecursive has its own visibility test; this one covers a direct call.
    if (!IsVisible())
        return;
    m_dots->Draw();
    m_prev->DrawRecursive();
    m_next->DrawRecursive();
}

void ZCGUI_PageNumber::LoadResources()
{
    m_dots->LoadResources();
    m_prev->LoadResourcesRecursive();
    m_next->LoadResourcesRecursive();
}

void ZCGUI_PageNumber::ReleaseResources()
{
    m_dots->ReleaseResources();
    m_prev->ReleaseResourcesRecursive();
    m_next->ReleaseResourcesRecursive();
}

void ZCGUI_PageNumber::SetAlpha(float alpha)
{
    m_prev->SetAlphaRecursive(alpha);
    m_next->SetAlphaRecursive(alpha);
}

std::unique_ptr<ZC_GUI_OBJECT> BuildPageNumber(const pugi::xml_node& element)
{
    // An element without an ID makes no widget, and the caller gets null.
    if (!element.attribute("ID"))
        return nullptr;
    auto pages = std::make_unique<ZCGUI_PageNumber>(element);
    ApplyCommonKeys(*pages, element);
    return pages;
}

} // namespace ZOR
