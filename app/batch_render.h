// The batch tool's rendered reports: PNG images of the map view with the
// layers of each "render..." output option, drawn without a window.
#pragma once
#include <set>
#include <string>

#include "grid/map_analysis.h"
#include "render/display_toggles.h"

/// The render options and the display toggles each one draws with.
struct RenderedReport {
    const char* option;  ///< output option of output.txt, also the file name's suffix
    DisplayToggles toggles;
};
extern const RenderedReport kRenderedReports[8];

/// Writes "<outputDirectory>/<fileSafeName>-<option>.png" for every render
/// option in `outputs`; the display toggles are put back afterwards. Returns
/// 0 when every enabled image was written, -1 otherwise.
int writeRenderedReports(MapAnalysis& map, const std::set<std::string>& outputs, const std::string& outputDirectory);
