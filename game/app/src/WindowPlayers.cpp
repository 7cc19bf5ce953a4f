/*
 * Runs the window where player profiles are created, deleted and chosen. The list box only mirrors
 * the names in the player list, so after a change the rows are filled again, then one is selected,
 * then the buttons are updated; the order matters because filling clears the rows and the buttons
 * depend on both selection and row count. Creating and deleting first ask through a dialog, and
 * the work is done in that dialog's callback, which receives this window as its context.
 */
#include "app/WindowPlayers.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowExtra.h"
#include "core/Player.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiListBox.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <limits>

namespace
{

void SetButton(ZOR::ZC_GUI_BUTTON5* button, bool enabled)
{
    // A button missing from the layout is null and is passed over.
    if (button == nullptr)
        return;
    if (enabled)
        button->Enable();
    else
        button->Disable();
}

} // namespace

void SG_WINDOW_PLAYERS::OnGuiLoaded(const pugi::xml_node&)
{
    ZOR::ZCGuiTree& tree = GetTree();
    // An id that is absent or belongs to another kind of widget gives null, which the later
    // methods check for.
    m_list = dynamic_cast<ZOR::ZC_GUI_LISTBOX*>(tree.FindById(kListId));
    m_new = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree.FindById(kNewId));
    m_delete = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree.FindById(kDeleteId));
    m_spare = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree.FindById(kSpareId));
}

void SG_WINDOW_PLAYERS::FillList()
{
    if (m_list == nullptr)
        return;
    m_list->Clear();
    if (const ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList())
    {
        for (const std::wstring& name : players->GetPlayerNames())
            m_list->AddItem(name);
    }
}

// The current profile's row, or the first row when no profile is current.
void SG_WINDOW_PLAYERS::SelectShown()
{
    if (m_list == nullptr || m_list->GetRows().empty())
        return;
    if (const gPlayer_Solitaire* current = gcGlobals::Get().GetCurrentPlayer())
        m_list->SelectItem(current->GetName());
    else
        m_list->SelectItem(m_list->GetItem(0));
}

void SG_WINDOW_PLAYERS::RefreshButtons()
{
    if (m_list == nullptr)
        return;
    // Delete needs a selected row, and new needs a free one: with a maximum of 6 rows it is
    // enabled at 5 and disabled at 6.
    SetButton(m_delete, m_list->GetSelectedText() != nullptr);
    SetButton(m_new, m_list->GetRows().size() < m_list->GetMaxRows());
}

void SG_WINDOW_PLAYERS::OnShow()
{
    FillList();
    SelectShown();
    RefreshButtons();
}

void SG_WINDOW_PLAYERS::OnHidden()
{
    // This follows from the hiding itself, so the title comes back whichever way the window was
    // closed.
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->GoToTitle(false);
}

void SG_WINDOW_PLAYERS::OnGuiClick(std::int32_t widgetId)
{
    if (m_list == nullptr)
        return;
    ZOR::ZCWindowManager* manager = GetManager();
    switch (widgetId)
    {
    case kNewId:
        // Room is checked before asking for a name, so nobody types one that cannot be used.
        if (manager == nullptr || SayWhenFull(*manager))
            return;
        if (auto* box = dynamic_cast<ZOR::ZCWindow_Editbox*>(manager->FindWindow(kNameWindow)))
        {
            // The limit and both callbacks are set before the dialog opens, so they already hold
            // for the first key typed.
            box->SetMaxLength(kMaxNameLength);
            box->SetValidateCallback(this, &SG_WINDOW_PLAYERS::IsNameFree);
            box->SetResultCallback(this, &SG_WINDOW_PLAYERS::OnNameEntered);
            manager->OpenWindow(kNameWindow);
        }
        return;
    case kDeleteId:
    {
        // This only asks the question; the profile is removed in Delete once the answer is yes.
        const std::wstring* selected = m_list->GetSelectedText();
        if (selected == nullptr || manager == nullptr)
            return;
        const std::wstring name = *selected;
        ZOR::ZCWindow_Confirm* confirm = manager->OpenConfirm(kConfirmWindow, this, &SG_WINDOW_PLAYERS::OnDeleteAnswered);
        if (auto* extended = dynamic_cast<SG_WINDOW_CONFIRM_EX*>(confirm))
            extended->SetMessageName(name);
        return;
    }
    case kChooseId:
    {
        // With no row selected this stays null, and the game is then told to select no player, as
        // Delete does on purpose.
        gPlayer_Solitaire* chosen = nullptr;
        const std::wstring* selected = m_list->GetSelectedText();
        if (const ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList(); players != nullptr && selected)
            chosen = dynamic_cast<gPlayer_Solitaire*>(players->FindPlayer(*selected));
        if (manager != nullptr)
            manager->CloseWindow(GetName());
        if (gcGame* game = gcGlobals::Get().GetGame())
            game->SelectPlayer(chosen);
        return;
    }
    default:
        return;
    }
}

