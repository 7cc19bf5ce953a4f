/*
 * Feeds a small trophy document to a ZCTrophyList and checks what is read, which textures are held
 * and when a trophy opens. The repository supplies the document, and LoadXml turns its elements
 * into G_TROPHY objects that the list owns. Check takes a trophy's name and a TrophyValue, opens
 * the trophy on a match and reports it to listeners through the attached gEventHub. Trophy
 * pictures hold texture references, so dropping the list or loading an empty document has to bring
 * those counts back to zero.
 */
#include "engine/presentation/PresentationFixture.h"

#include "core/EventHub.h"
#include "presentation/Trophy.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace ZOR::testing
{
namespace
{

// Pictures: open.png 64 x 32, closed.png 48 x 48. The second trophy has two
// conditions, the third none that counts (each lacks a key), the fourth a
// named condition and a closed picture from its description alone.
constexpr const char* kTrophies = R"(<?xml version="1.0"?>
<trophies>
  <trophy name="trophy_scores_01" gc_id="gc.scores.1" desc="trophy_scores_01_desc" bonus="250"
          image_open="open.png" image_close="closed.png">
    <image_open><HOT_SPOT>HS_UL</HOT_SPOT></image_open>
    <condition value_type="int" operator=">=" value="10"/>
  </trophy>
  <trophy name="trophy_two" image_open="open.png">
    <condition value_type="int" operator=">=" value="1"/>
    <also value_type="int" operator=">=" value="2"/>
  </trophy>
  <item name="trophy_broken" bonus="x">
    <condition value_type="int" value="1"/>
    <condition operator=">=" value="1"/>
  </item>
  <trophy name="trophy_named" bonus="-5">
    <image_close><FILE>closed.png</FILE><SIZE>10 20</SIZE></image_close>
    <image_open/>
    <condition name="player_money" value_type="float" operator="!=" value="0.5"/>
    <bonus_text value_type="bool" value="true"/>
  </trophy>
</trophies>)";

class TrophyTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        // Runs first because the steps below write into the fixture's folder and use its
        // repository.
        PresentationFixture::SetUp();
        WriteImage("open.png", 64, 32);
        WriteImage("closed.png", 48, 48);
        WriteFile("trophies.xml", kTrophies);
        AddFiles();
        document = repository->AcquireXml("trophies.xml");
        ASSERT_NE(document, nullptr);
    }

    void TearDown() override
    {
        // The trophies give their texture references back while the repository still exists; the
        // base class is torn down last.
        list.reset();
        repository->Release("trophies.xml");
        PresentationFixture::TearDown();
    }

    void Load()
    {
        list = std::make_unique<ZCTrophyList>();
        ASSERT_TRUE(list->LoadXml(document->document_element()));
    }

    // Borrowed from the repository, which keeps it until the Release in TearDown.
    pugi::xml_document* document = nullptr;
    std::unique_ptr<ZCTrophyList> list;
};

// Records the trophy of each opened event in order of arrival. Repeats are kept, so a trophy that
// fires twice shows up as two entries. The pointers belong to the list and are good only as long
// as it keeps its trophies.
struct OpenedLog : gListener
{
    OpenedLog() { Listen<EVENT_TROPHY_OPENED, &OpenedLog::OnOpened>(this); }
    void OnOpened(G_TROPHY* trophy) { opened.push_back(trophy); }
    std::vector<G_TROPHY*> opened;
};

