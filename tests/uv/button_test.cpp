// Button and Switch: hover/press/click states, 16-bit coordinates, geometry and drawing.
#include <gtest/gtest.h>

#include "recording_backends.h"
#include "ui/uv/button.h"

namespace {

// Drives buttons and switches directly with mouse coordinates and checks their state, their
// bounds, the callbacks they make and what they draw. Buttons built by the helper report to
// counting callbacks, which add to one shared set of counters; the fixture clears it before a
// test, and the switch tests, which run without the fixture, do not read it. Drawing is checked by
// creating the recording backends first, calling draw and then reading the recorded rectangles and
// texts. State 0 is idle, 1 hovered and 2 pressed.
struct CallCounts {
    int clicks = 0, enters = 0, leaves = 0;
};
CallCounts counts;
// Holds the switch's value at the moment of the last callback. Nothing resets it between tests, so
// a test must cause a callback before it reads this.
bool onSeenInCallback = false;

void countClick(UV::Widget*, void*) { ++counts.clicks; }
void countEnter(UV::Widget*, void*) { ++counts.enters; }
void countLeave(UV::Widget*, void*) { ++counts.leaves; }
// The cast is unchecked, so this callback may be set on a Switch but on no other kind of widget.
void recordSwitchOn(UV::Widget* sender, void*) { onSeenInCallback = static_cast<UV::Switch*>(sender)->on; }

// Passing nullptr as the last argument gives a button without a click callback; the hover
// callbacks stay connected.
UV::ButtonDesc descAt(int x0, int y0, int x1, int y1, UV::ActionFn click = countClick) {
    UV::ButtonDesc desc;
    desc.bounds = UV::Rect{x0, y0, x1, y1};
    desc.onClick = click;
    desc.onHoverEnter = countEnter;
    desc.onHoverLeave = countLeave;
    return desc;
}

class ButtonTest : public ::testing::Test {
protected:
    // The counters outlive a test, so without this reset the exact counts below would depend on
    // which tests ran before.
    void SetUp() override { counts = CallCounts{}; }
};

TEST_F(ButtonTest, HoverPressReleaseSequence) {
    UV::Button button(descAt(12, 396, 84, 468));
    button.onMouseMove(50, 400);
    EXPECT_EQ(counts.enters, 1);
    EXPECT_EQ(button.state, 1);
    button.onMouseMove(60, 410);
    EXPECT_EQ(counts.enters, 1) << "a second move inside calls nothing";
    EXPECT_FALSE(button.onMouseDown(50, 400)) << "a press is never reported handled";
    EXPECT_EQ(button.state, 2);
    EXPECT_TRUE(button.onMouseUp(50, 400));
    EXPECT_EQ(counts.clicks, 1);
    EXPECT_EQ(button.state, 1);

    // x 100 is right of the edge at 84, so this release drops the hover state and adds no click.
    EXPECT_FALSE(button.onMouseUp(100, 400));
    EXPECT_EQ(button.state, 0);
    EXPECT_EQ(counts.clicks, 1);
}

// A press holds state 2 while the pointer is outside, and the leave callback is held back with it.
// The release inside returns to state 1, and from there the same move outside does fire the leave.
TEST_F(ButtonTest, PressedButtonKeepsStateOutsideAndLeaveFiresOnlyFromHover) {
    UV::Button button(descAt(12, 396, 84, 468));
    button.onMouseMove(50, 400);
    button.onMouseDown(50, 400);
    button.onMouseMove(200, 200);
    EXPECT_EQ(button.state, 2);
    EXPECT_EQ(counts.leaves, 0);
    button.onMouseUp(50, 400);
    button.onMouseMove(200, 200);
    EXPECT_EQ(button.state, 0);
    EXPECT_EQ(counts.leaves, 1);
}

TEST_F(ButtonTest, ReleaseInsideClicksEvenWhenThePressWasOutside) {
    UV::Button button(descAt(12, 396, 84, 468));
    button.onMouseDown(300, 300);
    EXPECT_TRUE(button.onMouseUp(12, 468)) << "edges are inside";
    EXPECT_EQ(counts.clicks, 1);
}

TEST_F(ButtonTest, ReleaseWithoutCallbackIsNotHandled) {
    UV::Button button(descAt(0, 0, 10, 10, nullptr));
    // The state still becomes hovered, so a false result here means that no callback ran, not that
    // the release missed the button.
    EXPECT_FALSE(button.onMouseUp(5, 5));
    EXPECT_EQ(button.state, 1);
}

// The coordinate is cut to 16 bits before the bounds test: 65535 is beyond the right edge at 100,
// while 65586 - 65536 = 50 is within it.
TEST_F(ButtonTest, CoordinatesAreComparedAsUnsigned16Bit) {
    UV::Button button(descAt(0, 0, 100, 100));
    EXPECT_FALSE(button.onMouseUp(-1, 5)) << "-1 becomes 65535";
    EXPECT_TRUE(button.onMouseUp(65536 + 50, 5)) << "65586 becomes 50";
}

TEST_F(ButtonTest, DisabledButtonIgnoresEventsAndDrawsNothing) {
    RecordingBackends backends;
    UV::Button button(descAt(0, 0, 100, 100));
    button.enabled = false;
    button.onMouseMove(5, 5);
    button.onMouseDown(5, 5);
    EXPECT_FALSE(button.onMouseUp(5, 5));
    EXPECT_EQ(button.state, 0);
    EXPECT_EQ(counts.clicks + counts.enters, 0);
    button.draw();
    EXPECT_TRUE(backends.rects.rects.empty());
}

TEST_F(ButtonTest, DrawFillsByStateOutlinesAndCaptions) {
    RecordingBackends backends;
    // The bottom edge of 469 makes the sum of the edges odd: (396 + 469) / 2 is 432 in whole
    // numbers, so the caption is expected at y 440.
    UV::Button button(descAt(12, 396, 84, 469));
    button.setText("Go");
    button.draw();
    ASSERT_EQ(backends.rects.rects.size(), 2u);
    const UV::RectSpec& fill = backends.rects.rects[0];
    EXPECT_TRUE(sameRect(fill, 12, 396, 84, 469));
    EXPECT_EQ(fill.colors[0], 0xffd0d0d0u);
    EXPECT_EQ(fill.colors[1], 0xffa0a0a0u);
    EXPECT_EQ(fill.colors[2], 0xffd0d0d0u);
    EXPECT_TRUE(fill.filled);
    EXPECT_FALSE(backends.rects.rects[1].filled);
    EXPECT_EQ(backends.rects.rects[1].colors[0], 0xff555555u);
    ASSERT_EQ(backends.fonts.texts.size(), 1u);
    EXPECT_EQ(backends.fonts.texts[0].x, 14.0f);
    EXPECT_EQ(backends.fonts.texts[0].y, (396 + 469) / 2 + 8);
    EXPECT_EQ(backends.fonts.texts[0].font, 0);

    // Without clearing, index 0 would still be the idle fill of the first draw.
    backends.clear();
    button.onMouseMove(20, 400);
    button.draw();
    EXPECT_EQ(backends.rects.rects[0].colors[0], 0xfffafafau);
}

TEST_F(ButtonTest, GeometryOperations) {
    UV::Button button(descAt(0, 0, 10, 20));
    button.setPosition(188, 12);
    button.setSize(72, 72);
    UV::Rect b;
    button.getBounds(b);
    EXPECT_EQ(b.x0, 188);
    EXPECT_EQ(b.y0, 12);
    EXPECT_EQ(b.x1, 260);
    EXPECT_EQ(b.y1, 84);
    // A move keeps the size: the far corner becomes 0 + 72 = 72 and 384 + 72 = 456.
    button.setPosition(0, 384);
    button.getBounds(b);
    EXPECT_EQ(b.x1, 72);
    EXPECT_EQ(b.y1, 456);
}

TEST_F(ButtonTest, ImageButtonDrawsFrameButNoCaption) {
    RecordingBackends backends;
    UV::ImageButton button(descAt(0, 0, 72, 72));
    button.setText("Load Map...");
    button.draw();
    EXPECT_EQ(backends.rects.rects.size(), 2u);
    EXPECT_TRUE(backends.fonts.texts.empty());
}

TEST(SwitchTest, GeometryOfTheWorkedExample) {
    RecordingBackends backends;
    UV::ButtonDesc desc;
    // The switch takes just the upper left corner from these bounds; its far corner is 16 + 20 =
    // 36 and 68 + 20 = 88.
    desc.bounds = UV::Rect{16, 68, 99, 99};
    UV::Switch sw(desc);
    UV::Rect b;
    sw.getBounds(b);
    EXPECT_TRUE(b.x0 == 16 && b.y0 == 68 && b.x1 == 36 && b.y1 == 88);
    sw.setSize(50, 50);
    sw.getBounds(b);
    EXPECT_TRUE(b.x1 == 36 && b.y1 == 88) << "a switch is always 20 x 20";

    sw.setText("Height");
    sw.draw();
    ASSERT_EQ(backends.rects.rects.size(), 3u);
    // The box is 13 pixels square, 1 right of and 4 below the switch's corner, and the check mark
    // is inset by 2 on every side. The caption starts at 16 + 24 = 40.
    EXPECT_TRUE(sameRect(backends.rects.rects[0], 17, 72, 30, 85));  // box
    EXPECT_TRUE(sameRect(backends.rects.rects[1], 17, 72, 30, 85));  // its outline
    EXPECT_FALSE(backends.rects.rects[1].filled);
    EXPECT_TRUE(sameRect(backends.rects.rects[2], 19, 74, 28, 83));  // check mark
    ASSERT_EQ(backends.fonts.texts.size(), 1u);
    EXPECT_EQ(backends.fonts.texts[0].x, 40.0f);
    EXPECT_EQ(backends.fonts.texts[0].y, 88.0f);

    backends.clear();
    sw.on = false;
    sw.onMouseMove(20, 70);
    sw.draw();
    EXPECT_EQ(backends.rects.rects.size(), 2u) << "no check mark when off";
    EXPECT_EQ(backends.rects.rects[0].colors[0], 0xffd2d2d2u) << "switch hover fill";
}

// A callback that wants the new value must negate what it reads: the first release reports true
// and leaves false, the second reports false and leaves true.
TEST(SwitchTest, CallbackSeesValueBeforeTheFlip) {
    UV::ButtonDesc desc;
    desc.bounds = UV::Rect{16, 68, 0, 0};
    desc.onClick = recordSwitchOn;
    UV::Switch sw(desc);
    EXPECT_TRUE(sw.on);
    EXPECT_TRUE(sw.onMouseUp(20, 70));
    EXPECT_TRUE(onSeenInCallback);
    EXPECT_FALSE(sw.on);
    EXPECT_TRUE(sw.onMouseUp(20, 70));
    EXPECT_FALSE(onSeenInCallback);
    EXPECT_TRUE(sw.on);
}

// Unlike a Button, a Switch without a callback reports the release as handled. With the default
// bounds x 21 is one past the right edge at 20.
TEST(SwitchTest, ReleaseInsideFlipsEvenWithoutCallbackAndOutsideDoesNothing) {
    UV::Switch sw(UV::ButtonDesc{});
    EXPECT_TRUE(sw.onMouseUp(0, 0));
    EXPECT_FALSE(sw.on);
    EXPECT_FALSE(sw.onMouseUp(21, 0));
    EXPECT_FALSE(sw.on);
    EXPECT_EQ(sw.state, 0);
}

}  // namespace
