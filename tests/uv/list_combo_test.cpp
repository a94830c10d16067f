// List and Combo: row geometry with scrolling, hit tests, selection and the drop-down.
#include <gtest/gtest.h>

#include "recording_backends.h"
#include "ui/uv/button.h"
#include "ui/uv/combo.h"
#include "ui/uv/container.h"
#include "ui/uv/tab.h"

namespace {

// Checks the scrolling list and the drop-down built on it: which row a point hits, what a press
// selects, who is notified and how a press travels past an open list. Rows are 20 pixels high.
// Combo tests move the pointer before a press, because the combo goes by the last hover and not by
// the press position. The counting callback keeps the last sender, so a test can tell a combo's
// notification from its list's.
struct CountingCallback : UV::Callback {
    void call(UV::Widget* sender, void*) override {
        ++calls;
        last = sender;
    }
    int calls = 0;
    UV::Widget* last = nullptr;
};

// The box covers x 16 to 84 and y 110 to 132. The caller owns the combo and puts it in a
// unique_ptr.
UV::Combo* threeItemCombo() {
    auto* combo = new UV::Combo();
    for (const char* s : {"main", "nat", "3rd"}) combo->addItem(s);
    combo->setPosition(16, 110);
    combo->setSize(68, 22);
    return combo;
}

TEST(ListTest, ScrolledRowsOfTheWorkedExample) {
    RecordingBackends backends;
    UV::List list;
    for (int i = 0; i < 20; ++i) list.items.push_back("item " + std::to_string(i));
    list.setSize(182, 258);
    list.setPosition(16, 60);
    // The content is 20 rows plus a spare one, 21 * 20 = 420 pixels, in a box of 258. Half of the
    // remaining 162 gives the offset of -81, so item 5 starts at 60 + 100 - 81 = 79.
    list.scrollBar->value = 0.5;
    EXPECT_EQ(list.scrollOffset(), -81);
    EXPECT_EQ(list.itemAt(20, 60 + 19), 5) << "item 5's row starts at y + 19";
    EXPECT_EQ(list.itemAt(20, 60 + 18), 4);
    list.draw();
    bool found = false;
    for (const RecordedText& t : backends.fonts.texts)
        if (t.text == "item 4") {
            found = true;
            EXPECT_EQ(t.y, 60.0f + 14.0f);
            EXPECT_EQ(t.x, 26.0f);
        }
    EXPECT_TRUE(found);
    for (const RecordedText& t : backends.fonts.texts) EXPECT_NE(t.text, "item 0") << "rows above the box are skipped";
}

TEST(ListTest, HitTestHasNoBottomEdgeButNeedsAnItem) {
    UV::List list;
    list.items = {"a", "b", "c"};
    list.setPosition(0, 0);
    list.setSize(100, 20);  // 80 of content: scrolls, value 0
    EXPECT_EQ(list.itemAt(50, 45), 2) << "below the box still hits a row";
    EXPECT_EQ(list.itemAt(50, 65), -1) << "the spare row holds no item";
    EXPECT_EQ(list.itemAt(101, 5), -1);
    EXPECT_EQ(list.itemAt(100, 5), 0) << "right edge included";
    EXPECT_EQ(list.itemAt(50, -1), -1);
}

TEST(ListTest, SelectedTextAndMinusOneHeight) {
    UV::List list;
    list.items = {"a", "b", "c"};
    EXPECT_EQ(list.selectedText(), "");
    // 3 is one past the last index; like the initial state without a selection, it gives an empty
    // text and no failed access.
    list.selected = 3;
    EXPECT_EQ(list.selectedText(), "");
    list.selected = 1;
    EXPECT_EQ(list.selectedText(), "b");
    // A height of -1 fits the list to its items: 3 * 20 = 60, without the spare row that scrolling
    // content has.
    list.setSize(68, -1);
    EXPECT_EQ(list.height, 60);
    EXPECT_FALSE(list.scrollBarShown);
    list.setSize(68, 300);
    EXPECT_FALSE(list.scrollBarShown) << "hidden for good";
}

TEST(ListTest, PressSelectsNotifiesAndOnlyTheScrollBarComesFirst) {
    CountingCallback callback;
    UV::List list;
    list.items = {"a", "b"};
    list.onSelect = &callback;
    list.setSize(100, 200);
    list.setPosition(0, 0);
    EXPECT_TRUE(list.onMouseDown(10, 25));
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(callback.last, &list);
    // y 150 falls in row 7, which holds no item, so the press is not handled and the earlier
    // selection stays.
    EXPECT_FALSE(list.onMouseDown(10, 150));
    EXPECT_EQ(list.selected, 1);

    // y 195 would be row 9, also without an item, so the handled press has to come from the scroll
    // bar. The callback count stays at 1 because scrolling selects nothing.
    list.onMouseMove(90, 195);  // over the scroll bar's lower arrow
    EXPECT_TRUE(list.onMouseDown(90, 195));
    EXPECT_EQ(callback.calls, 1);
    EXPECT_FALSE(list.onMouseUp(90, 195));
}

TEST(ComboTest, OpenChooseAndShowOfTheWorkedExample) {
    RecordingBackends backends;
    CountingCallback callback;
    std::unique_ptr<UV::Combo> combo(threeItemCombo());
    combo->onSelect = &callback;
    combo->onMouseMove(30, 120);
    EXPECT_TRUE(combo->onMouseDown(30, 120));
    EXPECT_TRUE(combo->open);
    EXPECT_EQ(combo->list->x, 16);
    // The list opens right under the box, at 110 + 22 = 132, with the box's width and a height of
    // three rows.
    EXPECT_EQ(combo->list->y, 132);
    EXPECT_EQ(combo->list->width, 68);
    EXPECT_EQ(combo->list->height, 60);

    // 150 - 132 = 18 is still in the first row, so this press picks item 0 and closes the list.
    combo->onMouseMove(30, 150);
    EXPECT_TRUE(combo->onMouseDown(30, 150));
    EXPECT_EQ(combo->list->selected, 0);
    EXPECT_FALSE(combo->open);
    EXPECT_EQ(callback.calls, 1);
    // The combo passes itself as the sender, so a handler can read the combo without knowing about
    // its inner list.
    EXPECT_EQ(callback.last, combo.get());

    combo->draw();
    ASSERT_EQ(backends.fonts.texts.size(), 1u);
    EXPECT_EQ(backends.fonts.texts[0].text, "main");
    EXPECT_EQ(backends.fonts.texts[0].x, 26.0f);
    EXPECT_EQ(backends.fonts.texts[0].y, 126.0f);
    EXPECT_EQ(backends.rects.rects.size(), 2u) << "box and button area, no list while closed";
}

TEST(ComboTest, PressElsewhereClosesAndPassesOn) {
    std::unique_ptr<UV::Combo> combo(threeItemCombo());
    combo->onMouseMove(30, 120);
    combo->onMouseDown(30, 120);
    ASSERT_TRUE(combo->open);
    combo->onMouseMove(250, 400);
    // The combo closes but reports the press as not handled, so a container goes on to offer it to
    // later children.
    EXPECT_FALSE(combo->onMouseDown(250, 400));
    EXPECT_FALSE(combo->open);
}

TEST(ComboTest, LastHoverDecidesNotThePressPosition) {
    std::unique_ptr<UV::Combo> combo(threeItemCombo());
    combo->onMouseMove(30, 120);
    EXPECT_TRUE(combo->onMouseDown(500, 500)) << "the pointer was last seen inside";
    EXPECT_TRUE(combo->open);
    EXPECT_TRUE(combo->onMouseDown(500, 500)) << "a second press inside closes";
    EXPECT_FALSE(combo->open);
}

TEST(ComboTest, PressBelowTheLastItemClosesAndPassesOn) {
    std::unique_ptr<UV::Combo> combo(threeItemCombo());
    combo->onMouseMove(30, 120);
    combo->onMouseDown(30, 120);
    // The open list covers y 132 to 192. A press at 200 misses it and counts as a press elsewhere,
    // so nothing is selected.
    combo->onMouseMove(30, 200);  // below the 60-pixel list
    EXPECT_FALSE(combo->onMouseDown(30, 200));
    EXPECT_FALSE(combo->open);
    EXPECT_EQ(combo->list->selected, -1);
}

TEST(ComboTest, SelectFromCodeNotifiesUncheckedAndClearKeepsTheIndex) {
    RecordingBackends backends;
    CountingCallback comboCallback, listCallback;
    std::unique_ptr<UV::Combo> combo(threeItemCombo());
    combo->onSelect = &comboCallback;
    combo->list->onSelect = &listCallback;
    // The index is stored without a range check, and the list's own callback fires as well as the
    // combo's. Handlers must therefore cope with an index that has no item.
    combo->select(7);
    EXPECT_EQ(combo->list->selected, 7);
    EXPECT_EQ(listCallback.calls, 1);
    EXPECT_EQ(comboCallback.calls, 1);
    combo->draw();
    EXPECT_TRUE(backends.fonts.texts.empty()) << "an index beyond the items shows no text";

    combo->select(1);
    // The old index outlives the items, so code that refills the combo finds item 1 selected again
    // unless it selects something else.
    combo->clearItems();
    EXPECT_EQ(combo->list->selected, 1);
    backends.clear();
    combo->draw();
    EXPECT_TRUE(backends.fonts.texts.empty());
}

TEST(ComboTest, OpenListReachingTheToolbarAlsoLetsTheToolbarClick) {
    // As in the panel: the combo sits on a tab's page, and a tab never reports
    // a press handled, so the toolbar button behind the list sees the press
    // too and is clicked by the release.
    static int clicks = 0;
    // A plain container is enough here, since nothing is drawn and just the passing of events
    // matters.
    UV::Container core;
    UV::Tab tab;
    UV::Page page;
    tab.addPage("Layers", &page);
    tab.setSize(270, 42);
    std::unique_ptr<UV::Combo> combo(threeItemCombo());
    combo->setPosition(16, 380);
    combo->setSize(68, 22);  // list from y 402
    page.addChild(combo.get());
    UV::ButtonDesc desc;
    desc.bounds = UV::Rect{12, 396, 84, 468};
    desc.onClick = [](UV::Widget*, void*) { ++clicks; };
    UV::Button button(desc);
    // The tab goes in first, so the combo handles a press before the button sees it.
    core.addChild(&tab);
    core.addChild(&button);
    // y 390 is inside the combo's box, 380 to 402, but above the button's top at 396, so the
    // opening press leaves the button alone.
    core.onMouseMove(30, 390);
    core.mouseDownEntry(30, 390);
    ASSERT_TRUE(combo->open);
    // y 425 is in both the open list and the button. In the list it is row 1, as 425 - 402 = 23.
    core.onMouseMove(30, 425);
    // The result is false although the combo took the press: neither the tab nor the button
    // reports a press as handled.
    EXPECT_FALSE(core.mouseDownEntry(30, 425));
    EXPECT_EQ(combo->list->selected, 1);
    EXPECT_FALSE(combo->open);
    EXPECT_EQ(button.state, 2) << "the button saw the press";
    EXPECT_TRUE(core.mouseUpEntry(30, 425));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
