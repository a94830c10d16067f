// Tab: tab geometry, selection, forwarding to the shown page, drawing.
#include <gtest/gtest.h>

#include "recording_backends.h"
#include "ui/uv/button.h"
#include "ui/uv/container.h"
#include "ui/uv/tab.h"

namespace {

// Records what reaches it and reports presses handled on request.
class Probe : public UV::Widget {
public:
    void onMouseMove(int x, int y) override { moves.push_back(x); }
    bool onMouseDown(int x, int y) override {
        downs.push_back(x);
        // The answer is set by each test, so a test can tell whether the tab passes a page's
        // result on or drops it.
        return handles;
    }
    bool onMouseUp(int x, int y) override {
        ups.push_back(x);
        return handles;
    }
    void draw() override { ++draws; }
    std::vector<int> moves, downs, ups;
    int draws = 0;
    bool handles = false;
};

// Three pages with one probe each, on a bar 270 wide and 42 high, so each tab is 90 wide. The
// pages and the tab are given addresses of members, so a fixture has to stay where it was built.
struct ThreePages {
    UV::Page pages[3];
    Probe probes[3];
    UV::Tab tab;
    ThreePages() {
        const char* names[] = {"Layers", "Path", "Resource"};
        for (int i = 0; i < 3; ++i) {
            pages[i].addChild(&probes[i]);
            tab.addPage(names[i], &pages[i]);
        }
        tab.setPosition(0, 0);
        tab.setSize(270, 42);
    }
};

TEST(TabTest, FirstPageAddedIsSelected) {
    ThreePages t;
    EXPECT_EQ(t.tab.selected, 0);
}

TEST(TabTest, PressSelectsByPositionAndIsNeverHandled) {
    ThreePages t;
    struct Case {
        // The page is x / 90 rounded down: 89 gives 0 and 90 gives 1. The right edge, 270, would
        // give 3 and is held at the last page.
        int x, page;
    } cases[] = {{0, 0}, {89, 0}, {90, 1}, {100, 1}, {180, 2}, {270, 2}};
    for (const Case& c : cases) {
        t.probes[0].handles = true;
        EXPECT_FALSE(t.tab.onMouseDown(c.x, 20));
        EXPECT_EQ(t.tab.selected, c.page) << "x " << c.x;
    }
    EXPECT_TRUE(t.probes[0].downs.empty() && t.probes[1].downs.empty()) << "presses on the bar reach no page";
}

TEST(TabTest, EventsOutsideTheBarGoToTheShownPageOnly) {
    ThreePages t;
    t.probes[1].handles = true;
    // Selecting directly avoids a press on the bar, so the probe counts below come from the
    // forwarded events alone. Their y of 100 is below the bar.
    t.tab.selected = 1;
    EXPECT_FALSE(t.tab.onMouseDown(50, 100)) << "even a handled press is not reported";
    EXPECT_FALSE(t.tab.onMouseUp(50, 100));
    t.tab.onMouseMove(50, 100);
    EXPECT_EQ(t.probes[1].downs.size(), 1u);
    EXPECT_EQ(t.probes[1].ups.size(), 1u);
    EXPECT_EQ(t.probes[1].moves.size(), 1u);
    EXPECT_TRUE(t.probes[0].downs.empty() && t.probes[2].moves.empty());
    EXPECT_EQ(t.tab.hover, -1);

    t.tab.onMouseMove(200, 10);
    EXPECT_EQ(t.tab.hover, 2);
    EXPECT_EQ(t.probes[1].moves.size(), 1u) << "moves over the bar stay there";
    EXPECT_EQ(t.probes[1].ups.size(), 1u);
    t.tab.onMouseUp(200, 10);
    EXPECT_EQ(t.probes[1].ups.size(), 2u) << "releases always go to the shown page";
}

TEST(TabTest, DrawPlacesTabsAndCaptionsThenTheShownPage) {
    // The recorders have to be connected before draw() runs; their destructor disconnects them
    // when the test ends.
    RecordingBackends backends;
    ThreePages t;
    t.tab.hover = 2;
    t.tab.draw();
    // bar, then an outline and a fill per tab
    ASSERT_EQ(backends.rects.rects.size(), 7u);
    EXPECT_TRUE(sameRect(backends.rects.rects[0], 0, 0, 270, 42));
    // Tab i runs from 90 * i + 4 to 90 * (i + 1), which leaves a gap of 4 before each tab.
    int left[] = {4, 94, 184}, right[] = {90, 180, 270};
    // One colour per state: tab 0 is selected, tab 1 is plain and tab 2 is hovered.
    uint32_t fills[] = {0xff8a8a8a, 0xff555555, 0xffd2d2d2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sameRect(backends.rects.rects[1 + 2 * i], left[i], 14, right[i], 41));
        EXPECT_TRUE(sameRect(backends.rects.rects[2 + 2 * i], left[i], 14, right[i], 42));
        EXPECT_EQ(backends.rects.rects[2 + 2 * i].colors[0], fills[i]);
        EXPECT_EQ(backends.fonts.texts[i].x, (float)(left[i] + 6));
        EXPECT_EQ(backends.fonts.texts[i].y, 32.0f);
    }
    EXPECT_EQ(t.probes[0].draws, 1);
    EXPECT_EQ(t.probes[1].draws + t.probes[2].draws, 0);
}

TEST(TabTest, EmptyTabIgnoresEventsAndZeroWidthBarDoesNotDivideByZero) {
    UV::Tab empty;
    EXPECT_FALSE(empty.onMouseDown(0, 0));
    EXPECT_EQ(empty.selected, -1);
    UV::Rect b;
    empty.getBounds(b);
    EXPECT_EQ(b.x1, 0);

    UV::Page page;
    UV::Tab narrow;
    // The width is never set, so the width per tab is 0; position 0 must still resolve to the
    // first page.
    narrow.addPage("only", &page);
    narrow.onMouseDown(0, 0);
    narrow.onMouseMove(0, 0);
    EXPECT_EQ(narrow.selected, 0);
    EXPECT_EQ(narrow.hover, 0);
}

}  // namespace
