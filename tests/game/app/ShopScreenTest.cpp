// The shop screen loaded through the game's window manager from a small layout: its items
// bound to the controller's catalogue, the money label, the page buttons and dots, and the
// close callbacks of the screens that open it.

#include "ShopTrophyTestSupport.h"

#include "app/WindowShop.h"
#include "core/EventHub.h"
#include "core/StoreItem.h"
#include "presentation/PageDots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using apptest::LabelText;
using shoptrophytest::Button;
using shoptrophytest::Image;
using shoptrophytest::Label;

// Keys the tests look up, each with the text it must turn into. "layout_desc" stands for the
// description written in the item layout itself, so "Sold out" on screen means no offer replaced
// it. "owned_format" takes the owned count through %d: 3 gives "have 3".
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"player_joker_amount", "Jokers"}, {"player_slots_amount", "Slots"},  {"joker_note", "A wild card"},
    {"slot_note", "one slot"},    {"owned_format", "have %d"},       {"layout_desc", "Sold out"},
    {"long_note", "abcd efgh ijkl"},
};

// Jokers without end at 150; reserve slots in two levels, to 3 for 400 and to 4 for 900.
constexpr const char* kCatalogue = R"(<shop>
    <item name="player_joker_amount" price="150" annotation="long_note" image="joker.png" endless="true"/>
    <item name="player_slots_amount" price="0" annotation="slot_note" image="" value="0">
        <item name="player_slots_amount" price="400" annotation="slot_note" image="slot.png" value="3"/>
        <item name="player_slots_amount" price="900" annotation="slot_note" image="" value="4"/>
    </item>
</shop>)";

// Builds one item's markup. The ids have to agree with the gPages_Shop_Item constants the tests
// use: 1 is the buy button, 3 the description, 5 the picture, 6 the image shown when nothing is on
// offer, 7 the owned count. Titles, descriptions and pictures are placeholders, so a test can tell
// a bound value from the layout's own. text_width is the limit for breaking the description.
std::string ShopItem(const std::string& type)
{
    return "<item type=\"" + type + "\" size=\"200 150\" text_width=\"70\"><GUI>" + Button(1, "button.png", 0, 50) +
           Label(2, "layout title") + Label(3, "layout_desc") + Label(4, "") + Image(5, "picture.png") +
           Image(6, "other.png") + Label(7, "owned_format") + "</GUI></item>";
}

// Shared steps for the shop tests. The order in each test is fixed: write the layout files, call
// Start, load the shop, set the player's values, then open the window, because the items bind when
// the shop is shown.
class ShopScreenTest : public shoptrophytest::ShopTrophyFixture
{
protected:
    // "shop_<count>.xml": a shop named "shop" over the first count item types, two to a page.
    void WriteShop(int count)
    {
        // Three types are available, so count must be at most 3. The catalogue above offers only
        // the first two.
        const char* const types[] = {"player_joker_amount", "player_slots_amount", "player_undo_amount"};
        std::string items;
        for (int i = 0; i < count; ++i)
            items += ShopItem(types[i]);
        // Two columns and one row make two items a page, so a count of 3 gives a second page. The
        // window is named "shop" whatever the count, so two loaded layouts can't be told apart by
        // name.
        WriteFile("shop_" + std::to_string(count) + ".xml",
                  "<window _type=\"SG_WINDOW_SHOP\" _name=\"shop\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\">"
                  "<gPages cols=\"2\" rows=\"1\" interval_x=\"10\" pos_x=\"0\" pos_y=\"-20\">" +
                      items + "</gPages><GUI>" + Button(1, "button.png", 300, -250) + Label(2, "0") +
                      Button(4, "button.png", 0, 250) + Button(6, "button.png", -300, 200) +
                      Button(7, "button.png", 300, 200) + "</GUI><settings page_number=\"dots.png\" pos=\"0 240\"/></window>");
    }

    // The count has to match a file WriteShop wrote earlier, since it is part of the file name.
    SG_WINDOW_SHOP* LoadShop(int count) { return LoadLayout<SG_WINDOW_SHOP>("shop_" + std::to_string(count) + ".xml"); }

    // Items are counted across all pages, in the order WriteShop lists them: 0 is the joker, 1 the
    // slots. A bad index throws from at() and fails the test.
    static ZOR::ZCGuiTree* ItemTree(SG_WINDOW_SHOP& shop, std::size_t index)
    {
        return shop.GetPages()->GetItems().at(index)->GetTree();
    }

