/*
 * Runs the title screen: a menu that leads to the other windows, and a greeting strip that draws
 * its own text. Play, options and shop need a player profile; without one the name question comes
 * first, and its result callback makes the profile before going on. Play leaves the title open
 * until the next window has been opened, whereas options and shop close the title group first, so
 * a failure after that point has to bring the title back.
 */
#include "app/WindowTitle.h"

#include "MenuText.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowPlayers.h"
#include "app/WindowOptions.h"
#include "app/WindowShop.h"
#include "core/Ads.h"
#include "core/Application.h"
#include "core/Input.h"
#include "core/Player.h"
#include "core/Vector.h"
#include "presentation/Font.h"
#include "presentation/FontManager.h"
#include "presentation/GuiBuilder.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <algorithm>
#include <cmath>

namespace
{

namespace names = title_windows;

void OnExitAnswer(void*, int answer)
{
    // Only the answer 1 ends the program; with another answer nothing changes. The context is
    // unused, which is why AskToExit passes null.
    if (answer == 1)
        ZOR::ZCApplication::GetInstance().SetRunning(false);
}

void AskToExit(ZOR::ZCWindowManager* manager)
{
    if (manager != nullptr)
        manager->OpenConfirm(names::kExitQuestion, nullptr, &OnExitAnswer);
}

// Takes an unused context so that it fits the close callbacks of the options and the shop;
// OnNameForScreen also calls it directly.
void BackToTitle(void*)
{
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->GoToTitle(false);
}

// The options and the shop each keep a stack of close callbacks, one run as each hide ends; a
// window of another class takes none.
void GiveBackToTitle(ZOR::ZCWindow& window)
{
    if (auto* options = dynamic_cast<SG_WINDOW_OPTIONS*>(&window))
        options->PushCloseCallback(nullptr, &BackToTitle);
    else if (auto* shop = dynamic_cast<SG_WINDOW_SHOP*>(&window))
        shop->AddCloseCallback(nullptr, &BackToTitle);
}

// The fallback serves only a missing attribute; one that is present is parsed whatever its text.
ZOR::ZS_COLOR ColorSetting(const pugi::xml_attribute& attribute, ZOR::ZS_COLOR fallback)
{
    return attribute ? ZOR::ZS_COLOR::FromHex(attribute.value()) : fallback;
}

} // namespace

// --- the greeting strip ---

void SG_WINDOW_TITLE_TOP::OnGuiClick(std::int32_t widgetId)
{
    if (widgetId == kExitId)
        AskToExit(GetManager());
}

void SG_WINDOW_TITLE_TOP::OnGuiLoaded(const pugi::xml_node&)
{
    // Without this widget there is no hover area: OnMouseMove returns early and the greeting keeps
    // its plain colour.
    ZOR::ZC_GUI_OBJECT* anchor = GetTree().FindById(kAnchorId);
    m_anchor = anchor != nullptr ? &anchor->GetTransform() : nullptr;
}

void SG_WINDOW_TITLE_TOP::OnSettingsLoaded(const pugi::xml_node& settings)
{
    // Each colour falls back to its present value, so the order matters: the current colour is set
    // after the text colour has been read.
    m_textColor = ColorSetting(settings.attribute("text_color"), m_textColor);
    m_highlightColor = ColorSetting(settings.attribute("text_color_highlight"), m_highlightColor);
    m_currentColor = m_textColor;
    m_bigFontName = settings.attribute("font_big").value();
    m_mediumFontName = settings.attribute("font_med").value();
    m_shiftX = ZOR::GuiInt(settings.attribute("shift_x").value());
    m_shiftY = ZOR::GuiInt(settings.attribute("shift_y").value());
}

