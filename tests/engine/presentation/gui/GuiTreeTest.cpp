/*
 * Tests the widget tree and the hit areas with probes that log what reaches them. The walk tests
 * script an answer per widget, run a walk and check both who answered and whom the log shows as
 * asked. The tree tests cover lookup, ownership against mere attachment, inherited properties, and
 * drawing, which goes through layers that are rebuilt after the widgets are added. The last test
 * checks hit areas alone, without a tree.
 */
#include "engine/presentation/gui/GuiTestSupport.h"

#include "presentation/GuiTree.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The parent owns the new widget and the caller gets a borrowed pointer. The cast relies on
// AddChild returning the very object it was given.
ProbeWidget* Add(ZC_GUI_OBJECT& parent, std::int32_t id, std::vector<std::string>* log,
                 const ZS_TEXTURE* texture = nullptr)
{
    return static_cast<ProbeWidget*>(parent.AddChild(std::make_unique<ProbeWidget>(id, log, texture)));
}

struct WalkCase
{
    // Doubles as the prefix the probe logs for this handler, so it must match the string there:
    // the expected log lines are built from it.
    const char* name;
    ProbeWidget::Handler handler;
    std::function<ZS_GUI_EVENT*(ZCGuiTree&)> walk;
};

// Pairs each walk of the tree with the probe handler it should reach, so one test body checks the
// same rule for all of them.
const WalkCase kWalks[] = {
    {"down", ProbeWidget::kDown, [](ZCGuiTree& t) { return t.OnMouseDown(); }},
    {"up", ProbeWidget::kUp, [](ZCGuiTree& t) { return t.OnMouseUp(); }},
    {"move", ProbeWidget::kMove, [](ZCGuiTree& t) { return t.OnMouseMove(); }},
    {"update", ProbeWidget::kUpdate, [](ZCGuiTree& t) { return t.Update(); }},
};

TEST(GuiWalks, ChildrenAreAskedBeforeTheirParentAndTheEarlierSiblingWins)
{
    for (const WalkCase& c : kWalks)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        ZCGuiTree tree;
        ProbeWidget* panel = Add(tree.GetRoot(), 1, &log);
        ProbeWidget* front = Add(*panel, 2, &log);
        ProbeWidget* back = Add(*panel, 3, &log);
        // All three would answer, so order alone decides: 2 comes before its sibling 3 and its
        // parent 1. The single log entry shows that the walk stops at the first answer.
        front->answers[c.handler] = kGuiEventEnter;
        back->answers[c.handler] = kGuiEventEnter;
        panel->answers[c.handler] = kGuiEventEnter;

        ZS_GUI_EVENT* answer = c.walk(tree);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->id, 2);
        EXPECT_EQ(answer->code, kGuiEventEnter);
        EXPECT_EQ(tree.GetLastEvent(), answer);
        EXPECT_THAT(log, ElementsAre(std::string(c.name) + " 2"));

        // Nobody answering: every widget is asked, children first, and the
        // last record becomes null.
        front->answers[c.handler] = back->answers[c.handler] = panel->answers[c.handler] = 0;
        log.clear();
        EXPECT_EQ(c.walk(tree), nullptr);
        EXPECT_EQ(tree.GetLastEvent(), nullptr);
        const std::string n = c.name;
        EXPECT_THAT(log, ElementsAre(n + " 2", n + " 3", n + " 1"));
    }
}