    // The cast is to a reference, so an item of another class throws instead of giving a null to
    // check.
    static const gPages_Shop_Item& Item(SG_WINDOW_SHOP& shop, std::size_t index)
    {
        return dynamic_cast<const gPages_Shop_Item&>(*shop.GetPages()->GetItems().at(index));
    }

    // Announces a change of the fixture's own player by hand. Setting a property on that player
    // does not reach the shop by itself, which lets a test change a value and choose which key is
    // announced.
    void FireValueChanged(const char* key)
    {
        gcGlobals::Get().GetEventHub()->FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, &player.GetProperties());
    }

    // Used in place of WriteShop and Start when a test needs real offers. It leaves the shop
    // unloaded, so the test calls LoadShop afterwards and the first show already finds the
    // catalogue.
    void StartWithCatalogue()
    {
        WriteImage("joker.png", 40, 20);
        WriteImage("slot.png", 40, 20);
        WriteShop(2);
        Start(kTexts);
        pugi::xml_document catalogue;
        ASSERT_TRUE(catalogue.load_string(kCatalogue));
        ASSERT_TRUE(game->GetShopCatalogue().Load(catalogue.document_element()));
    }

    // The frame the buy button shows: its look follows the money while it keeps taking presses.
    static std::int32_t BuyState(SG_WINDOW_SHOP& shop, std::size_t index)
    {
        // Reads the frame drawn, not IsEnabled: with 149 money against a price of 150 the button
        // is still enabled but shows its kDisabled frame.
        return ButtonOf(ItemTree(shop, index), gPages_Shop_Item::kBuyId)->GetShownFrame();
    }

    // Forces the items to bind again to values set just before. The tick between lets the close
    // finish before the same window is opened again. It also serves for the first opening, when
    // the shop is loaded but not yet shown.
    void Reopen()
    {
        Manager().CloseWindow("shop", true);
        Tick(Manager(), 1);
        ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
    }
};

// No catalogue is loaded here, so the item has no store item, its price is 0, and description and
// picture fall back to the layout. The title and the owned count don't depend on an offer and are
// still filled in.
TEST_F(ShopScreenTest, AnItemTheCatalogueDoesNotOfferShowsTheLayoutAndCannotBeBought)
{
    WriteShop(2);
    Start(kTexts);
    SG_WINDOW_SHOP* shop = LoadShop(2);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->GetPages(), nullptr);
    ASSERT_EQ(shop->GetPages()->GetItems().size(), 2u);
    // Set before the window opens, so the show itself has to pick up the 3 for the "have 3" label.
    player.SetProperty("player_joker_amount", 3);
    ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);

    const gPages_Shop_Item& item = Item(*shop, 0);
    EXPECT_EQ(item.GetItemType(), "player_joker_amount");
    EXPECT_EQ(item.GetStoreItem(), nullptr);
    EXPECT_EQ(item.GetPrice(), 0);
    EXPECT_EQ(item.GetPriceText(), "");
    EXPECT_EQ(item.GetDescription(), L"Sold out");
    EXPECT_EQ(item.GetPicture(), "picture.png");
    ZOR::ZCGuiTree* tree = ItemTree(*shop, 0);
    EXPECT_EQ(LabelText(tree, 2), L"Jokers");
    EXPECT_EQ(LabelText(tree, 3), L"Sold out");
    EXPECT_EQ(LabelText(tree, 4), L"");
    EXPECT_EQ(LabelText(tree, 7), L"have 3");
    EXPECT_FALSE(ButtonOf(tree, 1)->IsEnabled());
    EXPECT_TRUE(ImageOf(tree, 6)->IsVisible());
}

