// Why a map could not be loaded, in the one line the window and the Python
// module give: "Could not open <file name>: why".
#pragma once
#include <string>

struct MapAnalysis;

/// Why the map at `path` could not be opened, as the end of "Could not open
/// <file name>: ..."; `analysis` is what the failed load left (may be null).
std::string whyNotOpened(const std::string& path, const MapAnalysis* analysis);
/// The last part of a path ("/"-separated), as the user knows the file.
std::string fileNameOf(const std::string& path);
/// "Could not open <fileNameOf(path)>: <whyNotOpened>".
std::string notOpenedLine(const std::string& path, const MapAnalysis* analysis);