TEST_F(TrophyTest, ReadsEveryTrophyOfTheFileInOrder)
{
    Load();
    // The element's own name does not matter: the <item> between the <trophy> elements counts as a
    // trophy too.
    ASSERT_EQ(list->GetCount(), 4u);
    const G_TROPHY* first = list->GetTrophies()[0].get();
    EXPECT_EQ(first->name, "trophy_scores_01");
    EXPECT_EQ(first->gc_id, "gc.scores.1");
    EXPECT_EQ(first->desc, "trophy_scores_01_desc");
    EXPECT_EQ(first->bonus, 250);
    EXPECT_FALSE(first->IsOpened());
    EXPECT_EQ(list->Find("trophy_broken"), list->GetTrophies()[2].get());
    // A bonus that is not a number reads as 0, while a negative one, as below, is kept.
    EXPECT_EQ(list->Find("trophy_broken")->bonus, 0);
    EXPECT_EQ(list->Find("trophy_named")->bonus, -5);
    // The whole name has to match, letter case included; a mere beginning finds nothing.
    EXPECT_EQ(list->Find("trophy_scores"), nullptr);
    EXPECT_EQ(list->Find("TROPHY_SCORES_01"), nullptr);

    // The conditions: the first "condition" child and every element after
    // it, those lacking a key skipped.
    struct Case
    {
        const char* name;
        // In trophy_scores_01 the image_open element comes before the condition and is not
        // considered. In trophy_two the element <also> counts like a condition. In trophy_named
        // the bonus_text after the condition lacks an operator, which leaves one.
        std::size_t conditions;
    };
    for (const Case c : {Case{"trophy_scores_01", 1}, Case{"trophy_two", 2}, Case{"trophy_broken", 0},
                         Case{"trophy_named", 1}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list->Find(c.name)->GetConditions().size(), c.conditions);
    }
    const TrophyCondition& named = list->Find("trophy_named")->GetConditions()[0];
    EXPECT_EQ(named.name, "player_money");
    EXPECT_EQ(named.valueType, kTrophyFloat);
    EXPECT_EQ(named.op, kTrophyNotEqual);
    EXPECT_FLOAT_EQ(named.floatValue, 0.5f);
}

TEST_F(TrophyTest, PicturesComeFromTheAttributesAndTheirDescriptions)
{
    Load();
    const G_TROPHY& first = *list->Find("trophy_scores_01");
    EXPECT_EQ(first.GetOpenImage().GetTextureName(), "open.png");
    // No SIZE is given, so the size is that of the picture, 64 by 32. The file name comes from the
    // attribute and the hot spot from the child element, and both apply to the same image.
    EXPECT_EQ(first.GetOpenImage().GetWidth(), 64.0f);
    EXPECT_EQ(first.GetOpenImage().GetHeight(), 32.0f);
    EXPECT_EQ(first.GetOpenImage().GetHotSpot(), HS_UL);
    EXPECT_EQ(first.GetClosedImage().GetTextureName(), "closed.png");
    EXPECT_EQ(first.GetClosedImage().GetWidth(), 48.0f);
    EXPECT_NE(first.GetOpenImage().texture, renderer->GetDefaultTexture());

    const G_TROPHY& named = *list->Find("trophy_named");
    EXPECT_EQ(named.GetClosedImage().GetTextureName(), "closed.png");
    // The SIZE in the description wins over the picture's own 48 by 48.
    EXPECT_EQ(named.GetClosedImage().GetWidth(), 10.0f);
    EXPECT_EQ(named.GetClosedImage().GetHeight(), 20.0f);
    // An empty image_open element names no file, so the image stays on the default texture and
    // takes no reference.
    EXPECT_EQ(named.GetOpenImage().GetTextureName(), "");
    EXPECT_EQ(named.GetOpenImage().texture, renderer->GetDefaultTexture());

    // Three trophies hold open.png, two closed.png; deleting the list gives
    // every reference back.
    EXPECT_EQ(References("open.png"), 2);
    EXPECT_EQ(References("closed.png"), 2);
    list.reset();
    EXPECT_EQ(References("open.png"), 0);
    EXPECT_EQ(References("closed.png"), 0);
}