TEST(GuiWalks, ADisabledWidgetHidesItsWholeSubtreeFromEveryWalk)
{
    for (const WalkCase& c : kWalks)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        ZCGuiTree tree;
        ProbeWidget* panel = Add(tree.GetRoot(), 1, &log);
        ProbeWidget* inner = Add(*panel, 2, &log);
        ProbeWidget* after = Add(tree.GetRoot(), 3, &log);
        inner->answers[c.handler] = kGuiEventClick;
        after->answers[c.handler] = kGuiEventChanged;

        // Widget 2 would answer before 3 if it were reached, so an answer from 3 shows that the
        // branch was skipped. The log has no entry for the panel or its child.
        panel->SetEnabled(false);
        EXPECT_FALSE(inner->IsEnabled());
        ZS_GUI_EVENT* answer = c.walk(tree);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->id, 3);
        EXPECT_THAT(log, ElementsAre(std::string(c.name) + " 3"));

        // Only the container disabled: its enabled child is still unreachable.
        panel->SetEnabled(true);
        // Enabling the panel is enough to bring widget 2 back, and it answers ahead of 3 again.
        ZS_GUI_EVENT* again = c.walk(tree);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->id, 2);
        // A disabled container keeps an enabled child out of reach too.
        panel->SetEnabled(false);
        // The order matters: disabling the panel leaves the child reporting disabled too, so the
        // child is enabled afterwards to get an enabled widget inside a disabled one.
        inner->SetEnabled(true);
        ZS_GUI_EVENT* third = c.walk(tree);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->id, 3);
    }
}

TEST(GuiWalks, FocusTakingAnswersFocusTheAncestorsAndClearTheOtherBranches)
{
    struct Case
    {
        std::int32_t code;
        bool takesFocus;
    };
    const Case cases[] = {{2, true},
                          {kGuiEventPress, true},
                          {kGuiEventClick, true},
                          {kGuiEventKeepFocus, true},
                          {kGuiEventEnter, false},
                          {kGuiEventLeave, false},
                          {kGuiEventDrag, false},
                          {kGuiEventChanged, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        ZCGuiTree tree;
        ProbeWidget* left = Add(tree.GetRoot(), 1, nullptr);
        ProbeWidget* leftChild = Add(*left, 11, nullptr);
        ProbeWidget* right = Add(tree.GetRoot(), 2, nullptr);
        ProbeWidget* rightChild = Add(*right, 21, nullptr);
        ProbeWidget* grandchild = Add(*rightChild, 211, nullptr);
        ProbeWidget* rightSibling = Add(*right, 22, nullptr);
        ProbeWidget* rightNephew = Add(*rightSibling, 221, nullptr);
        // Everything starts focused, so a flag found cleared was cleared by the walk. Only the
        // answering widget starts without focus, to show that the walk does not give it any.
        tree.GetRoot().SetFocusRecursive(true);
        grandchild->SetFocus(false);
        grandchild->answers[ProbeWidget::kDown] = c.code;

        ZS_GUI_EVENT* answer = tree.OnMouseDown();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->id, 211);
        // The answering widget's own flag is its own business.
        EXPECT_FALSE(grandchild->HasFocus());
        EXPECT_TRUE(tree.GetRoot().HasFocus());
        EXPECT_TRUE(right->HasFocus());
        EXPECT_TRUE(rightChild->HasFocus());
        // With a code that takes focus, widgets 1 and 11 lose it, and so do 22 and 221, which hang
        // off an ancestor of the answering widget but not on its path. With the other codes all
        // four keep it.
        EXPECT_EQ(left->HasFocus(), !c.takesFocus);
        EXPECT_EQ(leftChild->HasFocus(), !c.takesFocus);
        EXPECT_EQ(rightSibling->HasFocus(), !c.takesFocus);
        EXPECT_EQ(rightNephew->HasFocus(), !c.takesFocus);
    }
}

TEST(GuiWalks, TheMoveWalkRecordsTheCursorInEveryEnabledWidgetItReaches)
{
    // The move walk takes no position as an argument; the cursor comes from the process-wide input
    // state this scope installs.
    InputScope input;
    input.MoveTo(120, 45);
    ZCGuiTree tree;
    ProbeWidget* first = Add(tree.GetRoot(), 1, nullptr);
    ProbeWidget* nested = Add(*first, 2, nullptr);
    ProbeWidget* disabled = Add(tree.GetRoot(), 3, nullptr);
    disabled->SetEnabled(false);
    // The probes answer 0 by default, so no answer cuts the walk short and it gets to the root as
    // well.
    tree.OnMouseMove();
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (const ZC_GUI_OBJECT* w :
         {static_cast<ZC_GUI_OBJECT*>(first), static_cast<ZC_GUI_OBJECT*>(nested), &tree.GetRoot()})
    {
        EXPECT_FLOAT_EQ(w->GetCursorX(), 120.0f);
        EXPECT_FLOAT_EQ(w->GetCursorY(), 45.0f);
    }
    // Still the starting value, since the walk passed this widget by.
    EXPECT_FLOAT_EQ(disabled->GetCursorX(), 0.0f);
    // The press walk leaves the recorded position alone.
    input.MoveTo(5, 6);
    tree.OnMouseDown();
    EXPECT_FLOAT_EQ(first->GetCursorX(), 120.0f);
}

