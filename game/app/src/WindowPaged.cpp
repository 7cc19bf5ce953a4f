#include "app/WindowPaged.h"

#include "PagedScreen.h"
#include "app/Globals.h"
#include "presentation/GuiBuilder.h"
#include "presentation/PageDots.h"

gcWindow_Paged::gcWindow_Paged(std::int32_t prevId, std::int32_t nextId, bool pagesFromFile)
    : m_prevId(prevId), m_nextId(nextId), m_pagesFromFile(pagesFromFile)
{
}

// The pages go with the animator list; the dots are the window's own.
gcWindow_Paged::~gcWindow_Paged() = default;

void gcWindow_Paged::Draw()
{
    ZCWindow::Draw();
    if (m_dots != nullptr && m_pages != nullptr && m_pages->GetPageCount() >= 2)
        m_dots->Draw();
}

void gcWindow_Paged::OnLoadXml(const pugi::xml_node& root)
{
    m_pages = pagedscreen::LoadPages(*this, root, *this, m_pagesFromFile);
}

void gcWindow_Paged::OnGuiLoaded(const pugi::xml_node&)
{
    // Sliding by dragging is for touch screens; elsewhere the buttons turn the pages.
    if (m_pages != nullptr)
        m_pages->SetSlideEnabled(gcGlobals::IsMobilePlatform());
    ZOR::ShowGuiButton(GetTree(), m_prevId);
    ZOR::ShowGuiButton(GetTree(), m_nextId);
}

void gcWindow_Paged::OnSettingsLoaded(const pugi::xml_node& settings)
{
    m_dots = pagedscreen::MakePageDots(*this, settings, m_pages);
}

void gcWindow_Paged::Refresh()
{
    if (m_pages != nullptr)
        m_pages->RefreshItems();
}

// The pages load and release with the window's animator list; the dots are not on it.
void gcWindow_Paged::OnLoadResources()
{
    if (m_dots != nullptr)
        m_dots->LoadResources();
}

void gcWindow_Paged::OnReleaseResources()
{
    if (m_dots != nullptr)
        m_dots->ReleaseResources();
}

void gcWindow_Paged::OnGuiClick(std::int32_t widgetId)
{
    if (m_pages == nullptr)
        return;
    if (widgetId == m_prevId)
        m_pages->PrevPage();
    else if (widgetId == m_nextId)
        m_pages->NextPage();
}

void gcWindow_Paged::OnPagesPageChanged(std::int32_t page)
{
    UpdatePageButtons();
    if (m_dots != nullptr)
        m_dots->SetCurrent(page);
}

void gcWindow_Paged::UpdatePageButtons()
{
    pagedscreen::UpdatePageButtons(GetTree(), m_pages, m_prevId, m_nextId);
}
