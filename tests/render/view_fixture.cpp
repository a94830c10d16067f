// Test analyses and render targets for the map-view tests.
#include "view_fixture.h"

MapAnalysis makeViewAnalysis(int width, int height) {
    // These four are not members of the returned analysis, so every call also resets state that
    // outlives it.
    playableLeft = 0;
    playableBottom = 0;
    playableLeftF = 0.0f;
    playableBottomF = 0.0f;
    MapAnalysis analysis("", "test", "test.SC2Map");
    analysis.mapName = "Test Map";
    analysis.gridWidth = width;
    analysis.gridHeight = height;
    // Grid points are cell corners, so each axis has one more point than cells: 30 cells give 31
    // points, which the tests turn into a view 31 * 4 + 32 = 156 pixels wide.
    analysis.gridPointsWide = width + 1;
    analysis.gridPointsHigh = height + 1;
    analysis.mapWidth = width;
    analysis.mapHeight = height;
    analysis.playableMinPoint = MapPoint::fromMap(0.0f, 0.0f);
    analysis.cellFlags.assign((size_t)width * height * kPathTypeCount, 0);
    analysis.heightLevels.assign((size_t)(width + 1) * (height + 1), 1);
    analysis.openness.assign((size_t)width * height * kPathTypeCount, -1.0f);

    auto hex = [](uint32_t rgb) {
        // Splits 0xRRGGBB into components from 0 to 1: 0xff3c14 gives 255/255, 60/255 and 20/255.
        return Color{(float)((rgb >> 16) & 255) / 255.0f, (float)((rgb >> 8) & 255) / 255.0f,
                     (float)(rgb & 255) / 255.0f};
    };
    ColorTable& colors = analysis.mapConfig.colors;
    const std::pair<const char*, uint32_t> table[] = {
        {"default", 0x808080},       {"oplo1", 0x0b4f1c},  {"oplo2", 0x3c9e46},  {"oplo3", 0xb4e8a8},
        {"opmid1", 0x6e3400},        {"opmid2", 0xcc7a14}, {"opmid3", 0xf8dca0}, {"ophi1", 0x0e3a5c},
        {"ophi2", 0x2f8fb8},         {"ophi3", 0xbfe9f5},  {"siege", 0xff3c14},  {"destructable", 0x2860ff},
        {"collapsible", 0xa040d8},   {"influence1", 0xffff00}, {"influence2", 0x8080ff},
        {"LoSB", 0x4db300},          {"terrainElev0", 0x000000}, {"terrainElev1", 0x404040},
        {"terrainElev2", 0x737373},  {"terrainElev3", 0xb3b3b3}, {"shortestPathAir", 0x00ffff},
        {"shortestPathGround", 0xffff00}, {"shortestPathCWalk", 0xff00ff},
    };
    for (const auto& [name, rgb] : table) colors[name] = hex(rgb);
    auto& constants = analysis.mapConfig.constants.floatConstants;
    constants["influenceWeightGround"] = 0.7f;
    constants["influenceWeightCWalk"] = 0.1f;
    constants["influenceWeightAir"] = 0.2f;
    constants["workerSpeed"] = 3.9375f;  // the built-in speeds, on the game's clock
    constants["cliffWalkerSpeed"] = 5.25f;
    constants["flyerSpeed"] = 0.8204f;
    return analysis;
}

void openCell(MapAnalysis& analysis, int x, int y) {
    for (int t = 0; t < kPathTypeCount; ++t)
        analysis.cellFlags[MapAnalysis::cellTypeIndex(x, y, analysis.gridWidth, t)] = 1;
}

void openAll(MapAnalysis& analysis) { std::fill(analysis.cellFlags.begin(), analysis.cellFlags.end(), 1); }

uint32_t colorOf(const MapAnalysis& analysis, const char* name) {
    const Color& c = analysis.namedColor(name);
    // Opaque alpha over red, green and blue is the layout pixel() reads, so the two compare
    // directly. The casts cut off fractions: a component of 0.5 gives 127.
    return 0xFF000000u | (uint32_t)(int)(c.r * 255) << 16 | ((uint32_t)(int)(c.g * 255) & 255) << 8 |
           ((uint32_t)(int)(c.b * 255) & 255);
}

// Returns the earliest call whose whole text matches, or null. The pointer leads into calls, so a
// later drawText may invalidate it.
const DrawnText* RecordingText::find(const std::string& text) const {
    for (const DrawnText& call : calls)
        if (call.text == text) return &call;
    return nullptr;
}

SoftwareTarget::SoftwareTarget(int width, int height) {
    // The surface comes first because the renderer draws into it. Clearing to opaque black gives
    // tests a known background to count lit pixels against.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    rects.renderer = renderer;
    // Both globals now point into this object, so the newest target receives the drawing. A test
    // that wants another text back-end must install it after constructing its target.
    UV::rectRenderer = &rects;
    UV::textRenderer = &texts;
}

SoftwareTarget::~SoftwareTarget() {
    // The pointers are cleared, not put back to an earlier target's back-ends. The renderer goes
    // before the surface it draws into.
    UV::rectRenderer = nullptr;
    UV::textRenderer = nullptr;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

uint32_t SoftwareTarget::pixel(int x, int y) {
    // SDL may still hold draw commands in its queue, so they are flushed before the surface memory
    // is read. Rows are found through pitch, which counts bytes and can exceed width * 4. The
    // caller keeps x and y within the surface.
    SDL_RenderFlush(renderer);
    const uint8_t* row = (const uint8_t*)surface->pixels + (size_t)y * (size_t)surface->pitch;
    return ((const uint32_t*)row)[x];
}
