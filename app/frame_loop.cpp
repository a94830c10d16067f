// The frame loop: waiting for events, dispatching them, reloading a saved
// map once its file has settled, and drawing the window only when something
// changed. The map view is drawn into its
// texture only when what it shows changed; zooming and panning just place
// that texture again.
#include "app/application.h"
#include "app/map_watch.h"
#include "app/open_map.h"
#include "app/recent_maps.h"
#include "app/remembered_window.h"
#include "grid/map_analysis.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"
#include "render/map_view.h"
#include "ui/controller.h"

// Panel colours, 0xAARRGGBB.
static const uint32_t kPanelBackground = 0xff8a8a8a;
static const uint32_t kSeparatorEdge = 0xff555555;
static const uint32_t kSeparatorStripe = 0xfffafafa;
/// Longest wait for an event [Units: milliseconds]. SDL turns SIGTERM and
/// SIGINT into a quit event only when it looks at its queue, so the loop
/// looks now and then even when nothing happens; a wake-up that finds
/// nothing draws nothing.
static const int kLongestWait = 500;

void runFrame() {
    if (application->windowDirty) drawFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) dispatchEvent(event);
    reloadWhenSettled();  // a saved map file that has stayed unchanged long enough
}

int runMainLoop() {
    while (!quitRequested) {
        runFrame();
        if (quitRequested || application->windowDirty) continue;
        // A change of the map file waits to settle: wake when it has.
        int wait = kLongestWait;
        const long long untilReload = msUntilReloadDue(SDL_GetTicks64());
        if (untilReload >= 0 && untilReload < wait) wait = (int)untilReload;
        SDL_Event event;
        if (wait > 0 && SDL_WaitEventTimeout(&event, wait)) dispatchEvent(event);
    }
    return 0;  // nothing is torn down: the process ends with everything in place
}

static void onWindowEvent(const SDL_WindowEvent& window) {
    ApplicationFontManager& app = *application;
    followWindowGeometry(window);
    switch (window.event) {
    case SDL_WINDOWEVENT_RESIZED:
        onWindowResized(window.data1, window.data2);
        break;
    case SDL_WINDOWEVENT_ENTER:
        app.pointer.inWindow = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // The readout is empty while the mouse is elsewhere.
        app.pointer.inWindow = false;
        app.pointer.overCell = false;
        app.pointer.panning = false;
        app.windowDirty = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        app.windowDirty = true;
        break;
    default:  // moves, focus changes and the like change nothing drawn
        break;
    }
}

void dispatchEvent(const SDL_Event& event) {
    ApplicationFontManager& app = *application;
    UV::Core* core = theController->core;
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const int x = event.button.x, y = event.button.y;
        if (event.button.button == SDL_BUTTON_LEFT) {
            if (down)
                core->mouseDownEntry(x, y);
            else
                core->mouseUpEntry(x, y);
            app.windowDirty = true;
            // A row of the empty view's recent maps opens its map.
            const std::string recent = down ? recentMapAt(x, y) : std::string();
            if (!recent.empty()) openMap(recent);
        } else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
            onPanButton(down, x, y);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        core->onMouseMove(event.motion.x, event.motion.y);
        onPointerMoved(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // Around the last reported pointer position: wheel events of older
        // SDL versions carry none.
        zoomAt(app.pointer.x, app.pointer.y, notches);
        break;
    }
    case SDL_KEYDOWN:
        onKeyDown(event.key);
        break;
    case SDL_WINDOWEVENT:
        onWindowEvent(event.window);
        break;
    case SDL_DROPFILE:
        openMap(event.drop.file);
        SDL_free(event.drop.file);
        app.windowDirty = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // Some renderers lose the content of target textures: draw it anew.
        app.drawnView = MapViewKey();
        app.windowDirty = true;
        break;
    default:
        // The map file watch's wake-up; key releases, text input and
        // everything else change nothing.
        noteMapFileEvent(event);
        break;
    }
}