void SG_WINDOW_TITLE_TOP::OnLoadResources()
{
    const ZOR::ZCFontManager* fonts = gcGlobals::Get().GetFontManager();
    m_bigFont = fonts != nullptr ? fonts->Find(m_bigFontName) : nullptr;
    m_mediumFont = fonts != nullptr ? fonts->Find(m_mediumFontName) : nullptr;
    m_changePlayerText = gcGlobals::Get().Localised("label_change_player");
    if (m_bigFont != nullptr && m_mediumFont != nullptr)
    {
        // Half the size of the change-player text in the medium font; OnMouseMove builds its hover
        // rectangle from it. If either font is missing, the former sizes stay.
        m_halfWidth = static_cast<float>(m_mediumFont->MeasureLine(m_changePlayerText)) * 0.5f;
        m_halfHeight = static_cast<float>(m_mediumFont->GetLineHeight()) * 0.5f;
    }
    Refresh();
}

// Caches the format and the name that Draw uses each frame. A change of player shows in the
// greeting only after this has run again.
void SG_WINDOW_TITLE_TOP::Refresh()
{
    if (const gPlayer_Solitaire* player = gcGlobals::Get().GetCurrentPlayer())
    {
        m_greetingFormat = gcGlobals::Get().Localised("label_hello_player_with_name");
        m_playerName = player->GetName();
    }
    else
    {
        m_greetingFormat = gcGlobals::Get().Localised("label_hello_player");
        m_playerName.clear();
    }
}

std::wstring SG_WINDOW_TITLE_TOP::GetGreeting() const
{
    return menu_text::FillOne(m_greetingFormat, m_playerName);
}

// The big font is the font manager's, shared with every other text drawn in it: its colour,
// anchor and parent are put back after the greeting. The greeting fades with the window's
// widgets, whose alpha a fade effect moves.
void SG_WINDOW_TITLE_TOP::Draw()
{
    ZCWindow::Draw();
    if (m_bigFont == nullptr)
        return;
    // What is changed on the shared font below is saved first. The early return above comes before
    // any change, so it has nothing to restore.
    const std::uint32_t colour = m_bigFont->GetColor();
    const int hotSpot = m_bigFont->GetHotSpot();
    const ZOR::ZS_TRANSFORM* parent = m_bigFont->GetTransform().parent;
    // The drawing position is taken from the window's own transform, so a parent left on the font
    // by another user would shift the text a second time.
    m_bigFont->SetParentTransform(nullptr);
    ZOR::ZS_COLOR shown = m_currentColor;
    // Clamping keeps the scaled value within a byte. A colour alpha of 255 under a widget alpha of
    // 0.5 gives 127.5, rounded to 128; a widget alpha above 1 would otherwise overflow the cast.
    const float alpha = std::clamp(GetTree().GetRoot().GetAlpha(), 0.0f, 1.0f);
    shown.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(shown.a) * alpha));
    m_bigFont->SetColor(shown.ToARGB());
    m_bigFont->SetHotSpot(ZOR::HS_MID);
    const ZOR::ZS_VECTOR3f at = GetWindowTransform().position;
    m_bigFont->DrawString(at.x + static_cast<float>(m_shiftX), at.y + static_cast<float>(m_shiftY), GetGreeting());
    m_bigFont->SetParentTransform(parent);
    m_bigFont->SetHotSpot(hotSpot);
    m_bigFont->SetColor(colour);
}

// Changes only the colour of the next Draw. The answer is empty whether or not the cursor is
// inside, and the base class's answer is dropped.
ZOR::ZS_WINDOW_ANSWER SG_WINDOW_TITLE_TOP::OnMouseMove()
{
    ZCWindow::OnMouseMove();
    if (m_bigFont == nullptr || m_anchor == nullptr || ZOR::gInput == nullptr)
        return {};
    const ZOR::ZS_VECTOR3f anchor = m_anchor->GetWorld().position;
    const float x = anchor.x;
    // The rectangle is centred on the anchor across and moved down by the big font's line height.
    // With the anchor at (400, 300), half sizes of 80 and 10 and a line height of 30, y is 307 and
    // the area runs from 320 to 480 across and from 327 to 347 down.
    const float y = anchor.y + 0.7f * m_halfHeight;
    const float h = static_cast<float>(m_bigFont->GetLineHeight());
    const bool inside = ZOR::PointInRect(ZOR::gInput->GetCursor(), static_cast<int>(x - m_halfWidth),
                                         static_cast<int>(y - m_halfHeight + h), static_cast<int>(x + m_halfWidth),
                                         static_cast<int>(y + m_halfHeight + h));
    m_currentColor = inside ? m_highlightColor : m_textColor;
    return {};
}

