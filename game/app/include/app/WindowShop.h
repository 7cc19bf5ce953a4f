#pragma once

// The shop screen: pages of shop items, each with its title, description, price, picture and
// a buy button whose look tells whether the player's money is enough. A click on an item sends
// "buy_fail " and the item's type to the game controller, which does the buying and the saving,
// or opens "money_not_enough" when the money is short (the button takes presses in both looks);
// the window follows the money through EVENT_PLAYER_VALUE_CHANGED. While a level is being played
// the shop pauses it. Screens that open the shop may push callbacks to run when it next closes.
//
// The window owns its pages (through its animator list) and page dots; the pages own their
// items. Each item binds to the catalogue item of its type at the player's current count on
// every refresh (each show, each click, each money change while open), so an upgrade with
// levels offers the next level, and a type the catalogue no longer offers shows the layout's
// own texts with an unclickable button. Main thread only.

#include "app/CloseCallbacks.h"
#include "app/WindowPaged.h"
#include "core/EventHub.h"
#include "presentation/Pages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{
class ZCStoreItem;
class ZC_GUI_BUTTON5;
class ZC_GUI_IMAGE;
class ZC_GUI_WLABEL;
class gPlist;
} // namespace ZOR

// One item of the shop's pages. Widgets of its layout by id: 1 the buy button, 2 the title
// (string-table text of the type), 3 the description, 4 the price, 5 the picture, 6 shown only
// while no catalogue item matches, 7 how many of the type the player has (the label's layout
// text is the format, with one "%d"). The item element's "type" names the catalogue item; an
// optional "text_width" breaks the description into lines that wide.
class gPages_Shop_Item : public ZOR::ZCPagesItem
{
public:
    static constexpr std::int32_t kBuyId = 1;
    static constexpr std::int32_t kTitleId = 2;
    static constexpr std::int32_t kDescriptionId = 3;
    static constexpr std::int32_t kPriceId = 4;
    static constexpr std::int32_t kPictureId = 5;
    static constexpr std::int32_t kUnavailableId = 6;
    static constexpr std::int32_t kOwnedId = 7;

    gPages_Shop_Item(const pugi::xml_node& element, std::int32_t index);
    ~gPages_Shop_Item() override;

    void LoadResources() override;
    void ReleaseResources() override;
    // kAnswerTaken only when a widget of the item reports a click.
    int OnMouseUp(std::int32_t button) override;
    // kAnswerTaken when a widget of the item takes the press.
    int OnMouseDown(std::int32_t button) override;
    // Binds to the catalogue again and shows the result.
    void Refresh() override;

    const std::string& GetItemType() const { return m_type; }
    const std::wstring& GetDescription() const { return m_description; }
    const std::string& GetPicture() const { return m_picture; }
    std::int32_t GetPrice() const { return m_price; }
    const std::string& GetPriceText() const { return m_priceText; }
    // Null while no catalogue item matches.
    const ZOR::ZCStoreItem* GetStoreItem() const { return m_storeItem; }

private:
    void Bind();
    void ShowWidgets();

    std::string m_type;
    std::wstring m_defaultDescription;
    std::string m_defaultPicture;
    std::wstring m_description;
    std::string m_picture;
    std::int32_t m_price = 0;
    std::string m_priceText;
    const ZOR::ZCStoreItem* m_storeItem = nullptr;
    bool m_resourcesLoaded = false;
    std::wstring m_ownedFormat;
    std::int32_t m_textWidth = 0;
};

// Widgets of the window by id: 1 close, 2 the money label, 4 opens "offerwall", 6 previous
// page, 7 next page. Layout: a "gPages" child of the window element holds the items.
class SG_WINDOW_SHOP : public gcWindow_Paged, public ZOR::gListener
{
public:
    static constexpr std::int32_t kCloseId = 1;
    static constexpr std::int32_t kMoneyId = 2;
    static constexpr std::int32_t kOfferwallId = 4;
    static constexpr std::int32_t kPrevId = 6;
    static constexpr std::int32_t kNextId = 7;

    SG_WINDOW_SHOP();
    ~SG_WINDOW_SHOP() override;

    void OnShowStart() override;
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;

    // ZIPagesDelegate
    std::unique_ptr<ZOR::ZCPagesItem> CreatePagesItem(const pugi::xml_node& element, std::int32_t index) override;
    void OnPagesItemClick(ZOR::ZCPagesItem& item) override;

    // Each hide calls and removes the newest callback pushed; the context is observed.
    void AddCloseCallback(void* context, gcCloseCallbacks::Callback::Function function);

private:
    void OnPlayerValueChanged(const char* key, ZOR::gPlist* dictionary);
    void UpdateMoney();

    gcCloseCallbacks m_closeCallbacks;
};
