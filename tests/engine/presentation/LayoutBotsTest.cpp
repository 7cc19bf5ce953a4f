/*
 * Checks the bots that fade widgets and the ones built from layout entries, by stepping a bot list
 * frame by frame and reading the widgets back. Where time passes, the frame length is pinned at
 * 0.25 s, so expected values follow directly from the times used. The fade tests put a bot
 * straight into a list over a parent and its child. The fixture tests parse XML into property
 * maps, let AddLayoutBots find the widgets in a tree and fill a list, and then update that list,
 * which changes the widgets themselves.
 */
#include "presentation/LayoutBots.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "BotTestSupport.h"
#include "presentation/BotGui.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiObject.h"
#include "presentation/GuiTree.h"
#include "presentation/Sprite.h"

using namespace ZOR;
using bottest::FixedFrameTime;

namespace
{

// A parent widget with one child, to see that fades reach the whole subtree.
struct Subtree
{
    // The parent must stay declared before the child: members initialise in declaration order, and
    // the child's initialiser calls AddChild on it.
    ZC_GUI_OBJECT parent{1};
    ZC_GUI_OBJECT* child = parent.AddChild(std::make_unique<ZC_GUI_OBJECT>(2));

    void Expect(bool visible, float alpha, int line) const
    {
        for (const ZC_GUI_OBJECT* w : {&parent, static_cast<const ZC_GUI_OBJECT*>(child)})
        {
            EXPECT_EQ(w->IsVisible(), visible) << "widget " << w->GetId() << ", line " << line;
            EXPECT_FLOAT_EQ(w->GetAlpha(), alpha) << "widget " << w->GetId() << ", line " << line;
        }
    }
};

// Switches LC_NUMERIC to a comma-decimal locale for one test, when the system has one.
class CommaLocale
{
public:
    CommaLocale()
    {
        // A null name asks for the current setting without changing it. The answer is copied
        // because a later setlocale call may overwrite its buffer.
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        m_old = old != nullptr ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
            {
                m_active = true;
                break;
            }
    }
    // The locale is process-wide, so it is put back even when a test leaves early through a skip;
    // later tests would otherwise inherit the comma.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool Active() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

} // namespace

TEST(BotGuiShow, HidesAtOnceThenFadesTheSubtreeInAfterItsDelay)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float time;
        float delay;
        std::vector<float> alphas; // after each frame while it lives; the last frame finishes it
    };
    // With time 0.5 and no delay the first frame applies alpha 0, the second 0.25 / 0.5 = 0.5, and
    // the third reaches 1 and ends the bot. A delay of 0.5 uses up two frames, the second of which
    // already makes the widgets visible at alpha 0, so the alpha first rises on the third.
    const Case cases[] = {
        {0.5f, 0.0f, {0.0f, 0.5f, 1.0f}},
        {0.0f, 0.0f, {0.0f, 1.0f}}, // a time of 0 still passes through the fade
        {0.5f, 0.5f, {0.0f, 0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.delay);
        Subtree tree;
        ZCBotList list;
        list.Add(std::make_unique<ZCBot_GuiShow>(tree.parent, c.time, c.delay));
        // No update has run yet: creating and adding the bot is enough to hide both widgets before
        // the first frame.
        tree.Expect(false, 0.0f, __LINE__);
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
        {
            EXPECT_EQ(list.Size(), 1u) << "frame " << i;
            list.Update();
            const bool started = c.delay <= 0.0f || i > 0;
            tree.Expect(started, c.alphas[i], __LINE__);
        }
        EXPECT_TRUE(list.IsEmpty());
    }
}

TEST(BotGuiShow, SkipShowsAtFullAlpha)
{
    FixedFrameTime frame(0.25f);
    Subtree tree;
    ZCBotList list;
    // One frame leaves most of the 5 s delay to run, so finishing now has to make the widgets
    // visible as well as set their alpha.
    list.Add(std::make_unique<ZCBot_GuiShow>(tree.parent, 1.0f, 5.0f));
    list.Update();
    list.SendMessage(kMsgFinishNow);
    tree.Expect(true, 1.0f, __LINE__);
}

