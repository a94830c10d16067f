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

/// Puts every toggle back to its initial value.
void resetDisplayToggles();