TEST_F(TrophyTest, ATrophyOpensOnceAndFiresItsEventOnce)
{
    Load();
    gEventHub hub;
    OpenedLog log;
    hub.AddListener(&log);
    // The listener is registered and the hub attached before the first Check, so no event can be
    // missed.
    list->AttachEventHub(&hub);
    G_TROPHY* scores = list->Find("trophy_scores_01");

    struct Step
    {
        std::int32_t value;
        // Check answers whether the trophy opened in this call, not whether its condition holds. 9
        // is below the required 10; 10 opens it; 25 also meets the condition, but the trophy is
        // already open.
        bool opensNow;
    };
    for (const Step s : {Step{9, false}, Step{10, true}, Step{25, false}, Step{10, false}})
    {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(list->Check("trophy_scores_01", TrophyValue::Int(s.value)), s.opensNow);
    }
    EXPECT_TRUE(scores->IsOpened());
    EXPECT_EQ(log.opened, (std::vector<G_TROPHY*>{scores}));

    // Closed again, the same value opens it once more.
    list->ResetOpened();
    EXPECT_FALSE(scores->IsOpened());
    EXPECT_TRUE(list->Check("trophy_scores_01", TrophyValue::Int(40)));
    // ResetOpened itself adds no entry; the second one comes from the new opening.
    EXPECT_EQ(log.opened, (std::vector<G_TROPHY*>{scores, scores}));

    // Without a hub the check still opens it, quietly.
    list->ResetOpened();
    // This also keeps the list from holding the address of the local hub, which is destroyed
    // before the list is.
    list->AttachEventHub(nullptr);
    EXPECT_TRUE(list->Check("trophy_scores_01", TrophyValue::Int(10)));
    EXPECT_EQ(log.opened.size(), 2u);
}

TEST_F(TrophyTest, OnlyATrophyWithExactlyOneMetConditionOpens)
{
    Load();
    struct Case
    {
        const char* trophy;
        TrophyValue value;
        bool opens;
    };
    // The cases share one list, so order matters: a trophy stays open once opened, and its
    // refusals must come before its success. At 100 both conditions of trophy_two hold, yet it
    // stays closed because there are two. Names must agree as well: a named value does not meet an
    // unnamed condition, nor the other way round. For trophy_named, 0.5 fails the test for not
    // equal to 0.5 and 0.25 passes it.
    const Case cases[] = {
        {"trophy_two", TrophyValue::Int(100), false},
        {"trophy_broken", TrophyValue::Int(100), false},
        {"trophy_unknown", TrophyValue::Int(100), false},
        {"trophy_named", TrophyValue::Float(3.0f), false}, // an unnamed value
        {"trophy_scores_01", TrophyValue::Int(100, "player_money"), false},
        {"trophy_named", TrophyValue::Float(0.5f, "player_money"), false},
        {"trophy_named", TrophyValue::Float(0.25f, "player_money"), true},
        {"trophy_scores_01", TrophyValue::Int(10), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.trophy) + " " + ::testing::PrintToString(c.value));
        EXPECT_EQ(list->Check(c.trophy, c.value), c.opens);
    }
    EXPECT_FALSE(list->Find("trophy_two")->IsOpened());
    EXPECT_FALSE(list->Find("trophy_broken")->IsOpened());
}

TEST_F(TrophyTest, AnEmptyNodeLeavesTheListAsItWas)
{
    Load();
    // Freshly read trophies are closed, so this mark would be lost if the failed load below
    // rebuilt the list.
    list->Find("trophy_scores_01")->SetOpened(true);
    // A null node is refused before anything is cleared, so the old trophies and their state
    // survive.
    EXPECT_FALSE(list->LoadXml(pugi::xml_node()));
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_TRUE(list->Find("trophy_scores_01")->IsOpened());

    // A node without children is a file without trophies.
    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string("<trophies/>"));
    EXPECT_TRUE(list->LoadXml(empty.document_element()));
    EXPECT_EQ(list->GetCount(), 0u);
    // Replacing the trophies with none destroys the old ones, and their textures go back with
    // them.
    EXPECT_EQ(References("open.png"), 0);
}

} // namespace
} // namespace ZOR::testing
