// The application object (the text back-end of the window, which also holds
// the window, the renderer, the map texture and the shown path data), the
// process-wide start-up/frame-loop state, and the operations of the window's
// life: start-up, frames, resizing, reloading the configuration, and handing
// a new analysis to the view.
#pragma once
#include <string>

#include <SDL.h>

#include "analysis/base_paths.h"
#include "ui/sdl_backends.h"

class Controller;
struct MapAnalysis;

/// Width of the control panel strip at the window's left, in pixels.
constexpr int kPanelWidth = 270;

class ApplicationFontManager : public SdlFontManager {
public:
    SdlRectManager rects;                 ///< the rectangle part; UV::rectRenderer names it
    MapAnalysis* shownAnalysis = nullptr; ///< the analysis the map view draws (owned by currentAnalysis)
    Controller* controller = nullptr;     ///< set when the window is created
    SDL_Surface* exportSurface = nullptr; ///< exists only during a PNG export
    SDL_Texture* mapTexture = nullptr;    ///< render target holding the drawn map
    int mapTextureWidth = 256;            ///< [pixels] gridPointsWide * 4 + 32 once a map is shown
    int mapTextureHeight = 256;           ///< [pixels] gridPointsHigh * 4 + 240 once a map is shown
    int windowWidth = 256, windowHeight = 256;  ///< [pixels] 640 x 480 once the window exists
    PathData paths;                       ///< the chosen base-to-base paths
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

/// Created by startUp, never destroyed.
extern ApplicationFontManager* application;
extern Controller* theController;
/// Set by SDL_QUIT; the loop ends after the frame in which it became true.
extern bool quitRequested;

/// Reads the configuration from `directory`, creates the Controller and the
/// application object, builds the panel, opens the window and connects the
/// drawing back-ends. Ends the process (status 255) when SDL, the window or
/// the renderer cannot be started.
void startUp(const std::string& directory);
void createWindow();
/// Runs frames until quitRequested; returns the entry point's exit status 0.
int runMainLoop();
/// One iteration: draw a frame, then dispatch every pending event.
void runFrame();
void drawFrame();
/// Everything of drawFrame but the final present, so the frame can be read back.
void renderFrame();
void dispatchEvent(const SDL_Event& event);
void onWindowResized(int width, int height);
/// "Reload Config": built-in defaults and the six files again, on top of what is there.
void reloadConfig();

/// Hands currentAnalysis to the view: texture size, old texture dropped,
/// main-to-main path between the first two start locations.
void showAnalysis();
/// The path computation of the panel's combos, on the shown analysis.
void computeShownPath(int fromIndex, int fromKind, int toIndex, int toKind);
/// The driver's last step: refill the start-location combos from currentAnalysis.
void refillStartLocationCombos();
