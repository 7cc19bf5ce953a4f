#pragma once

// Two small windows.
//
// SG_WINDOW_CONFIRM_EX is the standard yes/no dialog whose question names something: it keeps
// the text its message label was loaded with as a format, and shows that format with a name
// put in (the players screen asks "delete <name>?" through it). Answers and closing are the
// standard dialog's.
//
// gcWindow_Offerwall is the offer-wall pop-up: its buttons go to the advertising manager,
// which has no provider on this platform, so they only close the window. The game opens it
// (window name "offerwall") when an advertising provider asks, which none does.

#include "presentation/StandardDialogs.h"
#include "presentation/Window.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace ZOR
{
class ZC_GUI_BUTTON5;
}

class SG_WINDOW_CONFIRM_EX : public ZOR::ZCWindow_Confirm
{
public:
    // The longest message shown, in characters.
    static constexpr std::size_t kMaxMessageLength = 512;

    // Shows the message format with the name in place of its "%s" (or "%ls"). The format is
    // the message label's text the first time this is called; without a label nothing happens.
    void SetMessageName(const std::wstring& name);
    const std::wstring& GetMessageFormat() const { return m_format; }

    // The format with the first "%s"/"%ls" replaced by the name and "%%" by "%"; any other
    // directive stays as written, so a damaged text can never read a missing argument. Cut to
    // kMaxMessageLength characters.
    static std::wstring FillFormat(const std::wstring& format, const std::wstring& name);

private:
    std::wstring m_format;
    bool m_formatTaken = false;
};

class gcWindow_Offerwall : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kCloseId = 1;
    static constexpr std::int32_t kShowWallId = 2;
    static constexpr std::int32_t kTakeOfferId = 3;
    // The provider whose offer wall button 2 asks for.
    static constexpr int kWallProvider = 8;

    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnShowStart() override;
    void OnGuiClick(std::int32_t widgetId) override;

    // An offer waiting to be taken; a provider would report these.
    void AddPendingOffer(std::int32_t offerId) { m_pending.push_back(offerId); }
    const std::deque<std::int32_t>& GetPendingOffers() const { return m_pending; }
    bool IsWallAsked() const { return m_wallAsked != 0; }

private:
    void Close();

    std::uint8_t m_wallAsked = 0;
    std::deque<std::int32_t> m_pending;
};
