#pragma once

// The players screen (window name "player_list"): the profiles' names in a list box, a button
// that asks for a new name in the edit box "player_enter_name" and creates the profile, one
// that deletes the selected profile after the question "player_confirm_delete" (an
// SG_WINDOW_CONFIRM_EX), and one that makes the selected profile current and closes the
// screen. Every creation and deletion is saved at once. The screen keeps no profile state:
// the player list and the current profile are the game's.

#include "app/ScreenRoles.h"
#include "presentation/Window.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZOR
{
class ZC_GUI_BUTTON5;
class ZC_GUI_LISTBOX;
class ZCWindowManager;
} // namespace ZOR

class SG_WINDOW_PLAYERS : public ZOR::ZCWindow, public gcProfileRoster
{
public:
    static constexpr std::int32_t kListId = 4;
    static constexpr std::int32_t kNewId = 5;
    static constexpr std::int32_t kDeleteId = 6;
    static constexpr std::int32_t kSpareId = 7;
    static constexpr std::int32_t kChooseId = 8;
    // The longest profile name, in characters.
    static constexpr unsigned kMaxNameLength = 15;

    static constexpr const char* kNameWindow = "player_enter_name";
    static constexpr const char* kConfirmWindow = "player_confirm_delete";
    // The message shown instead of the name question while the list has no free row.
    static constexpr const char* kFullWindow = "players_full";

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShow() override;
    // Back to the main menu.
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;

    // Opens the message kFullWindow when the game has no room for another profile: true then,
    // and the caller asks for no name.
    static bool SayWhenFull(ZOR::ZCWindowManager& manager);
    // The edit box's answers: a name no profile has is accepted; OK creates the profile.
    static bool IsNameFree(void* self, const std::wstring& name);
    static void OnNameEntered(void* self, int ok, const std::wstring& name);
    // The delete question's answer: any non-zero answer deletes the selected profile.
    static void OnDeleteAnswered(void* self, int answer);

    ZOR::ZC_GUI_LISTBOX* GetList() const { return m_list; }
    // The list's row count; no limit without a list.
    std::size_t GetCapacity() const override;

private:
    void FillList();
    void SelectShown();
    void RefreshButtons();
    void Create(const std::wstring& name);
    void Delete();

    ZOR::ZC_GUI_LISTBOX* m_list = nullptr;
    ZOR::ZC_GUI_BUTTON5* m_new = nullptr;
    ZOR::ZC_GUI_BUTTON5* m_delete = nullptr;
    ZOR::ZC_GUI_BUTTON5* m_spare = nullptr;
};