// Runs one loaded shop through several amounts of money and slot levels, reopening it for each.
// The first two rows hold the price boundary: 150 money is enough for a joker at 150, 149 is not.
TEST_F(ShopScreenTest, ItemsShowTheOfferAtThePlayersLevelAndTheButtonLooksAtTheMoney)
{
    StartWithCatalogue();
    SG_WINDOW_SHOP* shop = LoadShop(2);
    ASSERT_NE(shop, nullptr);
    gPlayer_Solitaire& profile = Profile(0);
    constexpr std::int32_t kEnough = ZOR::ZC_GUI_BUTTON5::kNormal;
    constexpr std::int32_t kShort = ZOR::ZC_GUI_BUTTON5::kDisabled;
    // The slots owned choose the offer: with 2 the next level is the one to 3 for 400, with 3 it
    // is the one to 4 for 900, and with 4 nothing is left. In the last row slotLook is never read,
    // because the loop moves on before that check.
    const struct {
        int money;
        int slots;
        std::int32_t jokerLook;
        int slotPrice; // 0: every level bought
        std::int32_t slotLook;
        const char* slotPicture;
    } cases[] = {
        {150, 2, kEnough, 400, kShort, "slot.png"},
        {149, 2, kShort, 400, kShort, "slot.png"},
        {900, 3, kEnough, 900, kEnough, "picture.png"},
        {1000, 4, kEnough, 0, 0, "picture.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " money, " + std::to_string(c.slots) + " slots");
        profile.SetProperty("player_money", c.money);
        profile.SetProperty("player_slots_amount", c.slots);
        Reopen();

        const gPages_Shop_Item& joker = Item(*shop, 0);
        ASSERT_NE(joker.GetStoreItem(), nullptr);
        EXPECT_EQ(joker.GetPrice(), 150);
        EXPECT_EQ(joker.GetPicture(), "joker.png");
        EXPECT_EQ(joker.GetDescription(), L"abcd efgh ijkl");
        ZOR::ZCGuiTree* tree = ItemTree(*shop, 0);
        EXPECT_EQ(LabelText(tree, gPages_Shop_Item::kPriceId), L"150");
        // The description breaks into lines of at most 70 points of the 8-point test font.
        EXPECT_EQ(LabelText(tree, gPages_Shop_Item::kDescriptionId), L"abcd efgh\nijkl");
        EXPECT_EQ(ImageOf(tree, gPages_Shop_Item::kPictureId)->GetTextureName(), "joker.png");
        EXPECT_FALSE(ImageOf(tree, gPages_Shop_Item::kUnavailableId)->IsVisible());
        EXPECT_TRUE(ButtonOf(tree, gPages_Shop_Item::kBuyId)->IsEnabled());
        EXPECT_EQ(BuyState(*shop, 0), c.jokerLook);

        const gPages_Shop_Item& slots = Item(*shop, 1);
        tree = ItemTree(*shop, 1);
        EXPECT_EQ(LabelText(tree, gPages_Shop_Item::kOwnedId), L"have " + std::to_wstring(c.slots));
        EXPECT_EQ(slots.GetPicture(), c.slotPicture);
        // Once every level is bought the item looks just as it does without a catalogue entry: no
        // store item, a truly disabled button and the layout's "Sold out". There is no price or
        // buy look left to check.
        if (c.slotPrice == 0) {
            EXPECT_EQ(slots.GetStoreItem(), nullptr);
            EXPECT_FALSE(ButtonOf(tree, gPages_Shop_Item::kBuyId)->IsEnabled());
            EXPECT_TRUE(ImageOf(tree, gPages_Shop_Item::kUnavailableId)->IsVisible());
            EXPECT_EQ(LabelText(tree, gPages_Shop_Item::kDescriptionId), L"Sold out");
            continue;
        }
        ASSERT_NE(slots.GetStoreItem(), nullptr);
        EXPECT_EQ(slots.GetPrice(), c.slotPrice);
        EXPECT_EQ(LabelText(tree, gPages_Shop_Item::kPriceId), std::to_wstring(c.slotPrice));
        EXPECT_EQ(LabelText(tree, gPages_Shop_Item::kDescriptionId), L"one slot");
        EXPECT_FALSE(ImageOf(tree, gPages_Shop_Item::kUnavailableId)->IsVisible());
        EXPECT_EQ(BuyState(*shop, 1), c.slotLook);
    }
}

// Follows 400 money through a purchase: a joker at 150 leaves 250, which no longer covers the slot
// at 400. One purchase must therefore update the money label, the bought item's count and the
// other item's button.
TEST_F(ShopScreenTest, BuyingThroughAnItemSpendsTheMoneyAndTheShopFollows)
{
    StartWithCatalogue();
    SG_WINDOW_SHOP* shop = LoadShop(2);
    ASSERT_NE(shop, nullptr);
    gPlayer_Solitaire& profile = Profile(400);
    profile.SetProperty("player_slots_amount", 2);
    ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
    EXPECT_EQ(BuyState(*shop, 1), ZOR::ZC_GUI_BUTTON5::kNormal);

    // The joker's buy button clicked where the layout puts it: the item at (-105, -20) from
    // the centre of the screen, its button 50 lower.
    input.NextFrame();
    // Two items 200 wide with a gap of 10 put the left one's centre at -(200 + 10) / 2 = -105.
    // With the screen's centre at (512, 384), the click lands at (407, 414).
    input.MoveTo(512 - 105, 384 - 20 + 50);
    Manager().OnMouseMove();
    Tick(Manager(), 1);
    // Press and release go into separate input frames, each followed by its manager call, so the
    // button sees a whole click.
    input.NextFrame();
    input.Button(1, true);
    Manager().OnMouseDown(1);
    input.NextFrame();
    input.Button(1, false);
    Manager().OnMouseUp(1);
    EXPECT_EQ(profile.GetProperty("player_joker_amount"), 1);
    EXPECT_EQ(profile.GetProperty("player_money"), 250);
    EXPECT_EQ(LabelText(&shop->GetTree(), SG_WINDOW_SHOP::kMoneyId), L"250");
    EXPECT_EQ(LabelText(ItemTree(*shop, 0), gPages_Shop_Item::kOwnedId), L"have 1");
    // The slot's 400 is out of reach now.
    EXPECT_EQ(BuyState(*shop, 1), ZOR::ZC_GUI_BUTTON5::kDisabled);

    // A purchase the money does not cover changes nothing.
    shop->OnPagesItemClick(*shop->GetPages()->GetItems().at(1));
    EXPECT_EQ(profile.GetProperty("player_slots_amount"), 2);
    EXPECT_EQ(profile.GetProperty("player_money"), 250);

    // Money earned while the shop is open shows at once; while it is closed only the label
    // follows, and the items bind again at the next show.
    profile.AddProperty("player_money", 150);
    EXPECT_EQ(BuyState(*shop, 1), ZOR::ZC_GUI_BUTTON5::kNormal);
    Manager().CloseWindow("shop", true);
    Tick(Manager(), 1);
    // The money drops to 0 while the shop is closed. The button keeps its old kNormal frame until
    // the next show binds the items, and that stale look is expected here.
    profile.SubtractProperty("player_money", 400);
    EXPECT_EQ(LabelText(&shop->GetTree(), SG_WINDOW_SHOP::kMoneyId), L"0");
    EXPECT_EQ(BuyState(*shop, 1), ZOR::ZC_GUI_BUTTON5::kNormal);
    ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
    EXPECT_EQ(BuyState(*shop, 1), ZOR::ZC_GUI_BUTTON5::kDisabled);
}

// Uses the fixture's player and fires each event by hand, to separate a changed value from an
// announced one.
TEST_F(ShopScreenTest, MoneyLabelFollowsTheProfileAndOnlyMoneyChangesCount)
{
    WriteShop(2);
    Start(kTexts);
    SG_WINDOW_SHOP* shop = LoadShop(2);
    ASSERT_NE(shop, nullptr);
    ZOR::ZCGuiTree* tree = &shop->GetTree();

    player.SetProperty("player_money", 120);
    ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
    EXPECT_EQ(LabelText(tree, SG_WINDOW_SHOP::kMoneyId), L"120");

    // While the shop is closed, a money change still reaches the label.
    Manager().CloseWindow("shop", true);
    Tick(Manager(), 1);
    player.SetProperty("player_money", 75);
    FireValueChanged("player_money");
    EXPECT_EQ(LabelText(tree, SG_WINDOW_SHOP::kMoneyId), L"75");

    // The value is now 10, but neither key fired is exactly "player_money", so the label must stay
    // at 75. "player_money_counter" would catch a match on the beginning of the key alone.
    player.SetProperty("player_money", 10);
    FireValueChanged("player_money_counter");
    FireValueChanged("player_joker_amount");
    EXPECT_EQ(LabelText(tree, SG_WINDOW_SHOP::kMoneyId), L"75");

    // Without a current profile the label keeps what it shows.
    gcGlobals::Get().SetCurrentPlayer(nullptr);
    FireValueChanged("player_money");
    ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
    EXPECT_EQ(LabelText(tree, SG_WINDOW_SHOP::kMoneyId), L"75");
}

// Checks one page against two: at two items a page, 2 items fill one page and 3 need a second.
// With a single page both buttons stay disabled, and clicks on them leave the page at 0.
TEST_F(ShopScreenTest, PageButtonsAndDotsFollowThePages)
{
    WriteShop(2);
    WriteShop(3);
    Start(kTexts);
    const struct {
        int items;
        int pages;
    } cases[] = {{2, 1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        SG_WINDOW_SHOP* shop = LoadShop(c.items);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->GetPageDots(), nullptr);
        EXPECT_EQ(shop->GetPageDots()->GetCount(), static_cast<std::uint32_t>(c.pages));
        // Two layouts name their window "shop": open this one directly.
        shop->Show(true);
        ZOR::ZCGuiTree* tree = &shop->GetTree();
        EXPECT_FALSE(ButtonOf(tree, SG_WINDOW_SHOP::kPrevId)->IsEnabled());
        EXPECT_EQ(ButtonOf(tree, SG_WINDOW_SHOP::kNextId)->IsEnabled(), c.pages > 1);

        shop->OnGuiClick(SG_WINDOW_SHOP::kNextId);
        // The page change runs over several updates, so it is given eight to finish before the
        // page, dots and buttons are read.
        for (int frame = 0; frame < 8; ++frame)
            shop->Update();
        // Pages count from 0, so two pages end at 1. For a single page this is 0, and the same
        // checks then prove that nothing moved.
        const int last = c.pages - 1;
        EXPECT_EQ(shop->GetPages()->GetCurrentPage(), last);
        EXPECT_EQ(shop->GetPageDots()->GetCurrent(), last);
        EXPECT_EQ(ButtonOf(tree, SG_WINDOW_SHOP::kPrevId)->IsEnabled(), c.pages > 1);
        EXPECT_FALSE(ButtonOf(tree, SG_WINDOW_SHOP::kNextId)->IsEnabled());

        shop->OnGuiClick(SG_WINDOW_SHOP::kPrevId);
        for (int frame = 0; frame < 8; ++frame)
            shop->Update();
        EXPECT_EQ(shop->GetPages()->GetCurrentPage(), 0);
        EXPECT_EQ(shop->GetPageDots()->GetCurrent(), 0);
        shop->Hide(true);
    }
}

// Records the order in which close callbacks run. The functions are static and get the log back
// through the void pointer, so the pointer registered with them must be that of a CallbackLog.
struct CallbackLog
{
    std::vector<std::string> calls;
    static void First(void* self) { static_cast<CallbackLog*>(self)->calls.push_back("first"); }
    static void Second(void* self) { static_cast<CallbackLog*>(self)->calls.push_back("second"); }
};

// Close callbacks work as a stack: each hide takes the newest one off and runs it, leaving the
// older one for the next hide.
TEST_F(ShopScreenTest, EachHideRunsOnlyTheNewestCloseCallback)
{
    WriteShop(2);
    Start(kTexts);
    SG_WINDOW_SHOP* shop = LoadShop(2);
    ASSERT_NE(shop, nullptr);
    // The shop keeps this address until the callbacks have run, so the log has to outlive the
    // first two hides.
    CallbackLog log;
    shop->AddCloseCallback(&log, &CallbackLog::First);
    shop->AddCloseCallback(&log, &CallbackLog::Second);

    // The whole log after each hide, not just what that hide added. The third entry equals the
    // second because no callback is left to run.
    const std::vector<std::vector<std::string>> afterEachHide = {{"second"}, {"second", "first"}, {"second", "first"}};
    for (const auto& expected : afterEachHide) {
        ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
        shop->OnGuiClick(SG_WINDOW_SHOP::kCloseId);
        Tick(Manager(), 1);
        EXPECT_EQ(Manager().FindOpenWindow("shop"), nullptr);
        EXPECT_EQ(log.calls, expected);
    }
}

// The offerwall has to be loaded under that name before the click, as the button opens it by name.
// The shop must stay open beneath it, so both windows are looked up after the tick.
TEST_F(ShopScreenTest, OfferwallButtonOpensTheOfferwall)
{
    WriteShop(2);
    WriteFile("offerwall.xml", "<window _type=\"G_WINDOW_SIMPLE\" _name=\"offerwall\" _typeOpen=\"SH_MOMENTAL\" "
                               "_typeClose=\"SH_MOMENTAL\"/>");
    Start(kTexts);
    SG_WINDOW_SHOP* shop = LoadShop(2);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(Manager().LoadWindow("offerwall.xml"), nullptr);
    ASSERT_NE(Manager().OpenWindow("shop", true), nullptr);
    shop->OnGuiClick(SG_WINDOW_SHOP::kOfferwallId);
    Tick(Manager(), 1);
    EXPECT_NE(Manager().FindOpenWindow("offerwall"), nullptr);
    EXPECT_NE(Manager().FindOpenWindow("shop"), nullptr);
}

} // namespace
