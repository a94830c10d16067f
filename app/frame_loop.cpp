// The frame loop: drawing one complete frame and dispatching SDL events.
#include "app/analyze_map.h"
#include "app/application.h"
#include "app/log.h"
#include "render/map_view.h"
#include "ui/controller.h"

// Panel colours, 0xAARRGGBB.
static const uint32_t kPanelBackground = 0xff8a8a8a;
static const uint32_t kSeparatorEdge = 0xff555555;
static const uint32_t kSeparatorStripe = 0xfffafafa;

void runFrame() {
    drawFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) dispatchEvent(event);
}

void dispatchEvent(const SDL_Event& event) {
    UV::Core* core = theController->core;
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) core->mouseDownEntry(event.button.x, event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) core->mouseUpEntry(event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        core->onMouseMove(event.motion.x, event.motion.y);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_RESIZED) onWindowResized(event.window.data1, event.window.data2);
        break;
    case SDL_DROPFILE:
        analyzeMap(event.drop.file);
        SDL_free(event.drop.file);
        break;
    default:  // keys, other buttons and everything else are ignored
        break;
    }
}

void drawFrame() {
    renderFrame();
    SDL_RenderPresent(application->renderer);
}

void renderFrame() {
    ApplicationFontManager& app = *application;
    SDL_Renderer* renderer = app.renderer;
    SDL_SetRenderDrawColor(renderer, 160, 160, 160, 255);
    SDL_RenderClear(renderer);

    if (app.shownAnalysis) {
        if (!app.mapTexture) {
            app.mapTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                               app.mapTextureWidth, app.mapTextureHeight);
            if (!app.mapTexture)
                fatalError("Could not create the %d x %d map texture: %s\n", app.mapTextureWidth,
                           app.mapTextureHeight, SDL_GetError());
        }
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
        view.layerIndex = app.controller->layerIndex;
        drawMapView(renderer, view);
        SDL_SetRenderTarget(renderer, nullptr);
    }

    app.setTargetHeight(app.windowHeight);
    app.rects.setTargetSize(app.windowWidth, app.windowHeight);
    SDL_RenderSetLogicalSize(renderer, app.windowWidth, app.windowHeight);
    SDL_Rect viewport{0, 0, app.windowWidth, app.windowHeight};
    SDL_RenderSetViewport(renderer, &viewport);

    if (!app.shownAnalysis) app.drawText(300.0f, 32.0f, 1, "Drag and drop SC2Map file here");

    if (app.mapTexture) {
        // Centred right of the panel; a wide map slides under the panel.
        SDL_Rect dst{(app.windowWidth - app.mapTextureWidth - kPanelWidth) / 2 + kPanelWidth,
                     (app.windowHeight - app.mapTextureHeight) / 2, app.mapTextureWidth, app.mapTextureHeight};
        SDL_RenderCopy(renderer, app.mapTexture, nullptr, &dst);
    }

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
}
