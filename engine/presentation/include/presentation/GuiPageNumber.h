#pragma once

// The page number widget of paged lists: a row of page dots and two buttons,
// previous and next. A click on either moves the current page by one,
// disables the button that cannot move further and calls the page-change
// function the owner registered, which then turns its list to that page.
//
// The widget owns the dots and both buttons; the buttons are walked and
// drawn by the widget itself (previous before next), not by the tree. Its
// own event code stays 0, so its answers never count as a click for its
// window: a page change reaches the owner only through the function.

#include "presentation/GuiButton.h"
#include "presentation/GuiObject.h"
#include "presentation/PageDots.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>

namespace ZOR
{

class ZCGUI_PageNumber : public ZC_GUI_OBJECT
{
public:
    using PageChangeFn = void (*)(void* context);

    // "ID", "FILE" (the dot texture) and "BUTTONS" (previous, then next:
    // "ID", "TEXTURE" and a "TRANSFORM" child each). Missing buttons exist
    // with id 0 and no texture.
    explicit ZCGUI_PageNumber(const pugi::xml_node& element);
    ~ZCGUI_PageNumber() override;

    ZS_GUI_EVENT* Update() override;
    void Draw() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;
    void LoadResources() override;
    void ReleaseResources() override;
    // The buttons only: the dots keep full opacity.
    void SetAlpha(float alpha) override;

    // Called after every page move by a button; the context is observed.
    void SetPageChangeCallback(void* context, PageChangeFn function);
    void SetPageCount(std::uint32_t count);
    void SetCurrentPage(std::int32_t index);
    std::int32_t GetCurrentPage() const { return m_dots->GetCurrent(); }

    ZCPageDots& GetDots() { return *m_dots; }
    ZC_GUI_BUTTON5& GetPrevButton() { return *m_prev; }
    ZC_GUI_BUTTON5& GetNextButton() { return *m_next; }

private:
    void UpdateButtons();

    std::unique_ptr<ZCPageDots> m_dots;
    std::unique_ptr<ZC_GUI_BUTTON5> m_prev;
    std::unique_ptr<ZC_GUI_BUTTON5> m_next;
    void* m_context = nullptr;
    PageChangeFn m_pageChange = nullptr;
};

// "PAGE_NUMBER": null without "ID".
std::unique_ptr<ZC_GUI_OBJECT> BuildPageNumber(const pugi::xml_node& element);

} // namespace ZOR