std::size_t SG_WINDOW_PLAYERS::GetCapacity() const
{
    // Without a list box there is no limit, expressed as the largest possible count.
    return m_list != nullptr ? m_list->GetMaxRows() : std::numeric_limits<std::size_t>::max();
}

// True means that there is no room and the notice has been opened, so the caller should stop.
// Without a game it answers false.
bool SG_WINDOW_PLAYERS::SayWhenFull(ZOR::ZCWindowManager& manager)
{
    const gcGame* game = gcGlobals::Get().GetGame();
    if (game == nullptr || game->HasRoomForPlayer())
        return false;
    manager.OpenWindow(kFullWindow);
    return true;
}

bool SG_WINDOW_PLAYERS::IsNameFree(void*, const std::wstring& name)
{
    const ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    // With no player list there is nothing to clash with, so the name counts as free.
    return players == nullptr || players->FindPlayer(name) == nullptr;
}

void SG_WINDOW_PLAYERS::OnNameEntered(void* self, int ok, const std::wstring& name)
{
    if (ok != 0)
        static_cast<SG_WINDOW_PLAYERS*>(self)->Create(name);
}

void SG_WINDOW_PLAYERS::OnDeleteAnswered(void* self, int answer)
{
    if (answer != 0)
        static_cast<SG_WINDOW_PLAYERS*>(self)->Delete();
}

void SG_WINDOW_PLAYERS::Create(const std::wstring& name)
{
    gcGame* game = gcGlobals::Get().GetGame();
    if (game == nullptr)
        return;
    if (game->CreatePlayer(name) == nullptr)
    {
        // Creation can fail for other reasons than a full list; SayWhenFull shows its notice only
        // when there really is no room.
        if (ZOR::ZCWindowManager* manager = GetManager())
            SayWhenFull(*manager);
        return;
    }
    FillList();
    if (m_list != nullptr)
        m_list->SelectItem(name);
    RefreshButtons();
    game->SaveAll();
}

void SG_WINDOW_PLAYERS::Delete()
{
    if (m_list == nullptr)
        return;
    const std::wstring* selected = m_list->GetSelectedText();
    ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    if (selected == nullptr || players == nullptr)
        return;
    // A copy is needed because the selected text belongs to the list box, whose rows FillList
    // clears, and the name is used throughout.
    const std::wstring name = *selected;
    gcGlobals& globals = gcGlobals::Get();
    if (gPlayer_Solitaire* current = globals.GetCurrentPlayer(); current != nullptr && current->GetName() == name)
    {
        // Through the controller when there is one: besides the current profile it unbinds the
        // profile from the tutorial and the value displays and gives back its card faces, none
        // of which may keep the profile that is about to be deleted.
        if (gcGame* game = globals.GetGame())
        {
            game->SelectPlayer(nullptr);
        }
        else
        {
            // Without a controller the profile is released by hand: its card faces and callback go
            // first, while it is still at hand as the current one.
            current->ReleaseCardFaces();
            current->SetPropertyCallback(nullptr, nullptr);
            globals.SetCurrentPlayer(nullptr);
        }
    }
    // If the player list does not remove the name, the rows stay as they are and nothing is saved.
    if (!players->RemovePlayer(name))
        return;
    FillList();
    // When the current profile was the one deleted, none is current any more and the first
    // remaining row is selected.
    SelectShown();
    RefreshButtons();
    if (gcGame* game = globals.GetGame())
        game->SaveAll();
}
