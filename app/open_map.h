// Opening a map in the window: the one road for dropped files, the open
// dialog and the command line; and opening it again when its file is saved.
#pragma once
#include <string>

#include "pipeline/load_failure.h"  // whyNotOpened, fileNameOf

struct MapAnalysis;

/// Analyses the map at `path` with the load's warnings and errors collected
/// into lastLoadMessages, and shows it fitted under its name; a map that
/// cannot be opened is not shown and lastLoadMessages says why. A path that
/// names no map (wrong ending) leaves the current map alone. The folder of
/// a map that opened is remembered for the map chooser. Returns the
/// analysis driver's result: 0 loaded, -1 not.
int openMap(const std::string& path);
/// Analyses the watched file of the shown map again (app/map_watch.h). On
/// success it replaces the shown analysis, keeping zoom, pan, layers and the
/// chosen start locations, and the message strip says "Reloaded <file
/// name>"; a file that cannot be read leaves the shown map as it was and
/// the strip says why. 0 or -1.
int reloadShownMap();
/// reloadShownMap once a noted change of the file has settled.
void reloadWhenSettled();
