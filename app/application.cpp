// The application object's process-wide state and the hand-over of a new
// analysis to the view and the panel.
#include "app/application.h"

#include "grid/map_analysis.h"
#include "ui/controller.h"

ApplicationFontManager* application = nullptr;
Controller* theController = nullptr;
bool quitRequested = false;

void showAnalysis() {
    ApplicationFontManager& app = *application;
    app.shownAnalysis = currentAnalysis.get();
    if (!app.shownAnalysis) return;
    app.mapTextureWidth = app.shownAnalysis->gridPointsWide * 4 + 32;
    app.mapTextureHeight = app.shownAnalysis->gridPointsHigh * 4 + 240;
    if (app.mapTexture) {
        SDL_DestroyTexture(app.mapTexture);  // the next frame makes one of the new size
        app.mapTexture = nullptr;
    }
    computePath(app.paths, *app.shownAnalysis, 0, 0, 1, 0);
}

void computeShownPath(int fromIndex, int fromKind, int toIndex, int toKind) {
    if (application && application->shownAnalysis)
        computePath(application->paths, *application->shownAnalysis, fromIndex, fromKind, toIndex, toKind);
}

void refillStartLocationCombos() {
    if (theController && currentAnalysis) theController->fillStartLocationCombos(*currentAnalysis);
}
