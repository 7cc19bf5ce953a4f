#pragma once

// The trophy screen and the notice of a trophy opened during play.
//
// gcWindow_Trophy lists every trophy in pages read from a data file: each item shows its
// trophy's picture (opened or closed), name, description and bonus points, bound again at
// every show. It returns to the title when it closes.
//
// gcWindow_TrophyGet pops up when a trophy opens: the game controller hands it the trophy
// (AddTrophy) and queues it. Each show displays the newest trophy still waiting, so several
// trophies opened at once are shown one notice after another, the last opened first. It
// pauses the level while shown and saves the game when dismissed.
//
// The trophies belong to the game's trophy list, which outlives both windows; the windows
// only observe them. Main thread only.

#include "app/ScreenRoles.h"
#include "app/WindowPaged.h"
#include "core/Vector.h"
#include "presentation/Pages.h"
#include "presentation/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{
class G_TROPHY;
class ZC_GUI_IMAGE;
class ZC_GUI_WLABEL;
} // namespace ZOR

// One trophy of the list's pages, named by the item element's "name_tr"; its layout's image 2
// shows the picture, labels 3, 4 and 5 the name, the description and the points (label 5's
// layout text is the points format, with one "%d"). An optional "text_width" breaks the
// description into lines that wide.
class gcPagesItem_Trophy : public ZOR::ZCPagesItem
{
public:
    static constexpr std::int32_t kPictureId = 2;
    static constexpr std::int32_t kNameId = 3;
    static constexpr std::int32_t kDescriptionId = 4;
    static constexpr std::int32_t kPointsId = 5;

    gcPagesItem_Trophy(const pugi::xml_node& element, std::int32_t index);
    ~gcPagesItem_Trophy() override;

    // Finds the trophy by name in the trophy list and shows it; an unknown name keeps the
    // layout's texts.
    void Refresh() override;

    const std::string& GetTrophyName() const { return m_trophyName; }

private:
    std::string m_trophyName;
    std::wstring m_pointsFormat;
    ZOR::ZS_VECTOR2i m_size;
    std::int32_t m_textWidth = 0;
    ZOR::ZC_GUI_IMAGE* m_picture = nullptr;
    ZOR::ZC_GUI_WLABEL* m_name = nullptr;
    ZOR::ZC_GUI_WLABEL* m_description = nullptr;
    ZOR::ZC_GUI_WLABEL* m_points = nullptr;
};

// Widgets by id: 1 previous page, 2 next page, 3 close. Layout: the window element's "gPages"
// child names the items' data file in "file".
class gcWindow_Trophy : public gcWindow_Paged
{
public:
    static constexpr std::int32_t kPrevId = 1;
    static constexpr std::int32_t kNextId = 2;
    static constexpr std::int32_t kCloseId = 3;

    gcWindow_Trophy();
    ~gcWindow_Trophy() override;

    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnShowStart() override;
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;

    // ZIPagesDelegate
    std::unique_ptr<ZOR::ZCPagesItem> CreatePagesItem(const pugi::xml_node& element, std::int32_t index) override;
};

// Widgets by id: image 1 the picture, labels 3, 4 and 5 the name, the description and the
// points (label 5's layout text is the points format), button 2 dismisses the notice. The
// settings element's "text_width" breaks the description into lines that wide.
class gcWindow_TrophyGet : public ZOR::ZCWindow, public gcTrophyNotice
{
public:
    static constexpr std::int32_t kPictureId = 1;
    static constexpr std::int32_t kDismissId = 2;
    static constexpr std::int32_t kNameId = 3;
    static constexpr std::int32_t kDescriptionId = 4;
    static constexpr std::int32_t kPointsId = 5;

    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void AddTrophy(ZOR::G_TROPHY* trophy) override;

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    // Shows the newest trophy waiting and pauses the level; with none waiting, nothing.
    void OnShowStart() override;
    // Resumes the level when this show paused it.
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;
    // "set_trophy" with the trophy's name (a const char*): shows that trophy of the trophy list,
    // leaving the line and the level alone.
    void OnNamedEvent(const std::string& name, void* parameter) override;

    std::size_t GetWaitingCount() const { return m_waiting.size(); }
    // The trophy shown last; null before the first.
    const ZOR::G_TROPHY* GetShownTrophy() const { return m_shown; }

private:
    void Show(const ZOR::G_TROPHY& trophy);

    std::wstring m_pointsFormat;
    bool m_pointsFormatTaken = false;
    std::int32_t m_textWidth = 0;
    bool m_pausedLevel = false;
    ZOR::ZC_GUI_IMAGE* m_picture = nullptr;
    ZOR::ZC_GUI_WLABEL* m_name = nullptr;
    ZOR::ZC_GUI_WLABEL* m_description = nullptr;
    ZOR::ZC_GUI_WLABEL* m_points = nullptr;
    std::vector<ZOR::G_TROPHY*> m_waiting;
    const ZOR::G_TROPHY* m_shown = nullptr;
};
