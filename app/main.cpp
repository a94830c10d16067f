// The entry point of the window program: `tessary [MAP]`.
#include <CLI/CLI.hpp>

#include <string>

#include "app/application.h"
#include "app/open_map.h"
#include "app/remembered_window.h"
#include "pipeline/memory_reuse.h"

int main(int argc, char** argv) {
    keepFreedMemory();
    reserveHugePageRoom();
    CLI::App cli{"Tessary: opens a map (.SC2Map, .s2ma, or the game's grids of a map as .json) in a window and\n"
                 "shows its analysis.\n"
                 "Without a map, drop one on the window or press Ctrl+O."};
    std::string map;
    cli.add_option("map", map, "Map file to open at start");
    CLI11_PARSE(cli, argc, argv);

    startUp(".");
    if (!map.empty()) openMap(map);
    const int status = runMainLoop();
    saveWindowOnQuit();  // the window's size and place, and the last map folder, for the next start
    return status;
}
