// The shop, purchase, trophy and trophy notice layouts as shipped: read from the staged
// resources through the game's window factory into the game's window manager, localised by the
// shipped string table, with their pictures loaded by the renderer (on a recording device).

#include "game/app/ShippedGameFixture.h"

#include "app/Globals.h"
#include "app/WindowFactory.h"
#include "app/WindowShop.h"
#include "app/WindowTrophy.h"
#include "core/ResourceRepository.h"
#include "core/StoreItem.h"
#include "core/StringTable.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/PageDots.h"
#include "presentation/Quad.h"
#include "presentation/StandardDialogs.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

namespace
{

class ShippedShopTrophyLayoutsTest : public shippedtest::ShippedLayoutsFixture
{
protected:
    ShippedShopTrophyLayoutsTest() : ShippedLayoutsFixture("zor_shop_trophy_layouts_user_") {}

    // Each label with a text shows a text of the string table (not its key) in its loaded
    // font, each button and picture found its texture.
    void ExpectTreeDrawable(ZOR::ZC_GUI_OBJECT& root, const std::string& where)
    {
        Walk(root, [&](ZOR::ZC_GUI_OBJECT& widget) {
            SCOPED_TRACE(where + " widget " + std::to_string(widget.GetId()));
            ExpectLocalisedAndDrawable(widget);
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget)) {
                EXPECT_TRUE(label->IsLoaded());
            }
        });
    }

    // The widget of the id and kind exists.
    template <class Widget> static bool Has(ZOR::ZCGuiTree* tree, std::int32_t id)
    {
        return tree != nullptr && dynamic_cast<Widget*>(tree->FindById(id)) != nullptr;
    }
};

TEST_F(ShippedShopTrophyLayoutsTest, TheWindowListNamesEachLayoutAndEachLoadsAsItsClass)
{
    std::set<std::string> listed;
    ASSERT_NO_FATAL_FAILURE(ReadWindowList(listed));

    const struct {
        const char* name;
        const std::type_info& type;
    } cases[] = {
        {"shop", typeid(SG_WINDOW_SHOP)},
        {"money_not_enough", typeid(ZOR::ZCWindow_Confirm)},
        {"purchase_success", typeid(ZOR::ZCWindow_Confirm)},
        {"trophy", typeid(gcWindow_Trophy)},
        {"trophy_get", typeid(gcWindow_TrophyGet)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZOR::ZCWindow* window = LoadListed(Windows(), listed, c.name, c.type);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsModal());
        window->LoadResources();
        ExpectTreeDrawable(window->GetTree().GetRoot(), c.name);
    }
}

TEST_F(ShippedShopTrophyLayoutsTest, TheShopOffersEachCounterWithEveryItemWidgetOnOnePage)
{
    auto* shop = dynamic_cast<SG_WINDOW_SHOP*>(Windows().LoadWindow("data/share/main/windows shop.xml"));
    ASSERT_NE(shop, nullptr);
    shop->LoadResources();
    for (const std::int32_t id : {SG_WINDOW_SHOP::kCloseId, SG_WINDOW_SHOP::kPrevId, SG_WINDOW_SHOP::kNextId})
        EXPECT_TRUE(Has<ZOR::ZC_GUI_BUTTON5>(&shop->GetTree(), id)) << id;
    // No offer-wall service exists here, so the shop offers no way to one.
    EXPECT_EQ(shop->GetTree().FindById(SG_WINDOW_SHOP::kOfferwallId), nullptr);
    EXPECT_TRUE(Has<ZOR::ZC_GUI_WLABEL>(&shop->GetTree(), SG_WINDOW_SHOP::kMoneyId));
    ASSERT_NE(shop->GetPageDots(), nullptr);

    ZOR::ZCPages* pages = shop->GetPages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetPageCount(), 1);
    std::vector<std::string> types;
    for (const auto& item : pages->GetItems()) {
        const auto& shopItem = dynamic_cast<const gPages_Shop_Item&>(*item);
        types.push_back(shopItem.GetItemType());
        ZOR::ZCGuiTree* tree = item->GetTree();
        EXPECT_TRUE(Has<ZOR::ZC_GUI_BUTTON5>(tree, gPages_Shop_Item::kBuyId));
        for (const std::int32_t id : {gPages_Shop_Item::kTitleId, gPages_Shop_Item::kDescriptionId,
                                      gPages_Shop_Item::kPriceId, gPages_Shop_Item::kOwnedId})
            EXPECT_TRUE(Has<ZOR::ZC_GUI_WLABEL>(tree, id)) << id;
        for (const std::int32_t id : {gPages_Shop_Item::kPictureId, gPages_Shop_Item::kUnavailableId})
            EXPECT_TRUE(Has<ZOR::ZC_GUI_IMAGE>(tree, id)) << id;
        ExpectTreeDrawable(tree->GetRoot(), shopItem.GetItemType());
        // The layout's own description stands in while nothing is on offer: a text, not a key.
        EXPECT_FALSE(shopItem.GetDescription().empty());
    }
    EXPECT_EQ(types, (std::vector<std::string>{"player_joker_amount", "player_shuffle_amount", "player_undo_amount",
                                               "player_slots_amount"}));
    // Each article of the catalogue ships its picture and has its item in the shop.
    pugi::xml_document* file = repository->AcquireXml("data/share/main/other shop_items.xml");
    ASSERT_NE(file, nullptr);
    ZOR::ZCStoreCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load(file->document_element()));
    repository->ReleaseObject(file);
    std::function<void(const ZOR::ZCStoreItem&)> check = [&](const ZOR::ZCStoreItem& article) {
        SCOPED_TRACE(article.GetName());
        EXPECT_NE(std::find(types.begin(), types.end(), article.GetName()), types.end());
        EXPECT_NE(repository->FindEntry(article.GetImage()), nullptr) << article.GetImage();
        for (const auto& level : article.GetChildren())
            check(*level);
    };
    for (const auto& article : catalogue.GetItems())
        check(*article);

    // The items fit the panel (900 x 650, centred) above the bottom row of buttons.
    EXPECT_LE(pages->GetBlockWidth(), 860);
    EXPECT_LE(pages->GetBlockHeight(), 420);
}

