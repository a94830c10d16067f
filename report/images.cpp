// Rendered reports: the map view drawn by SDL's software renderer into a
// surface and saved as PNG, so that the batch tool needs no display.
#include "report/images.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "analysis/base_paths.h"
#include "log/log.h"
#include "render/display_toggles.h"
#include "render/map_view.h"
#include "report/png_file.h"
#include "ui/sdl_backends.h"

namespace {
// height open  bases overlay infl  path  photon towers destr  losb  vespene regions walls
constexpr DisplayToggles kTerrain = {true, false, false, 0, false, false, false, false, false, false, false, false, false};
constexpr DisplayToggles kPathing = {false, false, false, 0, false, false, false, true, true, true, false, false, false};
constexpr DisplayToggles kBases = {false, false, true, 0, false, false, true, false, false, false, true, false, false};
constexpr DisplayToggles kOpenness = {false, true, false, 0, false, false, false, false, false, false, false, false, false};
constexpr DisplayToggles kShortest = {false, false, false, 0, false, true, false, false, false, false, false, false, false};
constexpr DisplayToggles kInfluence = {false, true, false, 0, true, false, false, false, false, false, false, false, false};
constexpr DisplayToggles kInfluenceHeatMap = {false, false, false, 0, true, false, false, false, false, false, false,
                                              false, false};
constexpr DisplayToggles kRegions = {false, false, false, 0, false, false, false, false, false, false, false, true, false};
constexpr DisplayToggles kWalls = {false, false, false, 0, false, false, false, false, false, false, false, false, true};
}  // namespace

const RenderedReport kRenderedReports[10] = {
    {"renderTerrain", kTerrain},
    {"renderPathing", kPathing},
    {"renderBases", kBases},
    {"renderOpenness", kOpenness},
    {"renderShortest", kShortest},
    {"renderInfluence", kInfluence},
    {"renderInfluenceHeatMap", kInfluenceHeatMap},
    {"renderSummary", kInitialDisplayToggles},  // the view as the window first shows it
    {"renderRegions", kRegions},
    {"renderWalls", kWalls},  // every start location's walls
};

namespace {

// The fonts of the reports, opened from the working directory once per run.
SdlFontManager& reportFonts(SDL_Renderer* renderer) {
    static SdlFontManager fonts;
    if (TTF_WasInit() == 0) TTF_Init();
    fonts.fontRenderer = renderer;
    fonts.getFont(0, 12);
    fonts.getFont(1, 16);
    fonts.getFont(2, 14);
    return fonts;
}

/// The map view drawn with the current display toggles into a new ARGB
/// surface (the caller frees it), or nullptr with an error logged.
SDL_Surface* drawReport(const MapViewSource& view, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, view.textureWidth, view.textureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        logError("Could not make a %d x %d image for %s: %s\n", view.textureWidth, view.textureHeight, path.c_str(),
                 SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        logError("Could not draw %s: %s\n", path.c_str(), SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    UV::FontManager* previousText = UV::textRenderer;
    UV::RectManager* previousRects = UV::rectRenderer;
    SdlRectManager rects;
    rects.renderer = renderer;
    rects.setTargetSize(view.textureWidth, view.textureHeight);
    SdlFontManager& fonts = reportFonts(renderer);
    fonts.setTargetHeight(view.textureHeight);
    UV::textRenderer = &fonts;
    UV::rectRenderer = &rects;
    drawMapView(renderer, view);
    SDL_RenderFlush(renderer);
    UV::textRenderer = previousText;
    UV::rectRenderer = previousRects;
    SDL_DestroyRenderer(renderer);
    return surface;
}

int savePng(SDL_Surface* surface, const std::string& path) {
    if (writePngFile(surface, path.c_str()) == 0) return 0;
    logError("Could not write %s: %s\n", path.c_str(), SDL_GetError());
    return -1;
}

int renderOne(const MapViewSource& view, const std::string& path) {
    SDL_Surface* surface = drawReport(view, path);
    if (surface == nullptr) return -1;
    const int result = savePng(surface, path);
    SDL_FreeSurface(surface);
    return result;
}

/// The grid area of the summary view, scaled to fit kThumbnailSize.
int renderThumbnail(const MapViewSource& view, const MapAnalysis& map, const std::string& path) {
    setDisplayToggles(kInitialDisplayToggles);
    SDL_Surface* full = drawReport(view, path);
    if (full == nullptr) return -1;
    // The grid fills x 16 to 16 + 4W and y 164 to 164 + 4H of the view.
    SDL_Rect area = {16, 164, 4 * map.gridWidth, 4 * map.gridHeight};
    if (area.w <= 0 || area.h <= 0) area = {0, 0, full->w, full->h};
    const float scale = (float)kThumbnailSize / (float)(area.w > area.h ? area.w : area.h);
    const int width = (int)((float)area.w * scale) > 0 ? (int)((float)area.w * scale) : 1;
    const int height = (int)((float)area.h * scale) > 0 ? (int)((float)area.h * scale) : 1;
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int result = -1;
    if (small != nullptr && SDL_SoftStretchLinear(full, &area, small, nullptr) == 0)
        result = savePng(small, path);
    else
        logError("Could not scale %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(small);
    SDL_FreeSurface(full);
    return result;
}

}  // namespace

int writeRenderedReports(MapAnalysis& map, const std::set<std::string>& outputs, const std::string& outputDirectory,
                         const std::string& stem, bool thumbnail) {
    bool any = thumbnail;
    for (const RenderedReport& report : kRenderedReports) any = any || outputs.count(report.option) > 0;
    if (!any) return 0;

    // The default path of the window: main to main of the first two start locations.
    PathData paths;
    computePath(paths, map, 0, 0, 1, 0);
    MapViewSource view;
    view.analysis = &map;
    view.paths = &paths;
    view.textureWidth = map.gridPointsWide * 4 + 32;
    view.textureHeight = map.gridPointsHigh * 4 + 240;
    view.layerIndex = 0;
    view.wallsOfEveryStart = true;

    const DisplayToggles saved = currentDisplayToggles();
    int result = 0;
    for (const RenderedReport& report : kRenderedReports) {
        if (outputs.count(report.option) == 0) continue;
        setDisplayToggles(report.toggles);
        std::string path = outputDirectory + "/" + stem + "-" + report.option + ".png";
        if (renderOne(view, path) != 0) result = -1;
    }
    if (thumbnail && renderThumbnail(view, map, outputDirectory + "/" + stem + kThumbnailSuffix) != 0) result = -1;
    setDisplayToggles(saved);
    return result;
}
