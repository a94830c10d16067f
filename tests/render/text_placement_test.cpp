// Texts of the map view stay inside the view: the placement rule on its own,
// a base label at the map's right edge drawn with the real font and read
// back, and every text of a small map's view measured with the real font.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "render/display_toggles.h"
#include "render/map_view.h"
#include "render/text_placement.h"
#include "ui/sdl_backends.h"
#include "view_fixture.h"

namespace {

TEST(TextPlacement, ATextMovesOnlyWhenItWouldLeaveTheImageAndOnlyAsFarAsItMust) {
    // A 100 x 16 text in a 300 x 200 image; the shadow reaches one pixel up and left.
    struct Case {
        const char* what;
        float x, y;
        float placedX, placedY;
    } cases[] = {
        {"fits: stays at its anchor", 50, 100, 50, 100},
        {"fits exactly at the right edge", 200, 100, 200, 100},
        {"crosses the right edge", 250, 100, 200, 100},
        {"crosses the left edge (its shadow does)", 0, 100, 1, 100},
        {"far left", -40, 100, 1, 100},
        {"crosses the bottom", 50, 230, 50, 200},
        {"crosses the top", 50, 10, 50, 17},
        {"out at a corner", 290, 250, 200, 200},
    };
    for (const Case& c : cases) {
        const TextAnchor placed = keepTextInside(c.x, c.y, 100, 16, 300, 200);
        EXPECT_EQ(placed.x, c.placedX) << c.what;
        EXPECT_EQ(placed.y, c.placedY) << c.what;
    }
    // Wider than the image: its start is kept in view.
    EXPECT_EQ(keepTextInside(50, 100, 400, 16, 300, 200).x, 1.0f);
    // Nothing measured (a back-end that cannot tell): only the anchor's own limits apply.
    EXPECT_EQ(keepTextInside(120, 100, 0, 0, 300, 200).x, 120.0f);
}

// The program's font at the view's two sizes, opened from the runtime folder.
class RealFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TTF_WasInit() == 0) {
            ASSERT_EQ(TTF_Init(), 0);
        }
        const std::string file = std::string(TESSARY_RUNTIME_DIR) + "/FreeSansBold.ttf";
        for (auto [number, size] : {std::pair{1, 16}, std::pair{2, 14}}) {
            TTF_Font* font = TTF_OpenFont(file.c_str(), size);
            if (font == nullptr) {
                GTEST_SKIP() << "no font at " << file;
            }
            fonts.fontTable[number] = font;
        }
        showHeight = showOpenness = showInfluence = showPhotonOvercharge = showWatchtowers = false;
        showDestructibles = showLosBlockers = showVespeneBalance = false;
        overlayMode = 0;
    }
    void TearDown() override {
        for (auto& entry : fonts.fontTable)
            if (entry.second) TTF_CloseFont(entry.second);
        fonts.fontTable.clear();
        resetDisplayToggles();
    }
    SdlFontManager fonts;
};

// Lit (not black) pixels of the surface's rows y0..y1-1.
int litPixels(SoftwareTarget& target, int y0, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < target.surface->w; ++x) lit += target.pixel(x, y) != 0xFF000000u;
    return lit;
}

TEST_F(RealFontTest, BaseLabelAtTheMapsRightEdgeLiesWhollyInsideTheView) {
    showBases = true;
    MapAnalysis a = makeViewAnalysis(64, 64);  // closed cells: the view is black but for its texts
    a.bases.resize(1);
    a.bases[0].location = MapPoint::fromMap(62.5f, 30.5f);  // two cells from the right edge
    StartLocation start;
    std::snprintf(start.label, sizeof start.label, "%s", "1 o'clock");
    start.mainBase = 0;
    a.startLocations.push_back(start);
    MapViewSource view;
    view.analysis = &a;
    view.textureWidth = a.gridPointsWide * 4 + 32;
    view.textureHeight = a.gridPointsHigh * 4 + 240;
    const std::string label = "Main @ 1 o'clock";
    const int baseY = 4 * (64 - a.bases[0].location.pointY) + 164;  // the base's view row

    SoftwareTarget drawn(view.textureWidth, view.textureHeight);
    fonts.fontRenderer = drawn.renderer;
    UV::textRenderer = &fonts;
    drawMapView(drawn.renderer, view);

    // The whole label, drawn where nothing cuts it.
    SoftwareTarget whole(400, 60);
    fonts.fontRenderer = whole.renderer;
    fonts.drawText(20, 40, 2, label.c_str());
    const int wholeLit = litPixels(whole, 0, 60);
    ASSERT_GT(wholeLit, 100);
    int width = 0, height = 0;
    fonts.measureText(2, label.c_str(), width, height);
    ASSERT_GT(4 * (a.bases[0].location.pointX + 1) + 16 - 26 + width, view.textureWidth)
        << "at its anchor the label would leave the view";
    // The label hangs 12 pixels below its base; the band holds nothing else.
    const int bandTop = baseY - 20, bandBottom = baseY + 40;
    EXPECT_EQ(litPixels(drawn, bandTop, bandBottom), wholeLit)
        << "the label's pixels in the view are not all of its pixels: it was cut";
    int rightmost = -1;
    for (int y = bandTop; y < bandBottom; ++y)
        for (int x = 0; x < view.textureWidth; ++x)
            if (drawn.pixel(x, y) != 0xFF000000u) rightmost = std::max(rightmost, x);
    EXPECT_GE(rightmost, view.textureWidth - 4) << "moved no farther than needed: it ends at the right edge";
}

