/*
 * Runs the game mode screen, where easy or hard is chosen, and the paged help screen. The mode
 * screen notes which way the player is leaving and closes itself; the start of hiding then opens
 * either the title or the pack selection. Tutorial steps can switch its widgets off and on again
 * through events. The help screen builds its pages while loading, connects the page number once
 * its widgets exist, and keeps the two arrow buttons in line with the page it is sliding to.
 */
#include "app/WindowMenus.h"

#include "MenuText.h"
#include "PagedScreen.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/SelectionScreens.h"
#include "core/StringTable.h"
#include "play/Tutorial.h"
#include "presentation/SlideEffect.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/Pages.h"
#include "presentation/WindowManager.h"

#include <memory>

namespace
{

bool IsBowling()
{
    if (const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue())
        return packs->IsBowling();
    return false;
}

} // namespace

// --- game mode ---

SG_WINDOW_GAME_MODE::SG_WINDOW_GAME_MODE()
{
    Listen<ZOR::EVENT_TUTORIAL_STEP_BEGIN, &SG_WINDOW_GAME_MODE::OnStepBegin>(this);
    Listen<ZOR::EVENT_TUTORIAL_STEP_COMPLETE, &SG_WINDOW_GAME_MODE::OnStepComplete>(this);
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->AddListener(this);
}

void SG_WINDOW_GAME_MODE::OnStepBegin(ZOR::ZCTutorialStep* step)
{
    EnableNamedWidgets(step, false);
}

void SG_WINDOW_GAME_MODE::OnStepComplete(ZOR::ZCTutorialStep* step)
{
    EnableNamedWidgets(step, true);
}

// Applies the step's list of widget references to this window. References to other windows,
// malformed ones and ids not in the tree are skipped. Step begin and step complete walk the same
// list, so what one disables the other enables.
void SG_WINDOW_GAME_MODE::EnableNamedWidgets(const ZOR::ZCTutorialStep* step, bool enabled)
{
    if (step == nullptr)
        return;
    for (const std::string& value : step->GetDisableGui())
    {
        int id = 0;
        if (!selection::ParseWidgetRef(value, GetName(), id))
            continue;
        if (ZOR::ZC_GUI_OBJECT* widget = GetTree().FindById(id))
            widget->SetEnabled(enabled);
    }
}

// Going on needs the pack selection: without it the screen stays rather than leave an empty
// table.
void SG_WINDOW_GAME_MODE::Leave(bool back)
{
    ZOR::ZCWindowManager* manager = GetManager();
    if (manager == nullptr || (!back && manager->FindWindow(kPacksWindow) == nullptr))
        return;
    // Must be set before the close, because OnHideStart reads it to choose the next screen.
    m_back = back;
    manager->CloseWindow(GetName());
}

void SG_WINDOW_GAME_MODE::OnGuiClick(std::int32_t widgetId)
{
    gPlayer_Solitaire* player = gcGlobals::Get().GetCurrentPlayer();
    switch (widgetId)
    {
    case kBackId:
        Leave(true);
        break;
    case kNormalId:
        if (player != nullptr)
            player->SetDifficulty(gPlayer_Solitaire::kEasy);
        Leave(false);
        break;
    case kHardId:
        if (player == nullptr)
            break;
        // Hard is set only when it is open to this player. Otherwise a lock window appears and
        // both the difficulty and this screen stay as they are.
        if (player->IsHardModeOpen())
        {
            player->SetDifficulty(gPlayer_Solitaire::kHard);
            Leave(false);
        }
        else if (ZOR::ZCWindowManager* manager = GetManager())
        {
            // The lock window itself is passed as the callback's object, so any click in it closes
            // that window and not this one.
            if (ZOR::ZCWindow* lock = manager->OpenWindow(kPackLockWindow))
                lock->SetGuiEventCallback(ZOR::kGuiEventClick, lock, &SG_WINDOW_GAME_MODE::ClosePackLock);
        }
        break;
    default:
        break;
    }
}

void SG_WINDOW_GAME_MODE::ClosePackLock(void* self, std::int32_t)
{
    auto* lock = static_cast<ZOR::ZCWindow*>(self);
    if (ZOR::ZCWindowManager* manager = lock->GetManager())
        manager->CloseWindow(lock->GetName());
}

void SG_WINDOW_GAME_MODE::ShowTotal(std::int32_t labelId, std::wstring& format, std::int64_t total)
{
    auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(labelId));
    if (label == nullptr)
        return;
    // The label's text is the format only until the first total replaces it. Later shows reuse the
    // saved format, or the new total would have no conversion to go into.
    if (!m_formatsKept)
        format = label->GetText();
    label->SetText(menu_text::FillOne(format, std::to_wstring(total)));
}

