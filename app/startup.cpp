// Start-up: configuration, Controller, application object, panel, window and
// renderer, and the connection of the drawing back-ends; also "Reload Config".
#include "app/application.h"
#include "app/file_dialogs.h"
#include "app/image_export.h"
#include "app/remembered_window.h"
#include "app/settings_file.h"
#include "config/config_tables.h"
#include "config/data_files.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"
#include "ui/controller.h"

static void reloadConfigAction(UV::Widget*, void*) { reloadConfig(); }

void startUp(const std::string& directory) {
    initKnownNames();
    // Data files come from `directory` first, then from beside the program
    // and its installed data folder, so the window starts from anywhere.
    setDataDirectories(programDataDirectories(directory));
    readConfigurationFrom(dataDirectories());
    loadRememberedSettings();

    theController = new Controller();
    application = new ApplicationFontManager();
    PanelActions actions;
    actions.openMap = openMapDialog;
    actions.saveImage = saveImageAs;
    actions.reloadConfig = reloadConfigAction;
    actions.pathRequest = computeShownPath;
    theController->buildPanel(actions);
    viewHooks.showAnalysis = showAnalysis;
    viewHooks.fillStartLocationCombos = refillStartLocationCombos;

    createWindow();

    theController->core->fontManager = application;
    UV::textRenderer = application;
    theController->core->rectManager = &application->rects;
    UV::rectRenderer = &application->rects;
    UV::ensureImageStore().renderer = application->renderer;
}

void createWindow() {
    ApplicationFontManager& app = *application;
    app.controller = theController;

    // Asked for both before and after SDL_Init, so drops are on either way.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fatalError("Could not start the video system: %s\n", SDL_GetError());
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);

    const WindowPlacement start = windowStartPlacement();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (start.maximized ? SDL_WINDOW_MAXIMIZED : 0);
    app.window = SDL_CreateWindow("Tessary", start.rect.x, start.rect.y, start.rect.width, start.rect.height, flags);
    if (!app.window) fatalError("Could not create the window: %s\n", SDL_GetError());

    app.renderer = SDL_CreateRenderer(app.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!app.renderer) {
        // Without a GPU (a virtual X server, a remote session) SDL's own
        // software renderer still does everything the window needs.
        logWarning("No accelerated renderer (%s), using the software renderer.\n", SDL_GetError());
        app.renderer = SDL_CreateRenderer(app.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!app.renderer) fatalError("Could not create a renderer: %s\n", SDL_GetError());
    app.rects.renderer = app.renderer;

    app.initFonts(app.renderer);
    // The size the window got, which a window manager may have changed.
    int width = 0, height = 0;
    SDL_GetWindowSize(app.window, &width, &height);
    onWindowResized(width, height);
}

void reloadConfig() {
    // initKnownNames is not run again, and the shown analysis is not redone:
    // colours apply from the next frame, constants with the next map.
    readConfigurationFrom(dataDirectories());
    if (application) {
        ++application->configGeneration;  // colours may differ: the map view is drawn again
        application->windowDirty = true;
    }
}
