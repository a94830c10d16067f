// The application object's process-wide state and the hand-over of a new
// analysis to the view and the panel.
#include "app/application.h"

#include "grid/map_analysis.h"
#include "ui/controller.h"

ApplicationFontManager* application = nullptr;
Controller* theController = nullptr;
bool quitRequested = false;

bool MapViewKey::operator==(const MapViewKey& other) const {
    return analysisSerial == other.analysisSerial && sameDisplayToggles(toggles, other.toggles) &&
           layerIndex == other.layerIndex && pathGeneration == other.pathGeneration &&
           configGeneration == other.configGeneration;
}

std::string windowTitle() {
    if (!application || !application->shownAnalysis) return "Tessary";
    const MapAnalysis& map = *application->shownAnalysis;
    return "Tessary - " + (map.mapName.empty() ? map.fileName : map.mapName);
}

static void updateTitle() {
    if (application && application->window) SDL_SetWindowTitle(application->window, windowTitle().c_str());
}

/// currentAnalysis becomes the shown one, its texture made anew at its size
/// by the next frame; false when there is none.
static bool takeCurrentAnalysis() {
    ApplicationFontManager& app = *application;
    app.shownAnalysis = currentAnalysis.get();
    if (!app.shownAnalysis) return false;
    app.mapTextureWidth = app.shownAnalysis->gridPointsWide * 4 + 32;
    app.mapTextureHeight = app.shownAnalysis->gridPointsHigh * 4 + 240;
    if (app.mapTexture) {
        SDL_DestroyTexture(app.mapTexture);  // the next frame makes one of the new size
        app.mapTexture = nullptr;
    }
    ++app.pathGeneration;
    app.pointer.overCell = false;
    updateTitle();
    return true;
}

void showAnalysis() {
    if (!takeCurrentAnalysis()) return;
    computePath(application->paths, *application->shownAnalysis, 0, 0, 1, 0);
    fitShownView();
}

void showReloadedAnalysis() {
    if (!takeCurrentAnalysis()) return;
    // The panel's choices stand where the map still has them; choosing them
    // again computes the shown path.
    if (theController) theController->fillStartLocationCombos(*application->shownAnalysis, true);
    keepShownView();
}

void hideShownMap() {
    if (!application) return;
    ApplicationFontManager& app = *application;
    app.shownAnalysis = nullptr;
    if (app.mapTexture) {
        SDL_DestroyTexture(app.mapTexture);
        app.mapTexture = nullptr;
    }
    app.pointer.overCell = false;
    app.windowDirty = true;
    updateTitle();
}

void computeShownPath(int fromIndex, int fromKind, int toIndex, int toKind) {
    if (application && application->shownAnalysis) {
        computePath(application->paths, *application->shownAnalysis, fromIndex, fromKind, toIndex, toKind);
        ++application->pathGeneration;
        application->windowDirty = true;
    }
}

void refillStartLocationCombos() {
    if (theController && currentAnalysis) theController->fillStartLocationCombos(*currentAnalysis);
}