TEST(BotGuiHide, FadesOutThenHidesAndATimeOfZeroHidesAtStart)
{
    FixedFrameTime frame(0.25f);
    {
        Subtree tree;
        ZCBotList list;
        list.Add(std::make_unique<ZCBot_GuiHide>(tree.parent, 0.5f, 0.0f));
        tree.Expect(true, 1.0f, __LINE__);
        list.Update();
        tree.Expect(true, 1.0f, __LINE__);
        list.Update();
        tree.Expect(true, 0.5f, __LINE__);
        list.Update();
        tree.Expect(false, 0.0f, __LINE__);
        EXPECT_TRUE(list.IsEmpty());
    }
    {
        Subtree tree;
        ZCBotList list;
        list.Add(std::make_unique<ZCBot_GuiHide>(tree.parent, 0.0f, 0.0f));
        // With a time of 0 this update hides the widgets but leaves the bot in the list; it is
        // removed by the next one.
        list.Update();
        tree.Expect(false, 0.0f, __LINE__);
        EXPECT_EQ(list.Size(), 1u);
        list.Update();
        EXPECT_TRUE(list.IsEmpty());
    }
    {
        Subtree tree;
        ZCBotList list;
        list.Add(std::make_unique<ZCBot_GuiHide>(tree.parent, 3.0f, 3.0f));
        list.SendMessage(kMsgFinishNow);
        tree.Expect(false, 0.0f, __LINE__);
    }
}

class LayoutBotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ids equal array indexes, so widgets[3] is the widget an entry names as 3.
        for (int id : {1, 2, 3, 4})
            widgets[id] = tree.AddWidget(std::make_unique<ZC_GUI_OBJECT>(id));
        pugi::xml_document image;
        ASSERT_TRUE(image.load_string(R"(<IMAGE ID="5"><SIZE>16 16</SIZE>
            <ANIMATION grid="4 1" frames="4" fps="10" loop="false"/></IMAGE>)"));
        widgets[5] = tree.AddWidget(std::make_unique<ZC_GUI_IMAGE>(image.child("IMAGE")));
    }

    // One property map per child of the "bots" section, as a window layout reads it.
    std::vector<ZCPropertyMap> Entries(const char* xml)
    {
        pugi::xml_document doc;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this method
        // returns a vector.
        EXPECT_TRUE(doc.load_string(xml));
        std::vector<ZCPropertyMap> entries;
        for (pugi::xml_node bot : doc.child("bots").children())
        {
            entries.emplace_back();
            entries.back().LoadXml(bot);
        }
        return entries;
    }

    ZCGuiTree tree;
    ZC_GUI_OBJECT* widgets[6] = {};
};

TEST_F(LayoutBotsTest, EachEntryMakesItsAnimatorsForTheWidgetsFound)
{
    const auto entries = Entries(R"(<bots>
        <bot><i key="type" value="move"/><i key="gui" value="1"/></bot>
        <bot><i key="type" value="show"/><i key="gui" value="2|3|99||4"/></bot>
        <bot><i key="type" value="hide"/><i key="gui" value="3"/></bot>
        <bot><i key="type" value="spin"/><i key="gui" value="1"/></bot>
        <bot><i key="type" value="move"/><i key="gui" value="77"/></bot>
        <bot><i key="type" value="move_loop"/><i key="gui" value="2"/></bot>
        <bot><i key="type" value="animation"/><i key="gui" value="5"/></bot>
        <bot><i key="type" value="animation"/><i key="gui" value="1"/></bot>
        <bot><i key="gui" value="1"/></bot>
    </bots>)");
    // Counts the bots added, in entry order. The list 2|3|99||4 gives 3, since 99 matches no
    // widget and the empty piece adds nothing. The zeros are an unknown type, an id not in the
    // tree, an animation on a widget that is not an image, and an entry with no type.
    const int expected[] = {1, 3, 1, 0, 0, 1, 1, 0, 0};
    ASSERT_EQ(entries.size(), std::size(expected));
    ZCBotList list;
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(AddLayoutBots(entries[i], tree, list), expected[i]) << "entry " << i;
    EXPECT_EQ(list.Size(), 7u);
    EXPECT_FALSE(widgets[4]->IsVisible()) << "a show hides its widget until it starts";
}