void SG_WINDOW_TITLE_TOP::OnDeactivate()
{
    // A highlight left on would stay until the next mouse move that reaches this window.
    m_currentColor = m_textColor;
}

// --- the title ---

void SG_WINDOW_TITLE::OnShowStart()
{
    if (ZOR::ZCWindowManager* manager = GetManager())
    {
        manager->OpenWindow(names::kTop);
        manager->OpenWindow(names::kLogo);
    }
}

// Tied to the hide and not to a button, so the strip and the logo also go when GoTo closes the
// title by its name alone.
void SG_WINDOW_TITLE::OnHide()
{
    if (ZOR::ZCWindowManager* manager = GetManager())
    {
        manager->CloseWindow(names::kTop);
        manager->CloseWindow(names::kLogo);
    }
}

void SG_WINDOW_TITLE::CloseGroup()
{
    // The title's own hide closes its two companions.
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
}

void SG_WINDOW_TITLE::OnGuiClick(std::int32_t widgetId)
{
    ZOR::ZCWindowManager* manager = GetManager();
    if (manager == nullptr)
        return;
    // Read afresh on each click, since a profile can be made or changed while the title is away.
    const bool hasProfile = gcGlobals::Get().GetCurrentPlayer() != nullptr;
    switch (widgetId)
    {
    case kPlayId:
        // The title stays open during the question here, so a cancelled name needs no way back.
        if (hasProfile)
            GoTo(Goal::kPlay);
        else
            AskName(Goal::kPlay);
        break;
    case kOptionsId:
    case kShopId: {
        const Goal goal = widgetId == kOptionsId ? Goal::kOptions : Goal::kShop;
        // Checked before the group closes: a missing screen or question would leave the
        // player in front of an empty table.
        if (manager->FindWindow(ScreenName(goal)) == nullptr || (!hasProfile && FindNameBox() == nullptr))
            break;
        // With no room for a profile the title stays: the message asks for no name.
        if (!hasProfile && SG_WINDOW_PLAYERS::SayWhenFull(*manager))
            break;
        // GoTo does not close the title for these two goals, so it has to happen here, before
        // either branch.
        CloseGroup();
        if (hasProfile)
            GoTo(goal);
        else
            AskName(goal);
        break;
    }
    case kExitId:
        AskToExit(manager);
        break;
    case kTrophiesId:
        LeaveFor(names::kTrophy);
        break;
    case kHelpId:
        // The options screen gives the help window a callback that reopens the options; from
        // here the help closes back onto the title, which stays open behind it.
        if (ZOR::ZCWindow* help = manager->FindWindow(names::kHelp))
        {
            help->SetCallback(ZOR::ZCWindow::kHidden, nullptr, nullptr);
            manager->OpenWindow(names::kHelp);
        }
        break;
    case kPlayersId:
        LeaveFor(names::kPlayers);
        break;
    case kOfferwallId:
        ZOR::ZCAdManager::Instance().ShowOfferwall(kOfferwallProvider);
        break;
    default:
        break;
    }
}

void SG_WINDOW_TITLE::LeaveFor(const char* name)
{
    ZOR::ZCWindowManager* manager = GetManager();
    // The target is checked before the title closes, so a missing window makes the click do
    // nothing instead of leaving no screen.
    if (manager == nullptr || manager->FindWindow(name) == nullptr)
        return;
    CloseGroup();
    manager->OpenWindow(name);
}

const char* SG_WINDOW_TITLE::ScreenName(Goal goal)
{
    switch (goal)
    {
    case Goal::kOptions:
        return names::kOptions;
    case Goal::kShop:
        return names::kShop;
    // Play shares the final return, which also covers a value outside the enumeration.
    case Goal::kPlay:
        break;
    }
    return names::kModeSelect;
}

