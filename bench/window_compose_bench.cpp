// What a frame costs when only the view moved: the drawn map texture placed
// into a 1280 x 1024 window at the fitted, a middle and the closest zoom, by
// the software renderer. Compare with bench_map_view_bench, the cost of a
// frame after a change that draws the map view again.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "render/view_placement.h"

static void composeFrame(benchmark::State& state) {
    // The map texture of a 124 x 146 cell map (125 x 147 terrain points).
    const int textureWidth = 125 * 4 + 32, textureHeight = 147 * 4 + 240;
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1280, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             textureWidth, textureHeight);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 40, 160, 60, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);

    const PixelArea area{276, 0, 1280, 1024 - 56};
    ViewPlacement view = fitView(area, textureWidth, textureHeight);
    zoomView(view, area, textureWidth, textureHeight, 700.0f, 500.0f, (int)state.range(0));
    SDL_SetTextureScaleMode(texture, view.scale < 1.0f ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const PixelArea placed = placedRect(view, textureWidth, textureHeight);
    SDL_Rect clip{area.x0, area.y0, area.width(), area.height()};
    SDL_Rect dst{placed.x0, placed.y0, placed.width(), placed.height()};

    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 160, 160, 160, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
    }
    state.counters["scale"] = view.scale;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
}

// Wheel notches from the fitted view: 0 fitted, 4 middle, 20 closest.
BENCHMARK(composeFrame)->Arg(0)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);