TEST_F(LayoutBotsTest, NumbersAreReadTheSameUnderACommaDecimalLocale)
{
    // Has to come before the entries are parsed and the bots made, as either step may turn text
    // into numbers. A reader that followed the locale would stop at the point and take 10.5 as 10.
    CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no de_DE locale on this system";
    FixedFrameTime frame(0.25f);
    const auto entries = Entries(R"(<bots>
        <bot><i key="type" value="move"/><i key="gui" value="1"/>
             <i key="position_begin" value="10.5 20.25 0"/><i key="position_end" value="110.5 40.25 0"/>
             <i key="time" value="0.5"/><i key="delay" value="0.25"/></bot>
        <bot><i key="type" value="move_loop"/><i key="gui" value="2"/>
             <i key="position_begin" value="0 0 0"/><i key="position_end" value="8 0 0"/>
             <i key="time" value="0.5"/><i key="delay" value="0"/><i key="delay_step" value="0.75"/></bot>
        <bot><i key="type" value="show"/><i key="gui" value="3"/><i key="time" value="0.5"/></bot>
    </bots>)");
    ZCBotList list;
    for (const auto& entry : entries)
        AddLayoutBots(entry, tree, list);
    // Read before any update: adding the move already puts its widget on position_begin, though
    // the delay has yet to run.
    ZS_TRANSFORM& moved = widgets[1]->GetTransform();
    EXPECT_FLOAT_EQ(moved.position.x, 10.5f);
    EXPECT_FLOAT_EQ(moved.position.y, 20.25f);
    list.Update(); // the 0.25 s delay runs out
    // This update brings elapsed to 0.25 of 0.5 s: x = 10.5 + 100 * 0.5 = 60.5 and y = 20.25 + 20
    // * 0.5 = 30.25. The show has no delay, so its two updates give alpha 0 and then 0.5.
    list.Update();
    EXPECT_FLOAT_EQ(moved.position.x, 60.5f) << "half of 0.5 s";
    EXPECT_FLOAT_EQ(moved.position.y, 30.25f);
    EXPECT_FLOAT_EQ(widgets[3]->GetAlpha(), 0.5f);
    list.Update();
    EXPECT_FLOAT_EQ(moved.position.x, 110.5f);
    // Loop: leg one ends on frame 3; the 0.75 s leg delay starts counting in that frame and
    // runs out in frame 5, so frame 6 is the first step back.
    const float before = widgets[2]->GetTransform().position.x;
    EXPECT_FLOAT_EQ(before, 8.0f);
    list.Update();
    list.Update();
    EXPECT_FLOAT_EQ(widgets[2]->GetTransform().position.x, 8.0f);
    list.Update();
    EXPECT_FLOAT_EQ(widgets[2]->GetTransform().position.x, 4.0f);
    EXPECT_EQ(list.Size(), 1u) << "the move and the show are done; the loop runs on";
}

TEST_F(LayoutBotsTest, AnimationEntryPlaysTheImageSprite)
{
    FixedFrameTime frame(0.25f);
    const auto entries = Entries(R"(<bots>
        <bot><i key="type" value="animation"/><i key="gui" value="5"/><i key="delay" value="0.5"/></bot>
    </bots>)");
    ZCBotList list;
    ASSERT_EQ(AddLayoutBots(entries[0], tree, list), 1);
    auto& sprite = dynamic_cast<ZC_GUI_IMAGE&>(*widgets[5]).GetSprite();
    list.Update();
    EXPECT_FALSE(sprite.IsPlaying());
    list.Update();
    EXPECT_TRUE(sprite.IsPlaying()) << "played once the delay is over";
    int frames = 0;
    // Four frames at 10 per second need 0.4 s, far less than 20 updates of 0.25 s. The cap keeps a
    // bot that does not finish from hanging the run, and the last check tells the two ways out
    // apart.
    while (!list.IsEmpty() && frames < 20)
    {
        list.Update();
        ++frames;
    }
    EXPECT_FALSE(sprite.IsPlaying());
    EXPECT_LT(frames, 20);
}