void drawFrame() {
    renderFrame();
    SDL_RenderPresent(application->renderer);
    application->windowDirty = false;
}

void updateMapTexture() {
    ApplicationFontManager& app = *application;
    if (!app.shownAnalysis) return;
    SDL_Renderer* renderer = app.renderer;
    if (!app.mapTexture) {
        app.mapTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           app.mapTextureWidth, app.mapTextureHeight);
        if (!app.mapTexture)
            fatalError("Could not create the %d x %d map texture: %s\n", app.mapTextureWidth, app.mapTextureHeight,
                       SDL_GetError());
        app.drawnView = MapViewKey();
    }
    MapViewKey key;
    key.analysisSerial = app.shownAnalysis->serial;
    key.toggles = currentDisplayToggles();
    key.layerIndex = app.controller->layerIndex;
    key.pathGeneration = app.pathGeneration;
    key.configGeneration = app.configGeneration;
    if (key == app.drawnView) return;

    SDL_SetRenderTarget(renderer, app.mapTexture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    app.setTargetHeight(app.mapTextureHeight);
    app.rects.setTargetSize(app.mapTextureWidth, app.mapTextureHeight);
    MapViewSource view;
    view.analysis = app.shownAnalysis;
    view.paths = &app.paths;
    view.textureWidth = app.mapTextureWidth;
    view.textureHeight = app.mapTextureHeight;
    view.layerIndex = key.layerIndex;
    drawMapView(renderer, view);
    SDL_SetRenderTarget(renderer, nullptr);
    app.setTargetHeight(app.windowHeight);
    app.rects.setTargetSize(app.windowWidth, app.windowHeight);
    app.drawnView = key;
}

void renderFrame() {
    ApplicationFontManager& app = *application;
    SDL_Renderer* renderer = app.renderer;
    SDL_SetRenderDrawColor(renderer, 160, 160, 160, 255);
    SDL_RenderClear(renderer);

    updateMapTexture();

    app.setTargetHeight(app.windowHeight);
    app.rects.setTargetSize(app.windowWidth, app.windowHeight);
    SDL_RenderSetLogicalSize(renderer, app.windowWidth, app.windowHeight);
    SDL_Rect viewport{0, 0, app.windowWidth, app.windowHeight};
    SDL_RenderSetViewport(renderer, &viewport);

    if (!app.shownAnalysis) {
        app.drawText(300.0f, (float)(messageStripHeight() + 32), 1, "Drag and drop SC2Map file here");
        drawRecentMaps();
    }

    if (app.shownAnalysis && app.mapTexture) {
        const PixelArea area = mapArea();
        const PixelArea placed = placedRect(app.placement, app.mapTextureWidth, app.mapTextureHeight);
        SDL_Rect clip{area.x0, area.y0, area.width(), area.height()};
        SDL_Rect dst{placed.x0, placed.y0, placed.width(), placed.height()};
        // Smooth when shrunk, so thin lines do not vanish; sharp cells when enlarged.
        SDL_SetTextureScaleMode(app.mapTexture, app.placement.scale < 1.0f ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, app.mapTexture, nullptr, &dst);
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    drawStatusStrips();

    app.rects.drawRect(UV::flatRect(0, 0, kPanelWidth, app.windowHeight, kPanelBackground));
    app.rects.drawRect(UV::flatRect(270, 0, 276, app.windowHeight, kSeparatorEdge));
    app.rects.drawRect(UV::flatRect(271, 0, 275, app.windowHeight, kSeparatorStripe));

    app.controller->core->draw();
}

void onWindowResized(int width, int height) {
    ApplicationFontManager& app = *application;
    app.windowWidth = width;
    app.windowHeight = height;
    app.controller->messageList->setSize(240, height - 72);
    app.setTargetHeight(height);
    app.rects.setTargetSize(width, height);
    app.controller->toolbar->setPosition(0, height - 96);
    layoutChanged();
}
