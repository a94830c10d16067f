// mutate-maps finds what it is there to find: stand-ins for tessary-batch that
// crash, run too long, report a sanitizer error and leave a file behind are
// each reported and their mutants kept; the real tool on a built map passes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/map_builder.h"

namespace fs = std::filesystem;

namespace {

// The exit code, or -1 when the command did not exit normally, together with everything it wrote
// to either output stream.
struct MutationRun {
    int status;
    std::string output;
};

// Runs the tool through the shell and waits for it. The paths are quoted, so they may hold spaces
// but no double quotes. The time limit of 3 seconds appears again in the summaries expected below,
// so both have to change together.
MutationRun mutate(const std::string& batch, const fs::path& out, const std::string& map, int count) {
    // The log lies beside the output folder, not in it, so the shell can create it before that
    // folder exists.
    const fs::path log = out.string() + ".log";
    const std::string command = std::string("\"" MUTATE_MAPS "\" --batch \"") + batch + "\" --config \"" +
                                TESSARY_RUNTIME_DIR + "\" --out \"" + out.string() + "\" --count " +
                                std::to_string(count) + " --seed 11 --time-limit 3 \"" + map + "\" > \"" +
                                log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // std::system returns a wait status, not an exit code, so the code has to be unpacked first.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// The unnamed stream is destroyed at the end of its statement, so the script is written and closed
// before it is made executable and run. Starting a file still open for writing can fail.
std::string script(const fs::path& folder, const std::string& name, const std::string& body) {
    const fs::path path = folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
}

// The source both tests mutate: a small map with raised ground, two start locations, a mineral
// field and a name. Each call writes the same path again.
std::string builtMap() {
    MapSpec layout(48, 48);
    layout.setPlayable(2, 2, 46, 46);
    layout.raise(20, 20, 30, 30, 2);
    layout.addStartLocation(8.5f, 8.5f);
    layout.addStartLocation(38.5f, 38.5f);
    layout.units.push_back({"MineralField", 4.0f, 8.5f, std::nullopt, std::nullopt});
    layout.setMapName("enUS", "Mutation Source");
    const std::string path = tempMapPath("mutation-source.SC2Map");
    EXPECT_EQ(writeMap(path, layout), 0);
    return path;
}

TEST(MutateMaps, ReportsEachKindOfFailureAndKeepsTheMutant) {
    const fs::path folder = fs::path(testing::TempDir()) / "mutation-standins";
    // Mutants kept by an earlier run would otherwise be counted again below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string map = builtMap();
    struct Case {
        const char* name;
        std::string body;
        const char* summary;
    };
    const Case cases[] = {
        {"crash", "kill -SEGV $$", "2 crashed, 0 sanitizer reports, 0 over 3 s, 0 wrote"},
        {"busy for ever", "while :; do :; done", "0 crashed, 0 sanitizer reports, 2 over 3 s, 0 wrote"},
        {"sanitizer", "echo '==1==ERROR: AddressSanitizer: heap-buffer-overflow' >&2; exit 1",
         "0 crashed, 2 sanitizer reports, 0 over 3 s, 0 wrote"},
        {"stray file", "touch stray.tmp; exit 0", "0 crashed, 0 sanitizer reports, 0 over 3 s, 2 wrote outside"},
    };
    for (const Case& c : cases) {
        const fs::path out = folder / c.name;
        const MutationRun run = mutate(script(folder, std::string(c.name) + ".sh", c.body), out, map, 2);
        // Status 1 means that the tool itself ran to its end and found failures.
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.summary), std::string::npos) << c.name << "\n" << run.output;
        int kept = 0;
        // The comparison adds 1 for each kept map, and files of other kinds in the folder do not
        // count.
        for (const auto& entry : fs::directory_iterator(out / "failures")) kept += entry.path().extension() == ".SC2Map";
        EXPECT_EQ(kept, 2) << c.name;
    }
}

TEST(MutateMaps, TheBatchToolSurvivesAFewMutants) {
    const fs::path out = fs::path(testing::TempDir()) / "mutation-batch";
    fs::remove_all(out);
    const MutationRun run = mutate(TESSARY_BATCH, out, builtMap(), 12);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("12 mutants: 0 crashed, 0 sanitizer reports, 0 over 3 s, 0 wrote outside"),
              std::string::npos)
        << run.output;
}

}  // namespace