TEST(GuiTree, FindByIdSkipsTheRootAndReturnsTheFirstInTreeOrder)
{
    ZCGuiTree tree;
    ProbeWidget* a = Add(tree.GetRoot(), 1, nullptr);
    // Id 7 occurs twice, three levels down in the first branch and directly under the root in the
    // second. Going depth first meets the deep one first; a search level by level would return the
    // other.
    ProbeWidget* deep = Add(*Add(*a, 2, nullptr), 7, nullptr);
    ProbeWidget* b = Add(tree.GetRoot(), 7, nullptr);
    Add(*b, 0, nullptr);
    EXPECT_EQ(tree.FindById(7), deep);
    // Id 0 finds the child of the second branch, and nothing in the empty tree below, so the root
    // itself is never the result.
    EXPECT_EQ(tree.FindById(0), b->GetChildren()[0]);
    EXPECT_EQ(tree.FindById(99), nullptr);
    ZCGuiTree empty;
    EXPECT_EQ(empty.FindById(0), nullptr);
}

TEST(GuiTree, AttachedRootsAreNotOwnedAndLeaveWhenDeletedFirst)
{
    // The counter may hold a value from earlier tests; the exact counts below need it to start at
    // zero.
    ProbeWidget::live = 0;
    auto itemRoot = std::make_unique<ProbeWidget>(50);
    Add(*itemRoot, 51, nullptr);
    {
        ZCGuiTree pages;
        pages.AddWidget(std::make_unique<ProbeWidget>(1));
        pages.AttachWidget(*itemRoot);
        ASSERT_EQ(pages.GetRoot().GetChildren().size(), 2u);
        EXPECT_EQ(itemRoot->GetParent(), &pages.GetRoot());
        // The item's root 50, its child 51 and the tree's own widget 1.
        EXPECT_EQ(ProbeWidget::live, 3);
        // Attaching keeps the item's own placement (no parent transform).
        EXPECT_EQ(itemRoot->GetTransform().parent, nullptr);
        pages.RebuildLayers();
        // Widgets 1 and 50 share the first depth, and 51 lies one deeper.
        EXPECT_EQ(pages.GetLayers().size(), 2u);

        // Rebuilding: the owned widget is deleted, the attached one detached.
        pages.RemoveAll();
        EXPECT_EQ(ProbeWidget::live, 2);
        EXPECT_EQ(itemRoot->GetParent(), nullptr);
        EXPECT_THAT(pages.GetLayers(), IsEmpty());
        // Attached once more so that this time the tree's destructor, not RemoveAll, has to let go
        // of the item.
        pages.AttachWidget(*itemRoot);
    }
    // The tree is gone; the item (owned elsewhere) and its child live on.
    EXPECT_EQ(ProbeWidget::live, 2);
    EXPECT_EQ(itemRoot->GetParent(), nullptr);

    ZCGuiTree pages;
    pages.AttachWidget(*itemRoot);
    // Now the item goes first, while still attached. It has to leave the tree's child list, or the
    // walk below would follow a dangling pointer.
    itemRoot.reset();
    EXPECT_EQ(ProbeWidget::live, 0);
    EXPECT_THAT(pages.GetRoot().GetChildren(), IsEmpty());
    EXPECT_EQ(pages.OnMouseDown(), nullptr);

    // A widget owned by one tree and shown by another leaves the other when
    // its owner deletes it.
    {
        ZCGuiTree owner;
        ZC_GUI_OBJECT* shared = owner.AddWidget(std::make_unique<ProbeWidget>(60));
        // The showing tree outlives the owning one, so the widget is deleted at the closing brace
        // while still listed here.
        pages.AttachWidget(*shared);
        ASSERT_EQ(pages.GetRoot().GetChildren().size(), 1u);
    }
    EXPECT_EQ(ProbeWidget::live, 0);
    EXPECT_THAT(pages.GetRoot().GetChildren(), IsEmpty());
}

