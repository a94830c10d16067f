// The display toggles and their initial values.
#include "render/display_toggles.h"

bool showHeight = true;
bool showOpenness = true;
bool showBases = false;
int overlayMode = 0;
bool showInfluence = false;
bool showPathing = false;
bool showPhotonOvercharge = false;
bool showWatchtowers = true;
bool showDestructibles = true;
bool showLosBlockers = true;
bool showVespeneBalance = false;

void resetDisplayToggles() {
    showHeight = true;
    showOpenness = true;
    showBases = false;
    overlayMode = 0;
    showInfluence = false;
    showPathing = false;
    showPhotonOvercharge = false;
    showWatchtowers = true;
    showDestructibles = true;
    showLosBlockers = true;
    showVespeneBalance = false;
}
