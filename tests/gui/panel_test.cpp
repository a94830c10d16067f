// The control panel without a window: layout, switch rules, combo callbacks,
// start-location refills and the error list.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "log/log.h"
#include "render/display_toggles.h"
#include "ui/controller.h"

namespace {

// Drives one Controller panel through its widget tree, without a window, and checks the results in
// global display flags, controller fields and recorded callbacks. The recorders stand in for the
// application: panel() hands them over when it builds the panel, and tests read what they
// collected. Clicks enter at the root container, so page selection and hit testing are exercised
// along with the widgets. Because the panel is shared by the whole process, a test has to put back
// whatever SetUp does not reset.
struct PathCall {
    int fromIndex, fromKind, toIndex, toKind;
};
// Emptied by SetUp, and again inside tests just before a step whose own requests are to be
// counted.
std::vector<PathCall> pathCalls;
void recordPath(int a, int b, int c, int d) { pathCalls.push_back({a, b, c, d}); }
// The toolbar actions the test hands to the panel, recorded by name.
std::vector<std::string> actionCalls;
void recordOpen(UV::Widget*, void*) { actionCalls.push_back("open"); }
void recordSave(UV::Widget*, void*) { actionCalls.push_back("save"); }
void recordReload(UV::Widget*, void*) { actionCalls.push_back("reload"); }

// One panel for the whole process: the panel is built once per run.
Controller& panel() {
    // Never deleted, so pointers into the widget tree stay usable from one test to the next. The
    // folder change comes before construction and stays in force for the rest of the process; if
    // it fails, the failure is recorded but the build still goes ahead.
    static Controller* controller = nullptr;
    if (!controller) {
        if (chdir(TESSARY_RUNTIME_DIR) != 0) ADD_FAILURE() << "no runtime folder " << TESSARY_RUNTIME_DIR;
        controller = new Controller();
        PanelActions actions;
        actions.openMap = recordOpen;
        actions.saveImage = recordSave;
        actions.reloadConfig = recordReload;
        actions.pathRequest = recordPath;
        controller->buildPanel(actions);
        controller->toolbar->setPosition(0, 384);  // where the window puts it
    }
    return *controller;
}

// These helpers rely on child order and use unchecked casts: the tab bar must stay the core's
// first child, and the stack the first child of its page.
UV::Tab* tabBar(Controller& c) { return static_cast<UV::Tab*>(c.core->children[0]); }
UV::VStack* stackOf(Controller& c, int tab) { return static_cast<UV::VStack*>(tabBar(c)->pages[tab]->children[0]); }
// The index counts all children of the stack, not just switches. The tables below skip index 6 on
// page 0, so don't assume that every index can be cast.
UV::Switch* switchAt(Controller& c, int tab, int index) {
    return static_cast<UV::Switch*>(stackOf(c, tab)->children[index]);
}

// A release inside the widget, as the window would deliver it.
void click(UV::Container* root, int x, int y) {
    root->onMouseMove(x, y);
    root->mouseDownEntry(x, y);
    root->mouseUpEntry(x, y);
}

class PanelTest : public ::testing::Test {
protected:
    // Page selection and display flags would otherwise leak between tests. Combo choices, the
    // toolbar position and actionCalls are not reset here, so the tests that change them take care
    // of them.
    void SetUp() override {
        resetDisplayToggles();
        pathCalls.clear();
        Controller& c = panel();
        tabBar(c)->selected = 0;
        blinkSwitch->on = false;
        siegeSwitch->on = false;
    }
};

// Expects the start combos to be empty and both kinds to be 0, so it must not follow a test that
// leaves them filled or changed.
TEST_F(PanelTest, StartUpStateOfTheThreePages) {
    Controller& c = panel();
    UV::Tab* tab = tabBar(c);
    ASSERT_EQ(tab->names.size(), 3u);
    EXPECT_EQ(tab->names[0], "Layers");
    EXPECT_EQ(tab->names[1], "Path");
    EXPECT_EQ(tab->names[2], "Resource");
    EXPECT_EQ(c.core->children.size(), 2u);
    EXPECT_EQ(c.core->children[1], c.toolbar) << "toolbar after the tab bar";
    EXPECT_EQ(c.core->pages.size(), 4u);

    struct Row {
        int tab, index;
        const char* caption;
        bool on;
        int x, y;
    } rows[] = {
        {0, 0, "Height", true, 16, 68},           {0, 1, "Openness", true, 16, 116},
        {0, 2, "Bases", false, 16, 164},          {0, 3, "Blink Map", false, 16, 212},
        {0, 4, "Siege Map", false, 16, 244},      {0, 5, "Influence", false, 16, 292},
        {0, 7, "Regions", false, 140, 164},       {0, 8, "Walls", false, 140, 212},
        {0, 9, "Twins", false, 140, 244},
        {1, 0, "Show Pathing", false, 16, 68},    {2, 0, "Photon Overcharge", false, 16, 68},
        {2, 1, "Watchtowers", true, 16, 116},     {2, 2, "Destructible", true, 16, 164},
        {2, 3, "LoS Blocker", true, 16, 212},     {2, 4, "Vespene Balance", false, 16, 260},
    };
    for (const Row& r : rows) {
        UV::Switch* sw = switchAt(c, r.tab, r.index);
        EXPECT_EQ(sw->text, r.caption);
        EXPECT_EQ(sw->on, r.on) << r.caption;
        EXPECT_EQ(sw->bounds.x0, r.x) << r.caption;
        EXPECT_EQ(sw->bounds.y0, r.y) << r.caption;
    }

    // Each kind combo starts 62 to the right of its location combo: 16 + 62 = 78 and 140 + 62 =
    // 202.
    struct ComboRow {
        UV::Combo* combo;
        int x, y, w;
    } combos[] = {{c.layerCombo, 16, 324, 68}, {c.fromCombo, 16, 110, 68}, {c.fromKindCombo, 78, 110, 42},
                  {c.toCombo, 140, 110, 68},   {c.toKindCombo, 202, 110, 42}};
    for (const ComboRow& r : combos) {
        EXPECT_EQ(r.combo->x, r.x);
        EXPECT_EQ(r.combo->y, r.y);
        EXPECT_EQ(r.combo->width, r.w);
        EXPECT_EQ(r.combo->height, 22);
    }
    EXPECT_EQ(c.fromKindCombo->list->selectedText(), "main");
    EXPECT_EQ(c.toKindCombo->list->selectedText(), "main");
    EXPECT_EQ(c.fromKind, 0);
    EXPECT_EQ(c.toKind, 0);
    EXPECT_TRUE(c.fromCombo->list->items.empty());

    // The "to" label sits on the Path page itself.
    UV::Label* to = static_cast<UV::Label*>(tab->pages[1]->children[1]);
    EXPECT_EQ(to->text, "to");
    EXPECT_EQ(to->bounds.x0, 124);
    EXPECT_EQ(to->bounds.y0, 119);

    const char* captions[] = {"Reload Config", "Load Map...", "Save Image..."};
    ASSERT_EQ(c.toolbar->children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* b = static_cast<UV::ImageButton*>(c.toolbar->children[i]);
        EXPECT_EQ(b->text, captions[i]);
        EXPECT_EQ(b->bounds.x1 - b->bounds.x0, 72);
        EXPECT_EQ(b->bounds.y1 - b->bounds.y0, 72);
        // Image handles count from 1, so handle 3 is surfaces[2]. Zero has to stop the test here,
        // before the subtraction below turns it into an invalid index.
        ASSERT_NE(b->image, 0);
        SDL_Surface* icon = UV::imageStore->surfaces[b->image - 1];
        ASSERT_NE(icon, nullptr) << captions[i];
        EXPECT_LE(icon->w, 60);
        EXPECT_LE(icon->h, 60);
    }
}

TEST_F(PanelTest, ToolbarFollowsTheWindowBottom) {
    Controller& c = panel();
    // In child order, which is not left to right: the first child, "Reload Config", is the
    // rightmost. The buttons sit 12 below the toolbar's origin, so 384 gives 396 and 604 gives
    // 616.
    int xs[] = {188, 12, 101};
    for (int i = 0; i < 3; ++i) {
        auto* b = static_cast<UV::ImageButton*>(c.toolbar->children[i]);
        EXPECT_EQ(b->bounds.x0, xs[i]);
        EXPECT_EQ(b->bounds.y0, 396);
    }
    c.toolbar->setPosition(0, 604);
    EXPECT_EQ(static_cast<UV::ImageButton*>(c.toolbar->children[0])->bounds.y0, 616);
    // Other tests click the buttons at their old height, so the shared toolbar must go back.
    c.toolbar->setPosition(0, 384);
}

TEST_F(PanelTest, ToolbarButtonsRunTheActionsTheApplicationGave) {
    Controller& c = panel();
    actionCalls.clear();
    // Adding 36, half of the 72 pixel button, aims at its centre.
    click(c.core, 12 + 36, 396 + 36);   // "Load Map..."
    click(c.core, 101 + 36, 396 + 36);  // "Save Image..."
    click(c.core, 188 + 36, 396 + 36);  // "Reload Config"
    EXPECT_EQ(actionCalls, (std::vector<std::string>{"open", "save", "reload"}));
}

TEST_F(PanelTest, PlainSwitchesInvertTheirFlagAndStayInStep) {
    Controller& c = panel();
    struct Row {
        int tab, index;
        bool* flag;
    } rows[] = {{0, 0, &showHeight},          {0, 1, &showOpenness},      {0, 2, &showBases},
                {0, 5, &showInfluence},       {1, 0, &showPathing},       {2, 0, &showPhotonOvercharge},
                {2, 1, &showWatchtowers},     {2, 2, &showDestructibles}, {2, 3, &showLosBlockers},
                {2, 4, &showVespeneBalance},  {0, 7, &showRegions},       {0, 8, &showWalls},
                {0, 9, &showTwins}};
    for (const Row& r : rows) {
        // Only the selected page gets clicks, so the row's page must be shown first.
        tabBar(c)->selected = r.tab;
        UV::Switch* sw = switchAt(c, r.tab, r.index);
        bool before = *r.flag;
        ASSERT_EQ(sw->on, before) << sw->text;
        click(c.core, sw->bounds.x0 + 5, sw->bounds.y0 + 5);
        EXPECT_EQ(*r.flag, !before) << sw->text;
        EXPECT_EQ(sw->on, *r.flag) << sw->text;
        // The second click proves that the switch toggles both ways and also restores the flag.
        click(c.core, sw->bounds.x0 + 5, sw->bounds.y0 + 5);
        EXPECT_EQ(*r.flag, before) << sw->text;
    }
}

TEST_F(PanelTest, BlinkAndSiegeMapsExcludeEachOther) {
    Controller& c = panel();
    click(c.core, 20, 216);  // Blink Map
    EXPECT_EQ(overlayMode, 1);
    EXPECT_TRUE(blinkSwitch->on);
    click(c.core, 20, 248);  // Siege Map
    EXPECT_EQ(overlayMode, 2);
    EXPECT_TRUE(siegeSwitch->on);
    EXPECT_FALSE(blinkSwitch->on);
    // Clicking the active map again turns the overlay off instead of returning to the blink map.
    click(c.core, 20, 248);
    EXPECT_EQ(overlayMode, 0);
    EXPECT_FALSE(siegeSwitch->on);
    EXPECT_FALSE(blinkSwitch->on);
}

TEST_F(PanelTest, OnlyTheShownPageReceivesClicks) {
    Controller& c = panel();
    click(c.core, 100, 20);  // the "Path" tab
    EXPECT_EQ(tabBar(c)->selected, 1);
    // Both switches have their corner at (16, 68) on their own pages, so this point lies in each;
    // showHeight staying true shows that the hidden page was not hit.
    click(c.core, 20, 72);  // "Show Pathing", not "Height"
    EXPECT_TRUE(showPathing);
    EXPECT_TRUE(showHeight);
}

TEST_F(PanelTest, StartLocationCombosAreRefilledAndKindsKept) {
    Controller& c = panel();
    MapAnalysis map("", "m", "m.SC2Map");
    const char* labels[] = {"12 o'clock", "3 o'clock", "6 o'clock", "9 o'clock"};
    map.startLocations.resize(4);
    for (int i = 0; i < 4; ++i) std::strcpy(map.startLocations[i].label, labels[i]);

    c.fromKindCombo->select(1);  // the user chose "nat" earlier
    EXPECT_EQ(c.fromKind, 1);
    ASSERT_EQ(pathCalls.size(), 1u);
    pathCalls.clear();

    // The refill selects the first location as start and the second as goal, but leaves the kinds
    // alone.
    c.fillStartLocationCombos(map);
    for (UV::Combo* combo : {c.fromCombo, c.toCombo, c.layerCombo}) {
        ASSERT_EQ(combo->list->items.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(combo->list->items[i], labels[i]);
    }
    EXPECT_EQ(c.fromCombo->list->selectedText(), "12 o'clock");
    EXPECT_EQ(c.toCombo->list->selectedText(), "3 o'clock");
    EXPECT_EQ(c.layerIndex, 0);
    ASSERT_FALSE(pathCalls.empty());
    // A refill may send several requests while the combos change; only the last has to carry the
    // complete final choice.
    const PathCall& last = pathCalls.back();
    EXPECT_EQ(last.fromIndex, 0);
    EXPECT_EQ(last.fromKind, 1) << "the kind choice survives a new map";
    EXPECT_EQ(last.toIndex, 1);
    EXPECT_EQ(last.toKind, 0);

    pathCalls.clear();
    c.toKindCombo->select(2);
    ASSERT_EQ(pathCalls.size(), 1u);
    EXPECT_EQ(pathCalls[0].toKind, 2);
    EXPECT_EQ(pathCalls[0].fromKind, 1);
    // SetUp leaves the kinds alone, so they are returned to "main" here. These selections may
    // request paths too, hence the clear that follows.
    c.fromKindCombo->select(0);
    c.toKindCombo->select(0);

    pathCalls.clear();
    c.layerCombo->select(3);
    EXPECT_EQ(c.layerIndex, 3);
    EXPECT_TRUE(pathCalls.empty()) << "the layer choice computes no path";
}

TEST_F(PanelTest, MapWithoutStartLocationsLeavesCombosEmpty) {
    Controller& c = panel();
    MapAnalysis map("", "m", "m.SC2Map");
    c.fillStartLocationCombos(map);
    EXPECT_TRUE(c.fromCombo->list->items.empty());
    // The goal index stays 1 although the list has no items, so code using toIndex must check it
    // against the number of locations. The text of such a selection is empty.
    EXPECT_EQ(c.toCombo->list->selected, 1);
    EXPECT_EQ(c.toCombo->list->selectedText(), "");
    EXPECT_EQ(c.toIndex, 1);
}

TEST_F(PanelTest, ErrorsGoToTheMessageListOnceThePanelIsBuilt) {
    Controller& c = panel();
    // Sizes are compared with earlier ones because the shared list may already hold messages.
    size_t before = c.messageList->items.size();
    size_t kept = errorSink().kept.size();
    testing::internal::CaptureStderr();
    logError("Heap underflow.\n");
    logError("Heap underflow.\n");
    // Capturing ends before the first ASSERT, which could otherwise leave the test with stderr
    // still redirected.
    std::string err = testing::internal::GetCapturedStderr();
    // Two equal messages give two entries: repeats are not merged.
    ASSERT_EQ(c.messageList->items.size(), before + 2);
    EXPECT_EQ(c.messageList->items.back(), "Heap underflow.\n");
    EXPECT_EQ(errorSink().kept.size(), kept);
    EXPECT_NE(err.find("Heap underflow."), std::string::npos);
    EXPECT_EQ(c.messageList->x, 16);
    EXPECT_EQ(c.messageList->width, 182);
}

TEST(PanelBuildTest, SecondBuildDoesNothing) {
    Controller& c = panel();
    UV::Core* core = c.core;
    UV::Combo* from = c.fromCombo;
    // Called without actions; the same core and combo pointers afterwards show that the existing
    // widgets were kept.
    c.buildPanel();
    EXPECT_EQ(c.core, core);
    EXPECT_EQ(c.fromCombo, from);
}

}  // namespace