TEST(GuiTree, DestroyingATreeDeletesEveryOwnedWidget)
{
    ProbeWidget::live = 0;
    {
        ZCGuiTree tree;
        ProbeWidget* a = Add(tree.GetRoot(), 1, nullptr);
        // The inner call returns widget 2, which becomes the parent of 3, so the four widgets span
        // three levels.
        Add(*Add(*a, 2, nullptr), 3, nullptr);
        Add(tree.GetRoot(), 4, nullptr);
        EXPECT_EQ(ProbeWidget::live, 4);
    }
    // Ownership runs from parent to child, so ending the tree must take the count from 4 to 0; a
    // widget left behind would keep it above.
    EXPECT_EQ(ProbeWidget::live, 0);
}

TEST(GuiTree, AddChildLinksTransformTagAndParent)
{
    ZCGuiTree tree;
    // Set before anything is added, so the tag can reach the grandchild only through the two
    // additions that follow.
    tree.GetRoot().SetTag(9);
    ProbeWidget* panel = Add(tree.GetRoot(), 1, nullptr);
    panel->SetPosition(100, 50, 0);
    ProbeWidget* child = Add(*panel, 2, nullptr);
    child->SetPosition(10, 5, 0);
    EXPECT_EQ(child->GetTag(), 9);
    EXPECT_EQ(child->GetParent(), panel);
    // The parent is neither scaled nor rotated, so positions simply add up: 100 + 10 = 110 and 50
    // + 5 = 55.
    const ZS_TRANSFORM world = child->GetTransform().GetWorld();
    EXPECT_FLOAT_EQ(world.position.x, 110.0f);
    EXPECT_FLOAT_EQ(world.position.y, 55.0f);
}

TEST(GuiTree, LayersHoldOneDepthEachAndGroupEqualTexturesInFirstAppearanceOrder)
{
    std::vector<std::string> log;
    // Made-up, distinct addresses: grouping needs only to compare them, and the probe's Draw just
    // logs, so no real texture is required.
    ZS_TEXTURE* const texA = reinterpret_cast<ZS_TEXTURE*>(std::uintptr_t{0x100});
    ZS_TEXTURE* const texB = reinterpret_cast<ZS_TEXTURE*>(std::uintptr_t{0x200});
    ZS_TEXTURE* const texC = reinterpret_cast<ZS_TEXTURE*>(std::uintptr_t{0x300});
    ZCGuiTree tree;
    ProbeWidget* panel = Add(tree.GetRoot(), 1, &log, texA);
    Add(*panel, 11, &log, texC);
    Add(tree.GetRoot(), 2, &log, texB);
    Add(tree.GetRoot(), 3, &log, texC);
    ProbeWidget* late = Add(tree.GetRoot(), 4, &log, texA);
    Add(*late, 41, &log, texA);
    tree.RebuildLayers();

    // The second layer holds 11 with texture C and 41 with A. Grouping starts afresh there: C is
    // seen first, so 11 is drawn before 41 although A leads the first layer.
    ASSERT_EQ(tree.GetLayers().size(), 2u);
    tree.Draw();
    // Depth 0 grouped by texture (A A B C, B before C as first seen), then
    // the deeper widgets, even one that came earlier in the tree.
    EXPECT_THAT(log, ElementsAre("draw 1", "draw 4", "draw 2", "draw 3", "draw 11", "draw 41"));

    // Each widget tests its own visibility; a hidden container hides its
    // subtree through SetVisible.
    log.clear();
    panel->SetVisible(false);
    // The layers are not rebuilt, so the hidden widgets 1 and 11 are still in them and drop out
    // only by their own visibility test.
    tree.Draw();
    EXPECT_THAT(log, ElementsAre("draw 4", "draw 2", "draw 3", "draw 41"));

    log.clear();
    // This draw follows the tree instead of the layers: 4 comes after 2 and 3 despite its texture,
    // and a parent is drawn before its child, the reverse of the event walks.
    tree.GetRoot().DrawRecursive();
    EXPECT_THAT(log, ElementsAre("draw 2", "draw 3", "draw 4", "draw 41"));
}

