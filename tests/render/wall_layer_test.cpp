// The Walls layer: the batch tool's renderWalls image of built maps read
// back (every start location's walls outlined, the add-on dashed, the gap
// filled), and the names of one start location's buildings beside its walls.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "render/color_math.h"
#include "render/display_toggles.h"
#include "render/map_view.h"
#include "render/wall_layer.h"
#include "report/images.h"
#include "tests/structure/structure_maps.h"
#include "view_fixture.h"

namespace {

// Full alpha (255) makes the value comparable with what at() returns, which forces the alpha byte
// to 0xff.
uint32_t colorNamed(const MapAnalysis& map, const char* name) { return colorToArgb(map.namedColor(name), 255); }

// Reads one pixel of a surface that must already be ARGB8888, with x and y inside it, as nothing
// checks the bounds. The row offset uses the pitch in bytes because rows may be padded beyond
// their width.
uint32_t at(SDL_Surface* argb, int x, int y) {
    return ((const uint32_t*)((const uint8_t*)argb->pixels + (size_t)y * (size_t)argb->pitch))[x] | 0xff000000u;
}

// Boxes are half-open: x1 and y1 lie just outside. Boxes that only share an edge don't overlap:
// with x ranges 0 to 4 and 4 to 8, the test 4 < 4 fails.
bool overlaps(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(WallLayer, RenderWallsOutlinesEveryStartLocationsWallsWithAddOnDashedAndGapFilled) {
    struct Case {
        const char* name;
        MapSpec layout;
        WallKind kind;  ///< the kind of wall every start location has on this map
    } cases[] = {{"ramp-walls.SC2Map", mainWithRamp(7), MainRampWall},
                 {"pocket-walls.SC2Map", twoPlayerWithNaturalPockets(8), NaturalWall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapAnalysis* map = analyseBuiltMap(c.layout, c.name);
        ASSERT_NE(map, nullptr);
        const std::string folder = tempMapPath("");
        ASSERT_EQ(writeRenderedReports(*map, {"renderWalls"}, folder, "walls", false), 0);
        SDL_Surface* image = IMG_Load((folder + "walls-renderWalls.png").c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        // The at() helper reads 32-bit ARGB words, so the image is converted whatever pixel format
        // the PNG loaded as.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(image);
        const uint32_t edge = colorNamed(*map, "wall"), dash = colorNamed(*map, "wallAddon");

        // A set, so a start location with several walls of the kind counts once. Walls of the
        // other kind still have their pixels checked below but don't count here.
        std::set<int32_t> starts;
        for (const Wall& wall : map->walls) {
            if (wall.kind == c.kind && !wall.buildings.empty()) starts.insert(wall.startLocation);
            for (const WallBuilding& b : wall.buildings) {
                const PixelBox box = footprintBox(*map, b.center, b.size);
                // Each side is sampled at its middle, away from the corners. The far sides use x1
                // - 1 and y1 - 1, the last pixels inside the half-open box.
                const int mx = (box.x0 + box.x1) / 2, my = (box.y0 + box.y1) / 2;
                EXPECT_EQ(at(argb, box.x0, my), edge) << "west side of " << wallLabel(b.type);
                EXPECT_EQ(at(argb, box.x1 - 1, my - 1), edge) << "east side of " << wallLabel(b.type);
                EXPECT_EQ(at(argb, mx, box.y0), edge) << "north side of " << wallLabel(b.type);
                EXPECT_EQ(at(argb, mx, box.y1 - 1), edge) << "south side of " << wallLabel(b.type);
                EXPECT_NE(at(argb, mx - 1, my - 1), edge) << "inside of " << wallLabel(b.type);
            }
            if (wall.hasAddon) {
                // Two pixels drawn, two left out, along the add-on's north side.
                const PixelBox addon = footprintBox(*map, wall.addon, 2);
                EXPECT_EQ(at(argb, addon.x0, addon.y0), dash);
                EXPECT_EQ(at(argb, addon.x0 + 1, addon.y0), dash);
                EXPECT_NE(at(argb, addon.x0 + 2, addon.y0), dash);
                // Offset 4 starts the next dash: 0 and 1 are drawn, 2 and 3 left out. It tells a
                // repeating dash from a single short stroke.
                EXPECT_EQ(at(argb, addon.x0 + 4, addon.y0), dash);
            }
            if (wall.hasGap) {
                const PixelBox gap = footprintBox(*map, wall.gap, 1);
                EXPECT_EQ(at(argb, gap.x0 + 1, gap.y0 + 2), colorNamed(*map, "wallGap"));
            }
        }
        // (The start location on the low ground walls the foot of the other's ramp.)
        EXPECT_EQ(starts.size(), map->startLocations.size()) << "start locations whose walls were checked";
        SDL_FreeSurface(argb);
    }
}

// Separates building names from the other texts drawn. A wall label absent from this set would be
// skipped below and make the final comparison fail.
const std::set<std::string> kNames = {"Depot", "Rax", "Pylon", "Gate", "Core", "Forge", "Cannon", "Battery"};

// Text back-end whose texts are 7 pixels a character wide and 14 high.
class MeasuringText : public RecordingText {
public:
    // Ignores the requested size, so the layout is the same on every run. The boxes rebuilt in the
    // test below use the same 7 and 14 and must change with them.
    void measureText(int, const char* text, int& width, int& height) override {
        width = 7 * (int)std::strlen(text);
        height = 14;
    }
};

TEST(WallLayer, TheChosenStartLocationsBuildingsAreNamedBesideTheirWallsOffEveryFootprint) {
    MapAnalysis* map = analyseBuiltMap(twoPlayerWithNaturalPockets(8), "named-walls.SC2Map");
    ASSERT_NE(map, nullptr);
    MapViewSource view;
    view.analysis = map;
    view.textureWidth = map->gridPointsWide * 4 + 32;
    view.textureHeight = map->gridPointsHigh * 4 + 240;
    // The values are positional, so adding or reordering fields of DisplayToggles changes which
    // one the final true switches on.
    setDisplayToggles(DisplayToggles{false, false, false, 0, false, false, false, false, false, false, false, false,
                                     true});
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        view.layerIndex = start;
        SoftwareTarget target(view.textureWidth, view.textureHeight);
        MeasuringText texts;
        UV::textRenderer = &texts;
        drawMapView(target.renderer, view);

        // A multiset, because a wall may hold several buildings of one type and each needs its own
        // name.
        std::multiset<std::string> expected;
        std::vector<PixelBox> footprints;
        for (const Wall& wall : map->walls) {
            if (wall.startLocation != start) continue;
            for (const WallBuilding& b : wall.buildings) {
                expected.insert(wallLabel(b.type));
                footprints.push_back(footprintBox(*map, b.center, b.size));
            }
        }
        ASSERT_FALSE(expected.empty());
        std::multiset<std::string> named;
        std::vector<PixelBox> boxes;
        for (const DrawnText& t : texts.calls) {
            if (kNames.count(t.text) == 0) continue;  // the summary's texts
            named.insert(t.text);
            // The recorded y is the bottom of the text, so the box reaches 14 pixels up from it.
            // "Gate" at (100, 50) covers x 100 to 128 and y 36 to 50.
            const PixelBox box{(int)t.x, (int)t.y - 14, (int)t.x + 7 * (int)t.text.size(), (int)t.y};
            EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= view.textureWidth && box.y1 <= view.textureHeight)
                << t.text << " leaves the view";
            for (const PixelBox& f : footprints) EXPECT_FALSE(overlaps(box, f)) << t.text << " covers a footprint";
            // Comparing with the earlier boxes only is enough to test each pair once.
            for (const PixelBox& other : boxes) EXPECT_FALSE(overlaps(box, other)) << t.text << " covers a name";
            boxes.push_back(box);
        }
        EXPECT_EQ(named, expected) << "one name per building of this start location's walls, no other";
        // The local texts is destroyed before target, being declared after it, so the global
        // pointer must leave it before the iteration ends.
        UV::textRenderer = &target.texts;
    }
    // The toggles outlive this test, so they are put back for whichever test runs next.
    resetDisplayToggles();
}

}  // namespace
