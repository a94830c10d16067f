// The application object (the text back-end of the window, which also holds
// the window, the renderer, the map texture and the shown path data), the
// process-wide start-up/frame-loop state, and the operations of the window's
// life: start-up, frames, resizing, reloading the configuration, and handing
// a new analysis to the view.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "analysis/base_paths.h"
#include "render/display_toggles.h"
#include "render/view_placement.h"
#include "ui/sdl_backends.h"

class Controller;
struct MapAnalysis;

/// Width of the control panel strip at the window's left, in pixels.
constexpr int kPanelWidth = 270;
/// Left edge of the map area: the panel and its 6-pixel separator lie left of it.
constexpr int kMapAreaLeft = 276;

/// Everything the map texture's content depends on besides the analysis's
/// own data: while it stays the same the texture is not drawn again.
struct MapViewKey {
    uint64_t analysisSerial = 0;  ///< 0: nothing drawn yet
    DisplayToggles toggles{};
    int layerIndex = -1;
    uint64_t pathGeneration = 0;    ///< counts path computations
    uint64_t configGeneration = 0;  ///< counts configuration reloads
    bool operator==(const MapViewKey& other) const;
};

/// The mouse as the map area sees it.
struct PointerState {
    bool inWindow = false;
    int x = 0, y = 0;               ///< last position [Units: window pixels]
    bool panning = false;           ///< a right or middle button drag is moving the view
    bool overCell = false;          ///< the pointer is over a grid cell of the shown map
    int cellX = 0, cellY = 0;       ///< that grid cell
};

/// The cell readout's lines and what they were made for.
struct ReadoutCache {
    uint64_t analysisSerial = 0;
    int cellX = -1, cellY = -1, layerIndex = -1;
    uint64_t configGeneration = 0;
    std::array<std::string, 3> lines;
};

class ApplicationFontManager : public SdlFontManager {
public:
    SdlRectManager rects;                 ///< the rectangle part; UV::rectRenderer names it
    MapAnalysis* shownAnalysis = nullptr; ///< the analysis the map view draws (owned by currentAnalysis)
    Controller* controller = nullptr;     ///< set when the window is created
    SDL_Surface* exportSurface = nullptr; ///< exists only during a PNG export
    SDL_Texture* mapTexture = nullptr;    ///< render target holding the drawn map
    int mapTextureWidth = 256;            ///< [pixels] gridPointsWide * 4 + 32 once a map is shown
    int mapTextureHeight = 256;           ///< [pixels] gridPointsHigh * 4 + 240 once a map is shown
    int windowWidth = 256, windowHeight = 256;  ///< [pixels] the window's client area once it exists
    PathData paths;                       ///< the chosen base-to-base paths
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    ViewPlacement placement;              ///< where the map texture sits in the window
    MapViewKey drawnView;                 ///< what the map texture holds now
    uint64_t pathGeneration = 0;
    uint64_t configGeneration = 0;
    bool windowDirty = true;              ///< the window must be drawn again
    PointerState pointer;
    ReadoutCache readout;
};

/// Created by startUp, never destroyed.
extern ApplicationFontManager* application;
extern Controller* theController;
/// Set by SDL_QUIT; the loop ends after the frame in which it became true.
extern bool quitRequested;

/// Reads the configuration from `directory` and the remembered window
/// settings, creates the Controller and the application object, builds the
/// panel, opens the window (where the settings say, else at 85 % of its
/// display) and connects the drawing back-ends. Ends the process (status 255) when SDL, the window or
/// the renderer cannot be started.
void startUp(const std::string& directory);
void createWindow();
/// Runs until quitRequested, drawing only when something changed and
/// otherwise waiting for events; returns the entry point's exit status 0.
int runMainLoop();
/// One iteration without waiting: draw the window if something changed,
/// then dispatch every pending event.
void runFrame();
/// Draws and presents the window; clears windowDirty.
void drawFrame();
/// Everything of drawFrame but the final present, so the frame can be read back.
void renderFrame();
/// Draws the map view into the map texture when what it shows has changed
/// since it was last drawn (or the texture is new); otherwise does nothing.
void updateMapTexture();
void dispatchEvent(const SDL_Event& event);
void onWindowResized(int width, int height);
/// "Reload Config": built-in defaults and the seven files again, on top of what is there.
void reloadConfig();

// ---- the map area right of the panel ----
/// The message strip's rows: the lines of the last load's messages, broken
/// to the strip's width.
std::vector<std::string> messageStripRows();
/// Height of the message strip at the top of the map area (0 without messages).
int messageStripHeight();
/// Height of the cell readout strip at its bottom (0 while no map is shown).
int readoutStripHeight();
/// The part of the window the map is drawn in, between the two strips.
PixelArea mapArea();
/// Fits the shown map into the map area again (Home, F, resizes, new maps).
void fitShownView();
/// The strips or the window size changed: refit and redraw.
void layoutChanged();
/// Takes the shown map off the window (after a load that failed).
void hideShownMap();
/// The shown map has been analysed anew: the view stays where it was (kept
/// inside the map area), only the pointer's cell is found again.
void keepShownView();
/// Wheel notches at window point (x, y): zoom around it when it lies in the map area.
void zoomAt(int x, int y, int notches);
/// Follows the pointer: readout cell, panning drag; marks the window dirty when that changes what is seen.
void onPointerMoved(int x, int y);
/// A right or middle button pressed or released at (x, y).
void onPanButton(bool pressed, int x, int y);
/// The keys of the window: Ctrl+O, Ctrl+S, F5, Ctrl+Q, Home and F.
void onKeyDown(const SDL_KeyboardEvent& key);
/// Readout lines of the cell under the pointer; empty lines when it is over none.
const std::array<std::string, 3>& currentReadout();
/// Draws the message strip and the readout strip into the window.
void drawStatusStrips();

/// Hands currentAnalysis to the view: texture size, old texture dropped,
/// main-to-main path between the first two start locations.
void showAnalysis();
/// Hands a reloaded currentAnalysis to the view as showAnalysis does, but
/// keeps zoom, pan and the panel's chosen start locations where the map still has them.
void showReloadedAnalysis();
/// The window title: "Tessary - <map name>" while a map is shown, else "Tessary".
std::string windowTitle();
/// The path computation of the panel's combos, on the shown analysis.
void computeShownPath(int fromIndex, int fromKind, int toIndex, int toKind);
/// The driver's last step: refill the start-location combos from currentAnalysis.
void refillStartLocationCombos();