// Records each text's box as the real font measures it.
class MeasuredRecorder : public UV::FontManager {
public:
    explicit MeasuredRecorder(SdlFontManager& fonts) : fonts(fonts) {}
    struct Box {
        std::string text;
        float x, y;
        int width, height;
    };
    std::vector<Box> boxes;
    void drawText(float x, float y, int font, const char* text) override {
        int width = 0, height = 0;
        fonts.measureText(font, text, width, height);
        boxes.push_back({text, x, y, width, height});
    }
    void measureText(int font, const char* text, int& width, int& height) override {
        fonts.measureText(font, text, width, height);
    }

private:
    SdlFontManager& fonts;
};

TEST_F(RealFontTest, EveryTextOfASmallMapsViewLiesInsideIt) {
    // 30 x 30 cells: a view 156 pixels wide, narrower than the footer and the path block.
    showBases = showPathing = true;
    MapAnalysis a = makeViewAnalysis(30, 30);
    a.bases.resize(3);
    a.bases[0].location = MapPoint::fromMap(1.5f, 1.5f);
    a.bases[1].location = MapPoint::fromMap(28.5f, 28.5f);
    a.bases[2].location = MapPoint::fromMap(28.5f, 1.5f);
    StartLocation start;
    std::snprintf(start.label, sizeof start.label, "%s", "11 o'clock");
    start.mainBase = 0;
    start.naturalBase = 1;
    start.thirdBase = 2;
    a.startLocations.push_back(start);
    PathData paths;
    MapPoint p = MapPoint::fromMap(0, 0);
    p.x = 30.0f;
    p.y = 200.0f;
    paths.cwalkPath = {p, p};
    paths.groundPathLength = 131.3f;
    paths.cwalkPathLength = 124.0f;
    paths.airPathLength = 120.5f;
    paths.fromLabel = "11 o'clock";
    paths.fromKindText = "main";
    paths.toLabel = "5 o'clock";
    paths.toKindText = "nat";
    MapViewSource view;
    view.analysis = &a;
    view.paths = &paths;
    view.textureWidth = a.gridPointsWide * 4 + 32;
    view.textureHeight = a.gridPointsHigh * 4 + 240;

    SoftwareTarget target(view.textureWidth, view.textureHeight);
    MeasuredRecorder recorder(fonts);
    UV::textRenderer = &recorder;
    drawMapView(target.renderer, view);

    std::string footer;
    for (const MeasuredRecorder::Box& box : recorder.boxes) {
        if (box.width > view.textureWidth - 1) {
            // Fits nowhere (the path lines on so narrow a view): its start stays in view.
            EXPECT_EQ(box.x, 1.0f) << box.text;
            continue;
        }
        EXPECT_GE(box.x - 1, 0.0f) << box.text;
        EXPECT_LE(box.x + (float)box.width, (float)view.textureWidth) << box.text;
        EXPECT_GE(box.y - (float)box.height - 1, 0.0f) << box.text;
        EXPECT_LE(box.y, (float)view.textureHeight) << box.text;
        if (box.y > (float)(view.textureHeight - 60)) footer += (footer.empty() ? "" : " ") + box.text;
    }
    EXPECT_EQ(footer, "Tessary for HotS alpha, algorithms 1.8") << "the footer, broken into lines, reads whole";
    for (const char* text : {"Main @ 11 o'clock", "Natural", "Third", "Playable area", "30 x 30"}) {
        bool found = false;
        for (const MeasuredRecorder::Box& box : recorder.boxes) found |= box.text == text;
        EXPECT_TRUE(found) << text;
    }
}

}  // namespace
