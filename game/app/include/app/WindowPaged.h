#pragma once

// The body of a screen that lists its items in pages: the shop and the trophy list. The
// window element's "gPages" child holds the items (or, with pages from a file, names their
// data file in "file") and may place them with "pos_x" and "pos_y"; the settings element's
// "page_number" names the page dot texture and "pos" places the dots, which are drawn only
// for two pages or more. The previous and next buttons turn the pages and are enabled while
// there is a page that way; sliding by dragging is for touch screens only.
//
// The window owns its pages (through its animator list) and its page dots; the pages own
// their items, which the subclass makes as the pages' delegate. Main thread only.

#include "presentation/Pages.h"
#include "presentation/Window.h"

#include <cstdint>
#include <memory>

namespace ZOR
{
class ZCPageDots;
} // namespace ZOR

class gcWindow_Paged : public ZOR::ZCWindow, public ZOR::ZIPagesDelegate
{
public:
    ~gcWindow_Paged() override;

    void Draw() override;
    void OnLoadXml(const pugi::xml_node& root) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void Refresh() override;
    void OnLoadResources() override;
    void OnReleaseResources() override;
    // The previous and next buttons; a subclass passes on the clicks it does not take.
    void OnGuiClick(std::int32_t widgetId) override;

    // ZIPagesDelegate
    void OnPagesPageChanged(std::int32_t page) override;

    // Null for a layout without "gPages" (or, with pages from a file, whose file cannot be read).
    ZOR::ZCPages* GetPages() const { return m_pages; }
    ZOR::ZCPageDots* GetPageDots() const { return m_dots.get(); }

protected:
    // prevId and nextId are the widget ids of the page buttons; pagesFromFile says where the
    // items come from (see above).
    gcWindow_Paged(std::int32_t prevId, std::int32_t nextId, bool pagesFromFile);

    void UpdatePageButtons();

private:
    const std::int32_t m_prevId;
    const std::int32_t m_nextId;
    const bool m_pagesFromFile;
    ZOR::ZCPages* m_pages = nullptr; // owned by the window's animator list
    std::unique_ptr<ZOR::ZCPageDots> m_dots;
};
