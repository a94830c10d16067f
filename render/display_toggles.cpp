// The display toggles and their initial values.
#include "render/display_toggles.h"

// Holds the map view's live switches as plain globals and copies them to and from a DisplayToggles
// value. A snapshot taken before switching views can later be handed to setDisplayToggles to put
// the user's choice back. A new toggle needs a place in the snapshot, the comparison and the
// setter alike, or it is lost on the way.
const DisplayToggles kInitialDisplayToggles = {
    /*height*/ true, /*openness*/ true, /*bases*/ false, /*overlay*/ 0, /*influence*/ false, /*pathing*/ false,
    /*photonOvercharge*/ false, /*watchtowers*/ true, /*destructibles*/ true, /*losBlockers*/ true,
    /*vespeneBalance*/ false, /*regions*/ false, /*walls*/ false};

bool showHeight = kInitialDisplayToggles.height;
bool showOpenness = kInitialDisplayToggles.openness;
bool showBases = kInitialDisplayToggles.bases;
int overlayMode = kInitialDisplayToggles.overlay;
bool showInfluence = kInitialDisplayToggles.influence;
bool showPathing = kInitialDisplayToggles.pathing;
bool showPhotonOvercharge = kInitialDisplayToggles.photonOvercharge;
bool showWatchtowers = kInitialDisplayToggles.watchtowers;
bool showDestructibles = kInitialDisplayToggles.destructibles;
bool showLosBlockers = kInitialDisplayToggles.losBlockers;
bool showVespeneBalance = kInitialDisplayToggles.vespeneBalance;
bool showRegions = kInitialDisplayToggles.regions;
bool showWalls = kInitialDisplayToggles.walls;
// The initializer list above stops at walls, so twins takes its default member value, false.
bool showTwins = kInitialDisplayToggles.twins;

// Values go in by position, in the struct's field order; two swapped bools would still compile.
DisplayToggles currentDisplayToggles() {
    return {showHeight,           showOpenness,    showBases,         overlayMode,     showInfluence,      showPathing,
            showPhotonOvercharge, showWatchtowers, showDestructibles, showLosBlockers, showVespeneBalance, showRegions,
            showWalls,            showTwins};
}

// Compared field by field because the struct may hold padding bytes, which memcmp would also
// compare.
bool sameDisplayToggles(const DisplayToggles& a, const DisplayToggles& b) {
    return a.height == b.height && a.openness == b.openness && a.bases == b.bases && a.overlay == b.overlay &&
           a.influence == b.influence && a.pathing == b.pathing && a.photonOvercharge == b.photonOvercharge &&
           a.watchtowers == b.watchtowers && a.destructibles == b.destructibles && a.losBlockers == b.losBlockers &&
           a.vespeneBalance == b.vespeneBalance && a.regions == b.regions && a.walls == b.walls &&
           a.twins == b.twins;
}

void setDisplayToggles(const DisplayToggles& t) {
    showHeight = t.height;
    showOpenness = t.openness;
    showBases = t.bases;
    // Stored as given, with no check that it lies in 0..2.
    overlayMode = t.overlay;
    showInfluence = t.influence;
    showPathing = t.pathing;
    showPhotonOvercharge = t.photonOvercharge;
    showWatchtowers = t.watchtowers;
    showDestructibles = t.destructibles;
    showLosBlockers = t.losBlockers;
    showVespeneBalance = t.vespeneBalance;
    showRegions = t.regions;
    showWalls = t.walls;
    showTwins = t.twins;
}

void resetDisplayToggles() { setDisplayToggles(kInitialDisplayToggles); }
