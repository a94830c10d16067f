// What the map view shows: process-wide flags written by the panel's switches
// (and by the batch tool for its renders) and read by the map view every frame.
#pragma once

extern bool showHeight;            ///< "Height", initially on
extern bool showOpenness;          ///< "Openness", initially on
extern bool showBases;             ///< "Bases"
extern int overlayMode;            ///< 0 none, 1 blink map, 2 siege map
extern bool showInfluence;         ///< "Influence"
extern bool showPathing;           ///< "Show Pathing"
extern bool showPhotonOvercharge;  ///< "Photon Overcharge"
extern bool showWatchtowers;       ///< "Watchtowers", initially on
extern bool showDestructibles;     ///< "Destructible", initially on
extern bool showLosBlockers;       ///< "LoS Blocker", initially on
extern bool showVespeneBalance;    ///< "Vespene Balance"
extern bool showRegions;           ///< "Regions": regions, chokes and ramps
extern bool showWalls;             ///< "Walls": the wall-offs of the chosen start location
extern bool showTwins;             ///< "Twins": what differs from its twin, and the unreachable ground

/// Every toggle at once: a view to switch to, or the user's choice to put back.
struct DisplayToggles {
    bool height, openness, bases;
    int overlay;
    bool influence, pathing, photonOvercharge, watchtowers, destructibles, losBlockers, vespeneBalance;
    bool regions, walls;
    bool twins = false;
};
/// The toggles as the program starts.
extern const DisplayToggles kInitialDisplayToggles;

DisplayToggles currentDisplayToggles();
/// True when every toggle of `a` equals that of `b`.
bool sameDisplayToggles(const DisplayToggles& a, const DisplayToggles& b);
void setDisplayToggles(const DisplayToggles& toggles);
/// Puts every toggle back to its initial value.
void resetDisplayToggles();
