// The window's first map: the one named on the command line; else, when no
// map was ever opened (the settings file remembers), the sample map that
// tools/run.sh writes; else none, and the empty view lists the maps opened
// before (app/recent_maps.h).
#pragma once
#include <string>
#include <vector>

/// Where the sample map may lie, in the order tried: "samples/sample.SC2Map"
/// in the working folder, then in the folder above the program's (the
/// source tree of a build in its "build/" folder).
std::vector<std::string> sampleMapCandidates();

/// Opens `named` when it is not empty; otherwise, at a first start, the first
/// of `samples` that is a file, with a line in the message strip saying so.
void openStartMap(const std::string& named, const std::vector<std::string>& samples);
