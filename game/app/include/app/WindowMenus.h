#pragma once

// Two small screens of the main menu.
//
// The game mode screen ("mode_select") lets the current profile choose the normal or the hard
// difficulty before the pack selection, shows each difficulty's score total and starts the
// tutorial for a profile that has not passed it. It listens to the tutorial's step events, on
// which it disables and enables the widgets a step names, and leaves the event hub when it is
// destroyed. Its back flag decides, at each hide, whether the title or the pack screen comes
// next.
//
// The help screen ("help") shows pages of help from its layout's "gPages" element, turned by a
// previous and a next button. The pages live in the window's main animator list, which owns
// them, so they are ticked, drawn and loaded with the window.

#include "core/EventHub.h"
#include "presentation/Window.h"

#include <cstdint>
#include <string>

namespace ZOR
{
class ZCPages;
class ZCTutorialStep;
} // namespace ZOR

class SG_WINDOW_GAME_MODE : public ZOR::ZCWindow, public ZOR::gListener
{
public:
    static constexpr std::int32_t kBackId = 1;
    static constexpr std::int32_t kNormalId = 2;
    static constexpr std::int32_t kHardId = 3;
    static constexpr std::int32_t kNormalScoreId = 4;
    static constexpr std::int32_t kHardScoreId = 5;

    static constexpr const char* kPackLockWindow = "mode_select_pack_lock";
    static constexpr const char* kPacksWindow = "packs";

    // Joins the game's event hub when there is one.
    SG_WINDOW_GAME_MODE();

    void OnGuiClick(std::int32_t widgetId) override;
    // Fills the score labels from their layout texts and starts the tutorial for a profile that
    // has not passed it.
    void OnShowStart() override;
    // Back to the title with the back flag on, else on to the pack selection.
    void OnHideStart() override;

    bool IsGoingBack() const { return m_back; }

private:
    void OnStepBegin(ZOR::ZCTutorialStep* step);
    void OnStepComplete(ZOR::ZCTutorialStep* step);
    // The widgets of this window that the step's "disable_gui" values name.
    void EnableNamedWidgets(const ZOR::ZCTutorialStep* step, bool enabled);
    void Leave(bool back);
    void ShowTotal(std::int32_t labelId, std::wstring& format, std::int64_t total);
    static void ClosePackLock(void* self, std::int32_t widgetId);

    bool m_back = true;
    bool m_formatsKept = false;
    std::wstring m_normalFormat;
    std::wstring m_hardFormat;
};

class SG_WINDOW_HELP : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kCloseId = 2;
    static constexpr std::int32_t kPrevId = 3;
    static constexpr std::int32_t kNextId = 4;

    // "gPages": the pages' description, with "pos_x" and "pos_y" (both or neither) and "gui"
    // (the id of a page-number widget for the pages).
    void OnLoadXml(const pugi::xml_node& root) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnGuiClick(std::int32_t widgetId) override;

    // Null when the layout has no pages.
    ZOR::ZCPages* GetPages() const { return m_pages; }

private:
    // Shows each button only where it can turn further, once the turn to the page is made.
    void ShowButtonsFor(std::int32_t page);

    ZOR::ZCPages* m_pages = nullptr; // owned by the main animator list
    std::int32_t m_pageNumberId = 0;
    bool m_hasPageNumber = false;
};
