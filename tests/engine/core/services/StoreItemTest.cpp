/*
 * A catalogue is loaded from shop XML into a tree of items, which the tests then search by name
 * and by the count the player already has. The fixture loads a shared data file before each test,
 * while tests of special inputs build their own small documents. Find walks the tree with parents
 * before children and takes the first item of that name which is endless or has a value above the
 * count. GetProperty picks an item in a similar way, without a count, and returns one of its
 * properties.
 */
#include "core/StoreItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZOR
{
namespace
{

class StoreCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string path = std::string(ZOR_TEST_DATA_DIR) + "/services/shop_items.xml";
        // A failed assertion in SetUp makes the framework skip the test body, so the tests can
        // index into the items without checking the load again.
        ASSERT_TRUE(mDocument.load_file(path.c_str())) << path;
        ASSERT_TRUE(mCatalogue.Load(mDocument.document_element()));
    }

    pugi::xml_document mDocument;
    ZCStoreCatalogue mCatalogue;
};

TEST_F(StoreCatalogueTest, TopLevelItemsInFileOrderWithTheirProperties)
{
    std::vector<std::string> names;
    for (const auto& item : mCatalogue.GetItems())
    {
        names.push_back(item->GetName());
    }
    // From the first "item" on, every element is an item, whatever its name.
    EXPECT_EQ((std::vector<std::string>{"player_joker_amount", "player_undo_amount", "player_slots",
                                        "player_shuffle_amount", "player_gift", "player_undo_amount"}),
              names);
    const ZCStoreItem& joker = *mCatalogue.GetItems()[0];
    EXPECT_EQ(150, joker.GetPrice());
    EXPECT_EQ("150", joker.Get("price").GetString());
    EXPECT_EQ("shop_joker_desc", joker.GetAnnotation());
    EXPECT_EQ("shop_joker.png", joker.GetImage());
    EXPECT_EQ(0, joker.GetValue());
    EXPECT_TRUE(joker.IsEndless());
    const ZCStoreItem& slots = *mCatalogue.GetItems()[2];
    // A missing price reads as 0 through GetPrice and as an empty string through Get. The prices
    // of the slots sit on the child items, one for each level.
    EXPECT_EQ(0, slots.GetPrice());
    EXPECT_EQ("", slots.Get("price").GetString());
    ASSERT_EQ(3u, slots.GetChildren().size());
    EXPECT_EQ(900, slots.GetChildren()[1]->GetPrice());
    EXPECT_EQ(1u, slots.GetChildren()[2]->GetChildren().size());
}

TEST_F(StoreCatalogueTest, EndlessIsTrueFalseOrANumber)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<shop>
      <item name="a" endless="true"/><item name="b" endless="false"/><item name="c" endless="1"/>
      <item name="d" endless="0"/><item name="e" endless="2"/><item name="f"/><item name="g" endless="yes"/>
      <item name="h" endless="TRUE"/></shop>)"));
    ZCStoreCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load(document.document_element()));
    // Only the exact word "true" or a number other than zero counts, so "2" is endless while
    // "yes", "TRUE" and a missing attribute are not.
    const std::vector<bool> expected{true, false, true, false, true, false, false, false};
    ASSERT_EQ(expected.size(), catalogue.GetItems().size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i], catalogue.GetItems()[i]->IsEndless()) << catalogue.GetItems()[i]->GetName();
    }
}

TEST_F(StoreCatalogueTest, FindTakesTheFirstItemNotYetReached)
{
    struct Case
    {
        const char* name;
        int count;
        // Zero cannot stand for "nothing found", because the gift and the slots parent are real
        // items with a price of 0.
        int expectedPrice; // -1: nothing found
    };
    // The slots rows show the levels' values: 500 is found at 0 but no longer at 1, so its value
    // is 1; 900 is found at 1 but not at 2, so its value is 2; 1500 likewise has 3. At 3 no level
    // is greater and the search ends with null.
    for (const Case& c : {
             Case{"player_undo_amount", 2, 100},     // value 3 > 2
             Case{"player_undo_amount", 3, 999},     // the first is reached; the later one has value 10
             Case{"player_undo_amount", 10, -1},     // neither
             Case{"player_joker_amount", 1000, 150}, // endless
             Case{"player_shuffle_amount", 99, 75},  // endless as a number
             Case{"player_slots", -5, 0},            // the parent itself, value -1 > -5
             Case{"player_slots", -1, 500},          // then the levels in order
             Case{"player_slots", 0, 500},
             Case{"player_slots", 1, 900},
             Case{"player_slots", 2, 1500},
             Case{"player_slots", 3, -1},
             Case{"player_hidden_bonus", 0, 1}, // nested two deep
             Case{"player_gift", 1, 0},         // the non-"item" element after the first item
             Case{"player_unknown", 0, -1},
         })
    {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.count);
        const ZCStoreItem* found = mCatalogue.Find(c.name, c.count);
        if (c.expectedPrice < 0)
        {
            EXPECT_EQ(nullptr, found);
            continue;
        }
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(c.name, found->GetName());
        EXPECT_EQ(c.expectedPrice, found->GetPrice());
    }
}

