// One frame of the map view with every layer on (influence included; the
// Regions layer in its own run, since it covers influence and openness) for a
// real map, drawn by the software renderer with the SDL back-ends.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "analysis/base_paths.h"
#include "bench_map_setup.h"
#include "render/display_toggles.h"
#include "render/map_view.h"
#include "render/overlay_map.h"
#include "ui/sdl_backends.h"

static void drawFrame(benchmark::State& state, const char* mapFile, int overlay, bool regions) {
    MapAnalysis* map = analyseBenchMap(mapFile);
    if (map == nullptr) {
        state.SkipWithError("map not found in the shared maps folder");
        return;
    }
    PathData paths;
    computePath(paths, *map, 0, 0, 1, 0);
    MapViewSource view;
    view.analysis = map;
    view.paths = &paths;
    view.textureWidth = map->gridPointsWide * 4 + 32;
    view.textureHeight = map->gridPointsHigh * 4 + 240;

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, view.textureWidth, view.textureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The font of the runtime folder is a copy of this system font.
    static SdlFontManager fonts;
    if (TTF_WasInit() == 0) TTF_Init();
    const int pointSizes[3] = {12, 16, 14};
    for (int font = 0; font < 3; ++font)
        if (fonts.fontTable[font] == nullptr)
            fonts.fontTable[font] = TTF_OpenFont("/usr/share/fonts/truetype/freefont/FreeSansBold.ttf", pointSizes[font]);
    fonts.fontRenderer = renderer;
    SdlRectManager rects;
    rects.renderer = renderer;
    UV::textRenderer = &fonts;
    UV::rectRenderer = &rects;

    showHeight = showOpenness = showBases = showInfluence = showPathing = true;
    showPhotonOvercharge = showWatchtowers = showDestructibles = showLosBlockers = showVespeneBalance = true;
    overlayMode = overlay;
    showRegions = regions;
    // The first frame computes the start location's fields and the overlay; later frames reuse them.
    drawMapView(renderer, view);
    SDL_RenderFlush(renderer);

    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawMapView(renderer, view);
        SDL_RenderFlush(renderer);
    }
    resetDisplayToggles();
    UV::textRenderer = nullptr;
    UV::rectRenderer = nullptr;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK_CAPTURE(drawFrame, PylonAIE_allLayers, "PylonAIE.SC2Map", 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrame, PylonAIE_allLayersSiege, "PylonAIE.SC2Map", 2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrame, PylonAIE_allLayersRegions, "PylonAIE.SC2Map", 0, true)->Unit(benchmark::kMillisecond);
