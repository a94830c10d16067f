// Slider: layout, hover parts, stepping with clamping, and thumb dragging.
#include <gtest/gtest.h>

#include "ui/uv/slider.h"

namespace {

// Checks the slider's geometry first, then how moves, presses and releases change its value. The
// shared example is a vertical slider of 16 by 258 at (182, 60): its buttons take 16 each, which
// leaves a track of 226, a thumb of 45 and a free travel of 181. Tests that press a part first
// send a move to it, because the move sets hoverPart.
UV::Slider makeExample() {
    UV::Slider slider;
    slider.setPosition(182, 60);
    slider.setSize(16, 258);
    return slider;
}

TEST(SliderTest, VerticalLayoutOfTheWorkedExample) {
    UV::Slider s = makeExample();
    EXPECT_TRUE(s.decButton.x0 == 182 && s.decButton.y0 == 60 && s.decButton.x1 == 198 && s.decButton.y1 == 76);
    EXPECT_TRUE(s.incButton.x0 == 182 && s.incButton.y0 == 302 && s.incButton.x1 == 198 && s.incButton.y1 == 318);
    EXPECT_TRUE(s.thumb.x0 == 183 && s.thumb.y0 == 76 && s.thumb.x1 == 197 && s.thumb.y1 == 121);
    UV::Rect b;
    s.getBounds(b);
    EXPECT_EQ(b.y1, 121) << "getBounds gives the thumb";
}

TEST(SliderTest, HorizontalLayout) {
    UV::Slider s;
    s.vertical = false;
    s.setSize(200, 10);
    s.setPosition(0, 0);
    EXPECT_TRUE(s.decButton.x1 == 10 && s.decButton.y1 == 10);
    EXPECT_TRUE(s.incButton.x0 == 190 && s.incButton.x1 == 200);
    // track 180, thumb 36
    EXPECT_TRUE(s.thumb.x0 == 10 && s.thumb.x1 == 46 && s.thumb.y0 == 1 && s.thumb.y1 == 9);
    // Free travel is 180 - 36 = 144, so the largest value puts the thumb at 154 .. 190, touching
    // the second button.
    s.setValue(1.0);
    EXPECT_EQ(s.thumb.x0, 10 + 144);
}

TEST(SliderTest, HoverParts) {
    UV::Slider s = makeExample();
    s.setValue(0.5);  // thumb at 76 + 90 = 166 .. 211
    struct Case {
        int x, y, part;
    } cases[] = {
        {190, 65, 2}, {190, 310, 4}, {190, 180, 3}, {190, 120, 1}, {190, 250, 5}, {100, 100, 0}, {190, 400, 0},
    };
    // The track counts as two parts: y 120 lies before the thumb (part 1) and y 250 after it (part
    // 5).
    for (const Case& c : cases) {
        s.onMouseMove(c.x, c.y);
        EXPECT_EQ(s.hoverPart, c.part) << c.x << "," << c.y;
    }
}

TEST(SliderTest, ArrowButtonStepsClampAtTheEnds) {
    UV::Slider s = makeExample();
    s.onMouseMove(190, 310);
    // A button step is 0.2, so five presses take the value from 0 to 1.0 and a sixth must leave it
    // there.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.onMouseDown(190, 310));
    EXPECT_DOUBLE_EQ(s.value, 1.0);
    s.onMouseDown(190, 310);
    EXPECT_DOUBLE_EQ(s.value, 1.0);
    EXPECT_EQ(s.thumb.y1, 302) << "thumb at the end of the track";
    s.onMouseMove(190, 65);
    s.onMouseDown(190, 65);
    EXPECT_NEAR(s.value, 0.8, 1e-12);
}

TEST(SliderTest, TrackPressStepsAndOnlyThumbDragsMove) {
    int changes = 0;
    static int* counter = nullptr;
    // The callback captures nothing, so it reaches the local count through a static pointer.
    counter = &changes;
    UV::Slider s = makeExample();
    s.onChange = [](UV::Widget*, void*) { ++*counter; };
    s.onMouseMove(190, 250);  // after the thumb
    EXPECT_TRUE(s.onMouseDown(190, 250));
    EXPECT_NEAR(s.value, 0.01, 1e-12);
    EXPECT_TRUE(s.pressed);
    s.onMouseMove(190, 280);  // pressed on the track: no effect
    EXPECT_NEAR(s.value, 0.01, 1e-12);
    EXPECT_FALSE(s.onMouseUp(190, 280));
    EXPECT_FALSE(s.pressed);
    EXPECT_EQ(changes, 1);

    s.setValue(0.0);
    s.onMouseMove(190, 80);  // on the thumb (76..121)
    ASSERT_EQ(s.hoverPart, 3);
    EXPECT_TRUE(s.onMouseDown(190, 80));
    // The offset is thumb top minus mouse, 76 - 80. A drag to y 170 therefore puts the top at 166,
    // which is 90 into the travel.
    EXPECT_EQ(s.grabOffset, -4);
    s.onMouseMove(190, 80 + 90);  // thumb top to 166 of free travel 181
    EXPECT_NEAR(s.value, 90.0 / 181.0, 1e-12);
    s.onMouseMove(190, 1000);
    EXPECT_DOUBLE_EQ(s.value, 1.0);
    s.onMouseMove(190, 0);
    EXPECT_DOUBLE_EQ(s.value, 0.0);
}

TEST(SliderTest, EmptyRangeKeepsTheThumbAtTheStart) {
    UV::Slider s = makeExample();
    s.maxValue = 0.0;
    s.setValue(0.0);
    EXPECT_EQ(s.thumb.y0, 76);
}

TEST(SliderTest, PressWithNothingHoveredIsNotHandled) {
    UV::Slider s = makeExample();
    EXPECT_FALSE(s.onMouseDown(0, 0));
}

}  // namespace