TEST_F(ShippedShopTrophyLayoutsTest, TheTrophyScreenListsEachTrophyOnceWithItsWidgets)
{
    auto* screen = dynamic_cast<gcWindow_Trophy*>(Windows().LoadWindow("data/share/main/windows trophy.xml"));
    ASSERT_NE(screen, nullptr);
    screen->LoadResources();
    for (const std::int32_t id : {gcWindow_Trophy::kPrevId, gcWindow_Trophy::kNextId, gcWindow_Trophy::kCloseId})
        EXPECT_TRUE(Has<ZOR::ZC_GUI_BUTTON5>(&screen->GetTree(), id)) << id;
    ASSERT_NE(screen->GetPageDots(), nullptr);
    ZOR::ZCPages* pages = screen->GetPages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(screen->GetPageDots()->GetCount()), pages->GetPageCount());

    std::set<std::string> names;
    for (const auto& item : pages->GetItems()) {
        const auto& trophy = dynamic_cast<const gcPagesItem_Trophy&>(*item);
        EXPECT_TRUE(names.insert(trophy.GetTrophyName()).second) << trophy.GetTrophyName();
        ZOR::ZCGuiTree* tree = item->GetTree();
        EXPECT_TRUE(Has<ZOR::ZC_GUI_IMAGE>(tree, gcPagesItem_Trophy::kPictureId));
        for (const std::int32_t id : {gcPagesItem_Trophy::kNameId, gcPagesItem_Trophy::kDescriptionId,
                                      gcPagesItem_Trophy::kPointsId})
            EXPECT_TRUE(Has<ZOR::ZC_GUI_WLABEL>(tree, id)) << id;
        ExpectTreeDrawable(tree->GetRoot(), trophy.GetTrophyName());
        // Every trophy has its name in the string table and its own opened medal.
        const ZOR::ZCStringTable& strings = *gcGlobals::Get().GetStringTable();
        EXPECT_NE(std::string(strings.Find(trophy.GetTrophyName().c_str())), trophy.GetTrophyName());
        EXPECT_NE(repository->FindEntry(trophy.GetTrophyName() + ".png"), nullptr) << trophy.GetTrophyName();
    }
    EXPECT_EQ(names.size(), 28u);

    // The list and the trophies file name the same trophies, and each trophy's pictures ship.
    pugi::xml_document* file = repository->AcquireXml(gcGlobals::Get().GetConfig().GetString("trophies"));
    ASSERT_NE(file, nullptr);
    ZOR::ZCTrophyList trophies;
    ASSERT_TRUE(trophies.LoadXml(file->document_element()));
    repository->ReleaseObject(file);
    std::set<std::string> inFile;
    for (const auto& trophy : trophies.GetTrophies()) {
        SCOPED_TRACE(trophy->name);
        inFile.insert(trophy->name);
        for (const ZOR::G_SPRITE* picture : {&trophy->GetOpenImage(), &trophy->GetClosedImage()}) {
            EXPECT_FALSE(picture->GetTextureName().empty());
            EXPECT_NE(picture->texture, renderer->GetDefaultTexture()) << picture->GetTextureName();
        }
    }
    EXPECT_EQ(inFile, names);
    EXPECT_LE(pages->GetBlockWidth(), 860);
    EXPECT_LE(pages->GetBlockHeight(), 480);
}

TEST_F(ShippedShopTrophyLayoutsTest, TheTrophyNoticeHasItsPictureTextsAndButton)
{
    auto* notice =
        dynamic_cast<gcWindow_TrophyGet*>(Windows().LoadWindow("data/share/main/windows trophy_get.xml"));
    ASSERT_NE(notice, nullptr);
    ZOR::ZCGuiTree* tree = &notice->GetTree();
    EXPECT_TRUE(Has<ZOR::ZC_GUI_IMAGE>(tree, gcWindow_TrophyGet::kPictureId));
    EXPECT_TRUE(Has<ZOR::ZC_GUI_BUTTON5>(tree, gcWindow_TrophyGet::kDismissId));
    for (const std::int32_t id : {gcWindow_TrophyGet::kNameId, gcWindow_TrophyGet::kDescriptionId,
                                  gcWindow_TrophyGet::kPointsId})
        EXPECT_TRUE(Has<ZOR::ZC_GUI_WLABEL>(tree, id)) << id;
    // The points format keeps its one number.
    const auto* points = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(tree->FindById(gcWindow_TrophyGet::kPointsId));
    ASSERT_NE(points, nullptr);
    EXPECT_NE(points->GetText().find(L"%d"), std::wstring::npos);
}

} // namespace
