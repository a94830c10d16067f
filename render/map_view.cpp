// drawMapView: the whole map view, drawn again every frame in a fixed order
// (summary, cell pass, overlays, paths, base markers, labels). Colours are
// looked up once per pass, never per cell, so that a reloaded colours file
// shows at the next frame without costing a lookup per cell.
#include "render/map_view.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "analysis/base_measures.h"
#include "render/cell_queries.h"
#include "render/color_math.h"
#include "render/display_toggles.h"
#include "render/fill_batches.h"
#include "render/influence_layer.h"
#include "render/overlay_map.h"
#include "render/region_layer.h"
#include "render/text_placement.h"
#include "render/twin_layer.h"
#include "render/view_geometry.h"
#include "render/view_shapes.h"
#include "render/wall_layer.h"
#include "ui/uv/backends.h"

namespace {

constexpr uint32_t kOtherLevelOpenness = 0xFFAAAAAA;
constexpr uint32_t kCollapseTarget = 0xFF50FF50;
constexpr uint32_t kTownHallFits = 0xFFA4A4A4;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTownHallBlocked = 0xFFDDA0A0;
/// Openness at which the "high" colour is reached [Units: cells].
constexpr double kOpennessFull = 14.0;
/// Font of the footer and the small summary texts (14 pt).
constexpr int kFooterFont = 2;
/// Font of the texts on the map itself: base labels and choke widths (14 pt, shadowed).
constexpr int kMapLabelFont = 2;

void fill(int x0, int y0, int x1, int y1, uint32_t color) {
    if (UV::rectRenderer) UV::rectRenderer->drawRect(UV::flatRect(x0, y0, x1, y1, color));
}
void outline(int x0, int y0, int x1, int y1, uint32_t color) {
    if (UV::rectRenderer) UV::rectRenderer->drawRect(UV::flatRect(x0, y0, x1, y1, color, false));
}
int measuredWidth(int font, const std::string& value) {
    int width = 0, height = 0;
    if (UV::textRenderer) UV::textRenderer->measureText(font, value.c_str(), width, height);
    return width;
}
// A text kept wholly inside the view: at its anchor where it fits there,
// else moved just far enough in (labels of bases at the map's edges, and
// every text of a view narrower than the texts, on small maps).
void textInside(const MapViewSource& view, float x, float y, int font, const std::string& value) {
    if (!UV::textRenderer) return;
    int width = 0, height = 0;
    UV::textRenderer->measureText(font, value.c_str(), width, height);
    const TextAnchor anchor = keepTextInside(x, y, width, height, view.textureWidth, view.textureHeight);
    UV::textRenderer->drawText(anchor.x, anchor.y, font, value.c_str());
}
uint32_t named(const MapAnalysis& analysis, const char* name) { return colorToArgb(analysis.namedColor(name), 255); }

// Every pass of rectangles sends its fills before it returns, so that
// nothing drawn later (text, lines) comes before them.
OrderedFills fills;
// The cell pass and the overlay fill each cell at most once.
FillsByColor cellFills;

// Cells of one grid column filled in row order (upward, so each next cell
// lies 4 pixels higher). Neighbouring cells of one colour become one
// rectangle: the same pixels for a fraction of the drawing calls. The runs
// of a pass never overlap, so they go out grouped by colour.
class ColumnRuns {
public:
    explicit ColumnRuns(int x0) : x0(x0) {}
    void add(int y0, uint32_t color) {
        if (length > 0 && color == runColor && y0 == top - 4) {
            top = y0;
            ++length;
            return;
        }
        flush();
        runColor = color;
        top = y0;
        bottom = y0 + 4;
        length = 1;
    }
    void skip() { flush(); }
    void flush() {
        if (length > 0) cellFills.add(x0, top, x0 + 4, bottom, runColor);
        length = 0;
    }

private:
    int x0;
    int top = 0, bottom = 0;  ///< pixel rows of the run: top .. bottom - 1
    int length = 0;           ///< cells in the run, 0 for none
    uint32_t runColor = 0;
};

// The footer line at the view's bottom; on a view too narrow for it (maps
// under about 60 cells wide) it is broken into lines that stack upward from there.
void drawFooter(const MapViewSource& view) {
    const std::string footer = std::string("Tessary for HotS alpha, algorithms ") + "1.8";
    const float bottom = (float)(view.textureHeight - 20);
    const int room = view.textureWidth - 2;  // the shadow and one pixel at the right
    if (!UV::textRenderer || measuredWidth(kFooterFont, footer) <= room) {
        textInside(view, 24, bottom, kFooterFont, footer);
        return;
    }
    std::vector<std::string> lines;
    wrapText(*UV::textRenderer, kFooterFont, footer, room, lines);
    int width = 0, lineHeight = 0;
    UV::textRenderer->measureText(kFooterFont, footer.c_str(), width, lineHeight);
    for (size_t k = 0; k < lines.size(); ++k)
        textInside(view, 1, bottom - (float)(lineHeight * (int)(lines.size() - 1 - k)), kFooterFont, lines[k]);
}

void drawSummary(const MapAnalysis& analysis, const MapViewSource& view) {
    char buffer[96];
    textInside(view, 24, 34, 1, analysis.mapName);
    textInside(view, 24, 60, 2, "Playable area");
    std::snprintf(buffer, sizeof buffer, "%d x %d", analysis.gridWidth, analysis.gridHeight);
    textInside(view, 144, 60, 2, buffer);
    textInside(view, 24, 80, 2, "Bases identified");
    std::snprintf(buffer, sizeof buffer, "%d", (int)analysis.bases.size());
    textInside(view, 144, 80, 2, buffer);
    textInside(view, 24, 100, 2, "Total resources");
    std::snprintf(buffer, sizeof buffer, "%d M   %d G   ", (int)analysis.totalMinerals, (int)analysis.totalGas);
    textInside(view, 144, 100, 2, buffer);
    drawFooter(view);
}

// Openness colours of one terrain level: low, middle and high, in HSV.
struct OpennessRamp {
    HsvColor low, mid, high;
};

// Ground, openness, influence and regions of every cell, column by column.
void drawCells(MapAnalysis& analysis, const MapViewSource& view, const RegionLayer* regionLayer) {
    const int width = analysis.gridWidth, height = analysis.gridHeight;
    const ViewGeometry geometry = ViewGeometry::of(analysis);
    const uint32_t ground = named(analysis, "default");

    const bool openness = showOpenness && analysis.openness.size() >= (size_t)width * height * kPathTypeCount;
    const bool levels = analysis.heightLevels.size() >= (size_t)analysis.gridPointsWide * (size_t)analysis.gridPointsHigh;
    OpennessRamp ramps[4];  // index = terrain level 1..3; 0 = every other level
    if (openness) {
        const char* names[3][3] = {{"oplo1", "oplo2", "oplo3"}, {"opmid1", "opmid2", "opmid3"}, {"ophi1", "ophi2", "ophi3"}};
        HsvColor grey = argbToHsv(kOtherLevelOpenness);
        ramps[0] = {grey, grey, grey};
        for (int level = 1; level <= 3; ++level) {
            ramps[level].low = argbToHsv(named(analysis, names[level - 1][0]));
            ramps[level].mid = argbToHsv(named(analysis, names[level - 1][1]));
            ramps[level].high = argbToHsv(named(analysis, names[level - 1][2]));
        }
    }

    const bool influence = showInfluence && view.layerIndex >= 0 &&
                           view.layerIndex < (int)analysis.startLocations.size() &&
                           analysis.nodeGrid.size() >= (size_t)width * height * kPathTypeCount;
    HsvColor influenceFar, influenceNear;
    std::optional<InfluenceProbe> probe;
    if (influence) {
        influenceFar = argbToHsv(named(analysis, "influence1"));
        influenceNear = argbToHsv(named(analysis, "influence2"));
        probe.emplace(analysis, analysis.startLocations[(size_t)view.layerIndex]);
    }

    const uint8_t* flags = analysis.cellFlags.data();
    for (int i = 0; i < width; ++i) {
        const int x0 = ViewGeometry::cellX0(i);
        ColumnRuns column(x0);
        for (int j = 0; j < height; ++j) {
            const int y0 = geometry.cellY0(j);
            const size_t cell = (size_t)j * (size_t)width + (size_t)i;
            const bool open = flags[cell * kPathTypeCount + GroundNoResources] != 0;
            // The fills cover the whole cell and are opaque, so only the last
            // one that applies is drawn: regions over influence over openness
            // over ground. Cells in no region show the layers below.
            if (regionLayer) {
                const uint32_t color = regionLayer->cellColor(cell);
                if (color != 0) {
                    column.add(y0, color);
                    continue;
                }
            }
            if (influence && open) {
                float cost = probe->costAt(i, j);
                column.add(y0, blendPreparedHsv(influenceFar, influenceNear, cost / 255));
                continue;
            }
            if (openness) {
                double v = analysis.openness[cell * kPathTypeCount + GroundNoDestructibles] / kOpennessFull;
                if (v > 1.0) v = 1.0;
                if (v > 0.0) {
                    int level = levels ? analysis.heightLevels[(size_t)j * (size_t)analysis.gridPointsWide + (size_t)i] : 0;
                    const OpennessRamp& ramp = ramps[level >= 1 && level <= 3 ? level : 0];
                    column.add(y0, v < 0.5 ? blendPreparedHsv(ramp.low, ramp.mid, 1.0 - 2.0 * v)
                                           : blendPreparedHsv(ramp.mid, ramp.high, 1.0 - 2.0 * (v - 0.5)));
                    continue;
                }
            }
            if (open)
                column.add(y0, ground);
            else
                column.skip();
        }
        column.flush();
    }
    cellFills.send();
}

void drawLosBlockers(const MapAnalysis& analysis, const ViewGeometry& geometry) {
    const uint32_t color = named(analysis, "LoSB");
    for (const MapPoint& p : analysis.losBlockerCells) {
        int x0 = geometry.viewX(p.pointX - 2), y0 = geometry.viewY(p.pointY);
        fills.add(x0, y0, x0 + 4, y0 + 4, color);
    }
    fills.send();
}

void drawOverlay(const MapAnalysis& analysis, const ViewGeometry& geometry) {
    ensureOverlayMap(analysis, overlayMode);
    const uint32_t color = named(analysis, "siege");
    const int width = analysis.gridWidth, height = analysis.gridHeight;
    for (int i = 0; i < width; ++i) {
        ColumnRuns column(ViewGeometry::cellX0(i));
        for (int j = 0; j < height; ++j) {
            if (overlayMap[(size_t)j * (size_t)width + (size_t)i] != 0.0f)
                column.add(geometry.cellY0(j), color);
            else
                column.skip();
        }
        column.flush();
    }
    cellFills.send();
}

// Four short strokes in every standable cell, in the colour of its terrain
// level: pixels (0, 0), (1, 0), (3, 0) of its top row and (0, 1), (0, 3) of
// its left column. The strokes of neighbouring cells of one colour touch, so
// they are drawn as runs: along each pixel row of cell tops, and down each
// pixel column of cell left edges. The pixels are the same as four
// rectangles per cell, for about half the drawing calls.
void drawHeightTicks(const MapAnalysis& analysis, const ViewGeometry& geometry) {
    // Levels above 3 exist on current maps; they share the top colour.
    const uint32_t levelColor[4] = {named(analysis, "terrainElev0"), named(analysis, "terrainElev1"),
                                    named(analysis, "terrainElev2"), named(analysis, "terrainElev3")};
    const bool levels = analysis.heightLevels.size() >= (size_t)analysis.gridPointsWide * (size_t)analysis.gridPointsHigh;
    const int width = analysis.gridWidth, height = analysis.gridHeight;
    // Colour of the ticks of a cell, 0 where none are drawn.
    auto tickColor = [&](int i, int j) -> uint32_t {
        if (!analysis.flag(i, j, GroundNoDestructibles)) return 0;
        int level = levels ? analysis.heightLevels[(size_t)j * (size_t)analysis.gridPointsWide + (size_t)i] : 0;
        return levelColor[level > 3 ? 3 : level];
    };
    // Top rows: a run of cells a..b gives x0(a)..+1, then x0(i)+3..x0(i+1)+1, then x0(b)+3.
    for (int j = 0; j < height; ++j) {
        const int y0 = geometry.cellY0(j);
        for (int i = 0; i < width;) {
            const uint32_t color = tickColor(i, j);
            if (color == 0) {
                ++i;
                continue;
            }
            int x0 = ViewGeometry::cellX0(i);
            fills.add(x0, y0, x0 + 2, y0 + 1, color);
            while (i + 1 < width && tickColor(i + 1, j) == color) {
                fills.add(x0 + 3, y0, x0 + 6, y0 + 1, color);
                ++i;
                x0 += 4;
            }
            fills.add(x0 + 3, y0, x0 + 4, y0 + 1, color);
            ++i;
        }
    }
    // Left columns, top to bottom: a run gives y0(top)+1, then y0(j)+3..y0(j-1)+1, then y0(bottom)+3.
    for (int i = 0; i < width; ++i) {
        const int x0 = ViewGeometry::cellX0(i);
        for (int j = height - 1; j >= 0;) {
            const uint32_t color = tickColor(i, j);
            if (color == 0) {
                --j;
                continue;
            }
            int y0 = geometry.cellY0(j);
            fills.add(x0, y0 + 1, x0 + 1, y0 + 2, color);
            while (j - 1 >= 0 && tickColor(i, j - 1) == color) {
                fills.add(x0, y0 + 3, x0 + 1, y0 + 6, color);
                --j;
                y0 += 4;
            }
            fills.add(x0, y0 + 3, x0 + 1, y0 + 4, color);
            --j;
        }
    }
    fills.send();
}

// Each choke's width [Units: cells] beside the middle of its line, kept inside the view.
void drawChokeWidths(const MapAnalysis& analysis, const MapViewSource& view) {
    if (!UV::textRenderer) return;
    const float left = analysis.playableMinPoint.x, bottom = analysis.playableMinPoint.y;
    const float gridBottom = (float)(164 + 4 * analysis.gridHeight);
    char text[32];
    for (const Choke& choke : analysis.chokes) {
        std::snprintf(text, sizeof text, "%.1f", choke.width);
        int width = 0, height = 0;
        UV::textRenderer->measureText(kMapLabelFont, text, width, height);
        // Map coordinates to texture pixels: 4 per cell, y growing downward.
        float x = 0.0f, y = 0.0f;
        besideLine(16.0f + 4.0f * (choke.ends[0].x - left), gridBottom - 4.0f * (choke.ends[0].y - bottom),
                   16.0f + 4.0f * (choke.ends[1].x - left), gridBottom - 4.0f * (choke.ends[1].y - bottom), width,
                   height, 3.0f, x, y);
        textInside(view, x, y, kMapLabelFont, text);
    }
}

void drawDestructibles(const MapAnalysis& analysis, const ViewGeometry& geometry) {
    const uint32_t rock = named(analysis, "destructable");
    for (const MapPoint& p : analysis.destructibleCells) {
        int x0 = geometry.viewX(p.pointX - 1), y0 = geometry.viewY(p.pointY) - 4;
        fills.add(x0, y0, x0 + 4, y0 + 4, rock);
    }
    // "collapsible" is looked up only where it is used.
    if (!analysis.collapsibleCells.empty()) {
        const uint32_t tower = named(analysis, "collapsible");
        for (const CollapsibleCell& c : analysis.collapsibleCells) {
            int x0 = geometry.viewX(c.location.pointX - 1), y0 = geometry.viewY(c.location.pointY) - 4;
            if (c.isSource)
                fills.add(x0 - 4, y0 + 4, x0, y0 + 8, tower);
            else
                fills.add(x0, y0, x0 + 4, y0 + 4, kCollapseTarget);
        }
    }
    fills.send();
}

void drawPaths(SDL_Renderer* renderer, const MapAnalysis& analysis, const PathData& paths, const MapViewSource& view) {
    const uint32_t air = named(analysis, "shortestPathAir");
    const uint32_t ground = named(analysis, "shortestPathGround");
    const uint32_t cliff = named(analysis, "shortestPathCWalk");
    drawThickPolyline(renderer, paths.airPath, air);
    drawThickPolyline(renderer, paths.groundPath, ground);
    drawThickPolyline(renderer, paths.cwalkPath, cliff);

    // The block's texts: a title, then one line per layer beside its legend
    // square, with the travel time in seconds of the game's clock.
    const std::string title =
        paths.fromLabel + " " + paths.fromKindText + " to " + paths.toLabel + " " + paths.toKindText;
    const TravelSpeeds speed = travelSpeeds(analysis);
    char lines[3][128];
    std::snprintf(lines[0], sizeof lines[0], "Air: %.1f (Overlord: %.1fs)", paths.airPathLength,
                  paths.airPathLength / speed.air);
    std::snprintf(lines[1], sizeof lines[1], "Ground: %.1f (Probe: %.1fs)", paths.groundPathLength,
                  paths.groundPathLength / speed.ground);
    std::snprintf(lines[2], sizeof lines[2], "Cliff: %.1f (Reaper: %.1fs)", paths.cwalkPathLength,
                  paths.cwalkPathLength / speed.cliff);
    // The block stands 235 pixels left of the view's right edge; on a view
    // too narrow for it, it moves as one piece, so each square stays beside its line.
    int left = view.textureWidth - 235;
    int right = left + measuredWidth(1, title);
    for (const char* line : lines) right = std::max(right, left + 20 + measuredWidth(2, line));
    if (right > view.textureWidth) left -= right - view.textureWidth;
    if (left < 1) left = 1;
    textInside(view, (float)left, 34, 1, title);
    const uint32_t colors[3] = {air, ground, cliff};
    for (int k = 0; k < 3; ++k) {
        const int bottom = 67 + 24 * k;
        fill(left + 2, bottom - 12, left + 14, bottom, colors[k]);
        textInside(view, (float)(left + 20), (float)bottom, 2, lines[k]);
    }
}

// The town-hall square of every base, marked by whether a main building fits,
// and the ring of photon overcharge range around it.
void drawPhotonOvercharge(SDL_Renderer* renderer, const MapAnalysis& analysis, const ViewGeometry& geometry) {
    for (const Base& base : analysis.bases) {
        const MapPoint& p = base.location;
        int x0 = geometry.viewX(p.pointX - 2) - 7, y0 = geometry.viewY(p.pointY) - 8;
        uint32_t ring;
        if (townHallFits(analysis, p)) {
            fill(x0, y0, x0 + 19, y0 + 19, kTownHallFits);
            outline(x0, y0, x0 + 19, y0 + 19, kWhite);
            ring = kWhite;
        } else {
            fill(x0, y0, x0 + 19, y0 + 19, kTownHallBlocked);
            ring = kTownHallBlocked;
        }
        // The ring takes the colour of the square's last rectangle; set it
        // here so that it does not depend on how rectangles are drawn.
        if (renderer) SDL_SetRenderDrawColor(renderer, (ring >> 16) & 255, (ring >> 8) & 255, ring & 255, ring >> 24);
        drawCircle(renderer, 52.0f, geometry.viewX(p.pointX - 1) - 2, geometry.viewY(p.pointY - 1) - 2);
    }
}

// Geyser squares coloured by how far the geyser's timing lies above the best
// value 1291 (negative: no timing known).
uint32_t geyserColor(int32_t timing) {
    int32_t d = timing - 1291;
    if (d < 0) return 0xFF000000;
    if (d == 0) return 0xFF3366FF;
    if (d < 15) return 0xFF33CCCC;
    if (d < 30) return 0xFF99CC00;
    if (d < 50) return 0xFFFFCC00;
    if (d < 90) return 0xFFFF6600;
    return 0xFFFF0000;
}

void drawVespeneBalance(const MapAnalysis& analysis, const ViewGeometry& geometry) {
    for (const Base& base : analysis.bases)
        for (const auto& [resource, timing] : base.geyserTiming) {
            if (resource < 0 || resource >= (int32_t)analysis.resources.size()) continue;
            const MapPoint& p = analysis.resources[(size_t)resource].location;
            int x0 = geometry.viewX(p.pointX - 3), y0 = geometry.viewY(p.pointY + 1);
            fill(x0, y0, x0 + 12, y0 + 12, geyserColor(timing));
        }
}

void drawWatchtowers(SDL_Renderer* renderer, const MapAnalysis& analysis, const ViewGeometry& geometry) {
    if (renderer) SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    for (const WatchTower& tower : analysis.watchTowers)
        drawCircle(renderer, tower.radius * 4.0f, geometry.viewX(tower.location.pointX - 1),
                   geometry.viewY(tower.location.pointY));
}

// Each label starts 26 pixels left of its base and 12 below it; one that
// would cross the view's edge (a base near it) is moved back inside.
void drawBaseLabels(const MapAnalysis& analysis, const ViewGeometry& geometry, const MapViewSource& view) {
    auto label = [&](int32_t baseIndex, const std::string& caption) {
        if (baseIndex < 0 || baseIndex >= (int32_t)analysis.bases.size()) return;
        const MapPoint& m = analysis.bases[(size_t)baseIndex].location;
        textInside(view, (float)(geometry.viewX(m.pointX) - 26), (float)(geometry.viewY(m.pointY) + 12), kMapLabelFont,
                   caption);
    };
    for (const StartLocation& start : analysis.startLocations) {
        label(start.mainBase, std::string("Main @ ") + start.label);
        label(start.naturalBase, "Natural");
        label(start.thirdBase, "Third");
    }
}

}  // namespace