TEST_F(StoreCatalogueTest, GetPropertyUsesTheFirstItemWithAValueOfZeroOrMore)
{
    // The slots parent has the value -1 and is passed over, so the price comes from the first
    // level, 500, and not from the parent's missing one.
    const ZCProperty* price = mCatalogue.GetProperty("player_slots", "price");
    ASSERT_NE(nullptr, price);
    EXPECT_EQ(500, price->GetInt());
    const ZCProperty* annotation = mCatalogue.GetProperty("player_undo_amount", "annotation");
    ASSERT_NE(nullptr, annotation);
    EXPECT_EQ("shop_undo_desc", annotation->GetString());
    // A key the item lacks gives an empty property; an unknown item none.
    const ZCProperty* missing = mCatalogue.GetProperty("player_joker_amount", "colour");
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ("", missing->GetString());
    EXPECT_EQ(0, missing->GetInt());
    // Callers must therefore tell two cases apart: null means no such item, an empty property
    // means the item exists without that key.
    EXPECT_EQ(nullptr, mCatalogue.GetProperty("player_unknown", "price"));
}

TEST_F(StoreCatalogueTest, EmptyNodeFailsAndFreeEmpties)
{
    ZCStoreCatalogue catalogue;
    // An empty node makes Load fail, but a shop without any "item" element loads successfully with
    // an empty list. The result tells whether there was a node to read, not whether items were
    // found.
    EXPECT_FALSE(catalogue.Load(pugi::xml_node()));
    EXPECT_TRUE(catalogue.GetItems().empty());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<shop><other/></shop>"));
    EXPECT_TRUE(catalogue.Load(document.document_element()));
    EXPECT_TRUE(catalogue.GetItems().empty());

    mCatalogue.Free();
    EXPECT_TRUE(mCatalogue.GetItems().empty());
    EXPECT_EQ(nullptr, mCatalogue.Find("player_joker_amount", 0));
}

} // namespace
} // namespace ZOR

namespace ZOR
{
namespace
{

// Each item's value is its nesting level counted from 0, so the values found later tell how deep
// the tree was kept.
TEST(StoreCatalogueDepth, ItemsNestedTooDeeplyAreLeftOut)
{
    std::string text = "<shop>";
    for (int i = 0; i < 5000; ++i)
    {
        text += "<item name=\"deep\" value=\"" + std::to_string(i) + "\">";
    }
    for (int i = 0; i < 5000; ++i)
    {
        text += "</item>";
    }
    text += "</shop>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    ZCStoreCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load(document.document_element()));
    int depth = 0;
    // The walk starts at the item with value 0 and counts steps down to the last one kept. A count
    // of kMaxDepth means kMaxDepth + 1 items remain, the deepest with the value kMaxDepth.
    for (const ZCStoreItem* item = catalogue.GetItems().front().get(); !item->GetChildren().empty();
         item = item->GetChildren().front().get())
    {
        ++depth;
    }
    EXPECT_EQ(ZCStoreItem::kMaxDepth, depth);
    // Asking for more than kMaxDepth - 1 reaches just that deepest item; asking for more than
    // kMaxDepth finds nothing, though the document had 5000 levels.
    EXPECT_EQ(ZCStoreItem::kMaxDepth, catalogue.Find("deep", ZCStoreItem::kMaxDepth - 1)->GetValue());
    EXPECT_EQ(nullptr, catalogue.Find("deep", ZCStoreItem::kMaxDepth));
}

} // namespace
} // namespace ZOR
