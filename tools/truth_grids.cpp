// truth-grids: writes the game-grids file (<folder>.json) of every truth
// folder into an output folder: the game's grids of each map as a bot would
// write them at the start of a game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/truth/truth_game_grids.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's grids of every truth map as a game-grids file (<folder>.json)."};
    std::string root = TESSARY_TRUTH_DIR;
    std::string out;
    app.add_option("out", out, "Folder to write the files into")->required();
    app.add_option("--truth", root, "Folder with one sub-folder per map")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    std::vector<std::string> failures;
    for (const std::string& path : writeTruthGameGrids(root, out, failures)) std::printf("%s\n", path.c_str());
    for (const std::string& failure : failures) std::fprintf(stderr, "Cannot convert %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
}