void SG_WINDOW_GAME_MODE::OnShowStart()
{
    gPlayer_Solitaire* player = gcGlobals::Get().GetCurrentPlayer();
    if (player == nullptr)
        return;
    const bool bowling = IsBowling();
    ShowTotal(kNormalScoreId, m_normalFormat, player->GetEasyScoreTotal(bowling));
    ShowTotal(kHardScoreId, m_hardFormat, player->GetHardScoreTotal(bowling));
    // One flag covers both labels, so it is set only after both formats have been read.
    m_formatsKept = true;
    // Until the tutorial is passed, each showing of this screen sends it back to its first step.
    if (!player->IsTutorialPassed())
    {
        if (ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial())
            tutorial->GoToStep(0);
    }
}

// Opens what comes next as this screen starts to hide, using the direction that Leave stored.
void SG_WINDOW_GAME_MODE::OnHideStart()
{
    if (m_back)
    {
        if (gcGame* game = gcGlobals::Get().GetGame())
            game->GoToTitle(false);
    }
    else if (ZOR::ZCWindowManager* manager = GetManager())
    {
        manager->OpenWindow(kPacksWindow);
    }
}

// --- help ---

void SG_WINDOW_HELP::OnLoadXml(const pugi::xml_node& root)
{
    const pugi::xml_node element = root.child("gPages");
    // Without a "gPages" element m_pages stays null, and the buttons then work as for two pages.
    if (!element)
        return;
    auto pages = std::make_unique<ZOR::ZCPages>();
    pages->Load(element);
    // The window manager localises the window's own tree; the pages' trees are apart from it.
    if (const ZOR::ZCStringTable* strings = gcGlobals::Get().GetStringTable())
    {
        for (const auto& item : pages->GetItems())
        {
            if (ZOR::ZCGuiTree* tree = item->GetTree())
                ZOR::LocalizeGui(&tree->GetRoot(), strings);
        }
    }
    pagedscreen::PlacePages(*pages, element, *this);
    // Only the id is noted here; the widget is looked up in OnGuiLoaded.
    if (const pugi::xml_attribute gui = element.attribute("gui"))
    {
        m_pageNumberId = ZOR::GuiInt(gui.value());
        m_hasPageNumber = true;
    }
    // AddBot takes ownership, so the plain pointer is kept beforehand for the page buttons.
    m_pages = pages.get();
    AddBot(std::move(pages));
}

void SG_WINDOW_HELP::OnGuiLoaded(const pugi::xml_node&)
{
    // The help starts on its first page, where there is nothing to go back to.
    ZOR::HideGuiButton(GetTree(), kPrevId);
    if (m_pages != nullptr && m_hasPageNumber)
    {
        if (auto* number = dynamic_cast<ZOR::ZCGUI_PageNumber*>(GetTree().FindById(m_pageNumberId)))
            m_pages->SetPageNumber(number);
    }
}

// For the two pages the buttons were made for, this shows only "next" on the first page and
// only "previous" on the second; with more pages both show in between.
void SG_WINDOW_HELP::ShowButtonsFor(std::int32_t page)
{
    const std::int32_t count = m_pages != nullptr ? m_pages->GetPageCount() : 2;
    if (page > 0)
        ZOR::ShowGuiButton(GetTree(), kPrevId);
    else
        ZOR::HideGuiButton(GetTree(), kPrevId);
    // Pages count from 0: with three pages, page 1 gives 2 < 3 and keeps "next", while page 2
    // gives 3 < 3 and hides it.
    if (page + 1 < count)
        ZOR::ShowGuiButton(GetTree(), kNextId);
    else
        ZOR::HideGuiButton(GetTree(), kNextId);
}

void SG_WINDOW_HELP::OnGuiClick(std::int32_t widgetId)
{
    switch (widgetId)
    {
    case kCloseId:
        if (ZOR::ZCWindowManager* manager = GetManager())
            manager->CloseWindow(GetName());
        break;
    case kPrevId:
        if (m_pages == nullptr)
            ShowButtonsFor(0);
        else if (m_pages->PrevPage())
            ShowButtonsFor(m_pages->GetSlideEffect().GetTargetPage());
        break;
    case kNextId:
        if (m_pages == nullptr)
            ShowButtonsFor(1);
        else if (m_pages->NextPage())
            ShowButtonsFor(m_pages->GetSlideEffect().GetTargetPage());
        break;
    default:
        break;
    }
}
