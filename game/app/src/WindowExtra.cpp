/*
 * Puts a name into a confirm window's message and runs a window that hands out queued offers. The
 * message is always rebuilt from the label's first text, while the offer queue decides whether the
 * take button is enabled when the window starts to show. Each accepted button press ends by
 * closing the window through its manager.
 */
#include "app/WindowExtra.h"

#include "app/TextFill.h"
#include "core/Ads.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiLabel.h"
#include "presentation/WindowManager.h"

#include <memory>

std::wstring SG_WINDOW_CONFIRM_EX::FillFormat(const std::wstring& format, const std::wstring& name)
{
    std::wstring text = FillFirstConversion(
        format, [](const gTextConversion& c) { return c.letter == L's'; },
        [&name](const gTextConversion&) { return name; });
    // The cut comes after filling, so it limits the whole message and not just the name.
    if (text.size() > kMaxMessageLength)
        text.resize(kMaxMessageLength);
    return text;
}

void SG_WINDOW_CONFIRM_EX::SetMessageName(const std::wstring& name)
{
    ZOR::ZC_GUI_WLABEL* label = GetMessageLabel();
    if (label == nullptr)
        return;
    // SetText below overwrites the conversion, so the original text is saved once; a second name
    // would otherwise find nothing to fill.
    if (!m_formatTaken)
    {
        m_format = label->GetText();
        m_formatTaken = true;
    }
    label->SetText(FillFormat(m_format, name));
}

void gcWindow_Offerwall::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName,
                               []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_Offerwall>(); });
}

void gcWindow_Offerwall::OnShowStart()
{
    if (m_pending.empty())
        ZOR::DisableGuiButton(GetTree(), kTakeOfferId);
    else
        ZOR::EnableGuiButton(GetTree(), kTakeOfferId);
}

void gcWindow_Offerwall::OnGuiClick(std::int32_t widgetId)
{
    switch (widgetId)
    {
    case kCloseId:
        break;
    case kShowWallId:
        m_wallAsked = m_wallAsked != 0 ? 0 : 1;
        ZOR::ZCAdManager::Instance().ShowOfferwall(kWallProvider);
        break;
    case kTakeOfferId:
        if (m_pending.empty())
            return;
        // The front offer is passed on before it is popped, and one press takes one offer.
        ZOR::ZCAdManager::Instance().CallSlot7(m_pending.front(), std::string());
        m_pending.pop_front();
        break;
    default:
        return;
    }
    Close();
}

void gcWindow_Offerwall::Close()
{
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
}
