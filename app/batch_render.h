// The batch tool's rendered reports: PNG images of the map view with the
// layers of each "render..." output option, drawn without a window.
#pragma once
#include <set>
#include <string>

#include "grid/map_analysis.h"

/// The render options and the display toggles each one switches on.
struct RenderedReport {
    const char* option;  ///< output option of output.txt, also the file name's suffix
    bool height, openness, bases, influence, pathing, photonOvercharge, watchtowers, destructibles, losBlockers,
        vespeneBalance;
    bool defaults;  ///< draw with the toggles' initial values instead of the flags above
};
extern const RenderedReport kRenderedReports[8];

/// Writes "<outputDirectory>/<fileSafeName>-<option>.png" for every render
/// option in `outputs`; the display toggles are put back afterwards. Returns
/// 0 when every enabled image was written, -1 otherwise.
int writeRenderedReports(MapAnalysis& map, const std::set<std::string>& outputs, const std::string& outputDirectory);