TEST(GuiTree, AlphaIsStoredDownTheTreeBeforeEachWidgetAppliesIt)
{
    std::vector<std::string> log;
    ZCGuiTree tree;
    ProbeWidget* a = Add(tree.GetRoot(), 1, &log);
    Add(*a, 2, &log);
    tree.SetAlpha(0.5f);
    // The child applies its alpha before its parent. std::to_string prints six decimals, hence the
    // trailing zeros.
    EXPECT_THAT(log, ElementsAre("alpha 2 0.500000", "alpha 1 0.500000"));
    // The probe's SetAlpha only logs and never calls the base, so the stored value must come from
    // the tree's own pass.
    EXPECT_FLOAT_EQ(a->GetChildren()[0]->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(tree.GetRoot().GetAlpha(), 0.5f);
}

TEST(GuiHitArea, RectanglesAreStrictOnEveryEdgeAndCirclesUseTheRadius)
{
    ZS_TRANSFORM frame;
    frame.SetPosition(100, 100, 0);
    frame.SetOrigin(20, 10, 0); // a 40 x 20 area centred on its position
    struct Case
    {
        const char* name;
        std::int32_t kind;
        float scale;
        float x, y;
        bool hit;
    };
    // Unscaled, the rectangle runs from 80 to 120 and from 90 to 110, and points exactly on those
    // lines miss. The circle has radius 20: (114, 114) gives 14² + 14² = 392, below 400, a hit;
    // (115, 115) gives 450, a miss; (100, 120) gives exactly 400 and misses too. At scale 3 a
    // scaled radius of 60 would take in (100, 125), so the expected miss shows that scale does not
    // count.
    const Case cases[] = {
        {"rect centre", ZCHitArea::kRectangle, 1, 100, 100, true},
        {"rect just inside left", ZCHitArea::kRectangle, 1, 80.5f, 100, true},
        {"rect left edge", ZCHitArea::kRectangle, 1, 80, 100, false},
        {"rect right edge", ZCHitArea::kRectangle, 1, 120, 100, false},
        {"rect top edge", ZCHitArea::kRectangle, 1, 100, 90, false},
        {"rect bottom edge", ZCHitArea::kRectangle, 1, 100, 110, false},
        {"rect below", ZCHitArea::kRectangle, 1, 100, 111, false},
        {"rect scaled inside", ZCHitArea::kRectangle, 2, 100, 105, true},
        {"rect scaled edge", ZCHitArea::kRectangle, 2, 100, 110, false},
        {"circle inside", ZCHitArea::kCircle, 1, 110, 110, true},
        {"circle inside near the diagonal", ZCHitArea::kCircle, 1, 114, 114, true},
        {"circle corner of box", ZCHitArea::kCircle, 1, 115, 115, false},
        {"circle on radius", ZCHitArea::kCircle, 1, 100, 120, false},
        {"circle scale ignored", ZCHitArea::kCircle, 3, 100, 125, false},
        {"none", ZCHitArea::kNone, 1, 100, 100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The area is given the address of this copy, which is declared first and so outlives it.
        ZS_TRANSFORM scaled = frame;
        scaled.SetScale(c.scale, c.scale, 1);
        // The third argument is the radius for a circle but the full width for a rectangle.
        const float w = c.kind == ZCHitArea::kCircle ? 20.0f : 40.0f;
        const ZCHitArea area(c.kind, &scaled, w, 20.0f);
        EXPECT_EQ(area.HitTest(c.x, c.y), c.hit);
    }
    // Without a transform the area has no place on the screen, so the test must answer a miss
    // instead of following the null pointer.
    const ZCHitArea none(ZCHitArea::kRectangle, nullptr, 10, 10);
    EXPECT_FALSE(none.HitTest(0, 0));
}

} // namespace
} // namespace ZOR::testing