// Null also means that a window of that name exists but is not an edit box.
ZOR::ZCWindow_Editbox* SG_WINDOW_TITLE::FindNameBox() const
{
    ZOR::ZCWindowManager* manager = GetManager();
    return manager != nullptr ? dynamic_cast<ZOR::ZCWindow_Editbox*>(manager->FindWindow(names::kEnterName))
                              : nullptr;
}

void SG_WINDOW_TITLE::GoTo(Goal goal)
{
    ZOR::ZCWindowManager* manager = GetManager();
    ZOR::ZCWindow* screen = manager != nullptr ? manager->FindWindow(ScreenName(goal)) : nullptr;
    if (screen == nullptr)
        return;
    if (goal == Goal::kPlay)
    {
        // The next screen is opened before the title closes. No way back is registered here,
        // unlike for the options and the shop.
        manager->OpenWindow(screen->GetName());
        manager->CloseWindow(GetName());
        return;
    }
    // The callback has to be in place before the window opens. Each hide uses one up, so one is
    // added on every visit.
    GiveBackToTitle(*screen);
    manager->OpenWindow(screen->GetName());
}

void SG_WINDOW_TITLE::AskName(Goal goal)
{
    ZOR::ZCWindow_Editbox* box = FindNameBox();
    // A box that was found proves there is a manager, so the order of the two tests is what allows
    // the dereference. For options and shop both conditions were already tested before the group
    // closed.
    if (box == nullptr || SG_WINDOW_PLAYERS::SayWhenFull(*GetManager()))
        return;
    box->SetValidateCallback(this, &SG_WINDOW_PLAYERS::IsNameFree);
    // The result call carries the context, the answer and the name but not the goal, so each goal
    // has its own static function to remember it.
    switch (goal)
    {
    case Goal::kPlay:
        box->SetResultCallback(this, &SG_WINDOW_TITLE::OnNameForPlay);
        break;
    case Goal::kOptions:
        box->SetResultCallback(this, &SG_WINDOW_TITLE::OnNameForOptions);
        break;
    case Goal::kShop:
        box->SetResultCallback(this, &SG_WINDOW_TITLE::OnNameForShop);
        break;
    }
    GetManager()->OpenWindow(box->GetName());
}

// True only when a new player exists, is selected and has been saved. On false nothing was
// selected, and callers must not go on to a screen that expects a profile.
bool SG_WINDOW_TITLE::MakeProfile(const std::wstring& name)
{
    gcGame* game = gcGlobals::Get().GetGame();
    if (game == nullptr)
        return false;
    gPlayer_Solitaire* player = game->CreatePlayer(name);
    if (player == nullptr)
        return false;
    // Selection comes before saving, so the save is made with the new player as the current one.
    game->SelectPlayer(player);
    game->SaveAll();
    return true;
}

void SG_WINDOW_TITLE::OnNameForPlay(void* self, int ok, const std::wstring& name)
{
    // Cancelled or refused: the title is still open, so nothing changes.
    if (ok == 1 && MakeProfile(name))
        static_cast<SG_WINDOW_TITLE*>(self)->GoTo(Goal::kPlay);
}

void SG_WINDOW_TITLE::OnNameForOptions(void* self, int ok, const std::wstring& name)
{
    // Static entry point: the context is the title window given in AskName, so that window must
    // outlive the question.
    static_cast<SG_WINDOW_TITLE*>(self)->OnNameForScreen(Goal::kOptions, ok, name);
}

void SG_WINDOW_TITLE::OnNameForShop(void* self, int ok, const std::wstring& name)
{
    static_cast<SG_WINDOW_TITLE*>(self)->OnNameForScreen(Goal::kShop, ok, name);
}

// The title group was closed before the question, so a cancelled question, or a name that
// could not become a profile, goes back to the title instead of leaving an empty screen.
void SG_WINDOW_TITLE::OnNameForScreen(Goal goal, int ok, const std::wstring& name)
{
    // The answer is tested first, so a cancelled question never creates a player.
    if (ok == 1 && MakeProfile(name))
    {
        GoTo(goal);
        return;
    }
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(names::kEnterName);
    BackToTitle(nullptr);
}