void drawMapView(SDL_Renderer* renderer, const MapViewSource& view) {
    if (view.analysis == nullptr) return;
    MapAnalysis& analysis = *view.analysis;
    const ViewGeometry geometry = ViewGeometry::of(analysis);
    const bool haveFlags =
        analysis.cellFlags.size() >= (size_t)analysis.gridWidth * (size_t)analysis.gridHeight * kPathTypeCount;

    // The Regions layer's colours and palette, looked up once for its three passes.
    std::optional<RegionLayer> regions;
    if (showRegions && haveFlags) {
        regions.emplace(analysis);
        if (!regions->drawable()) regions.reset();
    }

    drawSummary(analysis, view);
    if (haveFlags) drawCells(analysis, view, regions ? &*regions : nullptr);
    if (showLosBlockers) drawLosBlockers(analysis, geometry);
    if (overlayMode != 0) drawOverlay(analysis, geometry);
    if (showHeight && haveFlags) drawHeightTicks(analysis, geometry);
    if (regions) regions->drawRampTops(geometry, fills);
    if (showDestructibles) drawDestructibles(analysis, geometry);
    // Over the rocks' marks, so that a rock without a twin shows.
    if (showTwins && haveFlags) drawTwins(analysis, geometry, fills);
    if (showPathing && view.paths != nullptr && !view.paths->cwalkPath.empty())
        drawPaths(renderer, analysis, *view.paths, view);
    if (showPhotonOvercharge) drawPhotonOvercharge(renderer, analysis, geometry);
    if (showVespeneBalance) drawVespeneBalance(analysis, geometry);
    if (showWatchtowers) drawWatchtowers(renderer, analysis, geometry);
    if (showWalls) drawWalls(renderer, analysis, view, view.wallsOfEveryStart ? -1 : view.layerIndex, fills);
    if (regions) drawChokeWidths(analysis, view);
    if (showBases) drawBaseLabels(analysis, geometry, view);
}
