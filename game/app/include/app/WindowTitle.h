#pragma once

// The main menu: the title ("title") with its buttons, opened by the game controller, and two
// companions it opens and closes with itself: the greeting strip ("title_top",
// SG_WINDOW_TITLE_TOP) and the logo ("title_logo", a plain window). The buttons send the
// player on to the other screens by window name through the title's own window manager;
// playing, the options and the shop need a current profile, and without one the title first
// asks for a name in the edit box "player_enter_name" and makes the profile. The windows own
// nothing beyond what every window owns; the fonts of the greeting belong to the font manager.

#include "core/Color.h"
#include "core/Transform.h"
#include "presentation/Window.h"

#include <cstdint>
#include <string>

namespace ZOR
{
class ZCFont;
class ZCWindow_Editbox;
} // namespace ZOR

// The greeting strip: "Hello, <name>" in the big font, turning to the highlight colour while
// the cursor lies on the line below it, where the title's change-player button sits.
class SG_WINDOW_TITLE_TOP : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kAnchorId = 1;
    static constexpr std::int32_t kExitId = 3;

    void OnGuiClick(std::int32_t widgetId) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // "text_color", "text_color_highlight" (hexadecimal), "font_big", "font_med" (font
    // manager names), "shift_x", "shift_y" (pixels from the window's position).
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnLoadResources() override;
    // The greeting for the current profile (none: the nameless greeting).
    void Refresh() override;
    void Draw() override;
    ZOR::ZS_WINDOW_ANSWER OnMouseMove() override;
    void OnDeactivate() override;

    // What is drawn: the greeting format filled with the name.
    std::wstring GetGreeting() const;
    const std::wstring& GetPlayerName() const { return m_playerName; }
    ZOR::ZS_COLOR GetCurrentColor() const { return m_currentColor; }
    ZOR::ZS_COLOR GetTextColor() const { return m_textColor; }
    ZOR::ZS_COLOR GetHighlightColor() const { return m_highlightColor; }

private:
    ZOR::ZS_COLOR m_textColor{0xFFFFFFFFu};
    ZOR::ZS_COLOR m_highlightColor{0xFFFF0000u};
    std::string m_bigFontName;
    std::string m_mediumFontName;
    ZOR::ZCFont* m_bigFont = nullptr;
    ZOR::ZCFont* m_mediumFont = nullptr;
    // Widget 1's transform; null when the layout has no widget 1.
    const ZOR::ZS_TRANSFORM* m_anchor = nullptr;
    std::wstring m_greetingFormat;
    std::wstring m_playerName;
    std::wstring m_changePlayerText;
    ZOR::ZS_COLOR m_currentColor{0xFFFFFFFFu};
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    int m_shiftX = 0;
    int m_shiftY = 0;
};

class SG_WINDOW_TITLE : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kPlayId = 1;
    static constexpr std::int32_t kOptionsId = 2;
    static constexpr std::int32_t kExitId = 3;
    static constexpr std::int32_t kTrophiesId = 4;
    static constexpr std::int32_t kHelpId = 5;
    static constexpr std::int32_t kPlayersId = 6;
    static constexpr std::int32_t kShopId = 7;
    static constexpr std::int32_t kOfferwallId = 8;

    // The offer-wall provider the button asks for.
    static constexpr int kOfferwallProvider = 8;

    void OnGuiClick(std::int32_t widgetId) override;
    // Opens the greeting strip and the logo.
    void OnShowStart() override;
    // Closes them.
    void OnHide() override;

private:
    // Where the player goes once there is a profile.
    enum class Goal
    {
        kPlay,
        kOptions,
        kShop
    };

    void CloseGroup();
    // Closes the title group and opens the screen, when the screen exists.
    void LeaveFor(const char* name);
    static const char* ScreenName(Goal goal);
    ZOR::ZCWindow_Editbox* FindNameBox() const;
    void GoTo(Goal goal);
    void AskName(Goal goal);
    // Makes, selects and saves the profile; false when it could not be made.
    static bool MakeProfile(const std::wstring& name);
    static void OnNameForPlay(void* self, int ok, const std::wstring& name);
    static void OnNameForOptions(void* self, int ok, const std::wstring& name);
    static void OnNameForShop(void* self, int ok, const std::wstring& name);
    void OnNameForScreen(Goal goal, int ok, const std::wstring& name);
};

// The window names of the main menu.
namespace title_windows
{
inline constexpr const char* kTitle = "title";
inline constexpr const char* kTop = "title_top";
inline constexpr const char* kLogo = "title_logo";
inline constexpr const char* kEnterName = "player_enter_name";
inline constexpr const char* kExitQuestion = "title_exit";
inline constexpr const char* kModeSelect = "mode_select";
inline constexpr const char* kOptions = "options";
inline constexpr const char* kShop = "shop";
inline constexpr const char* kTrophy = "trophy";
inline constexpr const char* kHelp = "help";
inline constexpr const char* kPlayers = "player_list";
} // namespace title_windows
