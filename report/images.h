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
extern const RenderedReport kRenderedReports[10];

/// Longest side of the thumbnail [Units: pixels] and its file name's ending.
constexpr int kThumbnailSize = 192;
constexpr const char* kThumbnailSuffix = "-thumbnail.png";

/// Writes "<outputDirectory>/<stem>-<option>.png" for every render option in
/// `outputs` and, when `thumbnail` is set, "<stem>-thumbnail.png": the map
/// area of the summary view scaled down for an index. The display toggles are
/// put back afterwards. Returns 0 when every image was written, -1 otherwise.
int writeRenderedReports(MapAnalysis& map, const std::set<std::string>& outputs, const std::string& outputDirectory,
                         const std::string& stem, bool thumbnail);
