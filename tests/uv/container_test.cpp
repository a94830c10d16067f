// Containers, VStack placement and the Core: event order, geometry, drawing.
#include <gtest/gtest.h>

#include "recording_backends.h"
#include "ui/uv/button.h"
#include "ui/uv/core.h"
#include "ui/uv/label.h"

namespace {

// Checks how containers place their children, pass mouse events on to them and draw them, and what
// a Core does with its pages. The probe widget counts the calls that reach it and answers presses
// and releases with a flag the test can change midway, which shows where an event stopped.
// Placement is read back through the bounds of labels and buttons, and drawing through the
// recording backends.
class Probe : public UV::Widget {
public:
    explicit Probe(bool handles = false) : handles(handles) {}
    void onMouseMove(int, int) override { ++moves; }
    bool onMouseDown(int, int) override {
        ++downs;
        return handles;
    }
    bool onMouseUp(int, int) override {
        ++ups;
        return handles;
    }
    void draw() override { ++draws; }
    int moves = 0, downs = 0, ups = 0, draws = 0;
    bool handles;
};

// Allocated with new because its one use hands the label to a Core and does not delete it
// afterwards.
UV::Label* labelOfHeight(int h) {
    auto* label = new UV::Label();
    label->setSize(30, h);
    return label;
}

// A child goes 12 pixels below the end of the one before: 40 + 12 = 52, then 52 + 20 + 12 = 84.
// Raising the stack's y by 16 shifts the next child added, so the third lands at 84 + 20 + 12 + 16
// = 132.
TEST(VStackTest, PlacesChildrenBelowEachOtherAndHonoursAdvances) {
    UV::VStack stack;
    stack.setPosition(16, 40);
    UV::Label a, b, c;
    for (UV::Label* l : {&a, &b, &c}) l->setSize(30, 20);
    stack.addChild(&a);
    stack.addChild(&b);
    UV::Rect r;
    a.getBounds(r);
    EXPECT_EQ(r.y0, 52);
    b.getBounds(r);
    EXPECT_EQ(r.y0, 84);
    EXPECT_EQ(r.x0, 16);
    stack.y += 16;
    stack.addChild(&c);
    c.getBounds(r);
    EXPECT_EQ(r.y0, 132);
    EXPECT_EQ(c.parent, &stack);
}

TEST(VStackTest, HeightsCountNotPositionsAndZeroBoundsCountTwelve) {
    UV::VStack stack;
    UV::Label a, b;
    a.setSize(10, 20);
    b.setSize(10, 5);
    Probe zero;  // all-zero bounds, like a List
    stack.addChild(&zero);
    stack.addChild(&a);
    a.setPosition(500, 500);  // moved away: still counts with its height
    stack.addChild(&b);
    UV::Rect r;
    a.getBounds(r);
    b.getBounds(r);
    // The stack starts at y 0. The terms are the gap above the first child, 0 + 12 for the probe
    // and 20 + 12 for the first label; the label's move to y 500 adds nothing.
    EXPECT_EQ(r.y0, 12 + 12 + 32);
}

TEST(VStackTest, ReaddingTellsTheOldParent) {
    struct Watcher : UV::VStack {
        // The override records the child and does nothing else, so the test sees exactly what
        // addChild on the second stack told the first one.
        void childRemoved(UV::Widget* child) override { removed = child; }
        UV::Widget* removed = nullptr;
    } first;
    UV::VStack second;
    UV::Label label;
    first.addChild(&label);
    second.addChild(&label);
    EXPECT_EQ(first.removed, &label);
    EXPECT_EQ(label.parent, &second);
    label.parent = nullptr;  // the stacks go before the label
}

TEST(ContainerTest, SetPositionMovesChildrenByTheChangeOfOrigin) {
    UV::Container toolbar;
    UV::Button button(UV::ButtonDesc{UV::Rect{188, 12, 260, 84}});
    toolbar.addChild(&button);
    // The origin moves by 384, so the button goes from y 12 to 396. The next move is measured from
    // there: 604 - 384 = 220, and 396 + 220 = 616.
    toolbar.setPosition(0, 384);
    UV::Rect r;
    button.getBounds(r);
    EXPECT_TRUE(r.x0 == 188 && r.y0 == 396 && r.x1 == 260 && r.y1 == 468);
    toolbar.setPosition(0, 604);
    button.getBounds(r);
    EXPECT_EQ(r.y0, 616);
    toolbar.getBounds(r);
    // The far corner follows the button's: x 260 and y 468 + 220 = 688.
    EXPECT_TRUE(r.x0 == 0 && r.y0 == 604 && r.x1 == 260 && r.y1 == 688);
}

TEST(ContainerTest, EventOrder) {
    UV::Container box;
    Probe first(true), second(true), third;
    box.addChild(&first);
    box.addChild(&second);
    box.addChild(&third);
    EXPECT_TRUE(box.mouseDownEntry(1, 1));
    EXPECT_TRUE(box.mouseUpEntry(1, 1));
    EXPECT_EQ(first.downs, 1);
    EXPECT_EQ(second.downs + second.ups, 0) << "stops at the first child that handles it";
    box.onMouseMove(1, 1);
    EXPECT_EQ(first.moves + second.moves + third.moves, 3) << "moves reach every child";

    // The flag is changed between presses, so the same three children show how far a press
    // travels: the third sees none until both before it decline.
    first.handles = false;  // like a Tab: never hides a press from later children
    EXPECT_TRUE(box.mouseDownEntry(1, 1));
    EXPECT_EQ(second.downs, 1);
    second.handles = false;
    EXPECT_FALSE(box.mouseDownEntry(1, 1));
    EXPECT_EQ(third.downs, 1);
}

TEST(ContainerTest, DrawBorderBackgroundThenChildren) {
    RecordingBackends backends;
    UV::Container toolbar;
    Probe child;
    toolbar.addChild(&child);
    toolbar.setBackground(0xffefefef);
    toolbar.setPosition(0, 384);
    toolbar.draw();
    ASSERT_EQ(backends.rects.rects.size(), 1u);
    // The probe was given no size, so the 270 x 96 background does not come from the child's
    // extent.
    EXPECT_TRUE(sameRect(backends.rects.rects[0], 0, 384, 270, 480));
    EXPECT_EQ(backends.rects.rects[0].colors[0], 0xffefefefu);
    EXPECT_EQ(child.draws, 1);

    backends.clear();
    UV::Container framed;
    UV::Label label;
    label.setPosition(10, 20);
    label.setSize(5, 5);
    framed.addChild(&label);
    framed.setBorder(1, 0xff112233);
    framed.draw();
    ASSERT_EQ(backends.rects.rects.size(), 1u);
    // Without a background the border is the one rectangle drawn. It runs from the container's
    // origin to the label's far corner, 10 + 5 = 15 and 20 + 5 = 25.
    EXPECT_TRUE(sameRect(backends.rects.rects[0], 0, 0, 15, 25));
    EXPECT_FALSE(backends.rects.rects[0].filled);
}

TEST(CoreTest, ClearsBackendsAndPagesStayOutOfTheTree) {
    RecordingBackends backends;
    // Constructing a Core resets both global renderer pointers, so backends created before it are
    // disconnected and the draw below runs without renderers.
    UV::Core core;
    EXPECT_EQ(UV::textRenderer, nullptr);
    EXPECT_EQ(UV::rectRenderer, nullptr);
    UV::Page* page = core.newPage();
    // The probe would report a press as handled, so the false result from the Core's
    // mouseDownEntry also proves that the press did not reach it.
    Probe* hidden = new Probe(true);
    page->addChild(hidden);
    core.addChild(labelOfHeight(10));
    core.draw();
    EXPECT_FALSE(core.mouseDownEntry(0, 0));
    core.onMouseMove(0, 0);
    EXPECT_EQ(hidden->draws + hidden->downs + hidden->moves, 0);
    ASSERT_EQ(core.pages.size(), 1u);
    delete hidden;  // a page's children are not the Core's to destroy
}

}  // namespace
