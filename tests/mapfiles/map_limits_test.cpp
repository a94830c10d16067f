// Bounds on what a map file can make the readers do: counts of objects,
// resources, start locations, BlockPathing points and ramps; files whose
// declared size no map file comes near; and running out of memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "grid/footprint_stamping.h"
#include "log/log.h"
#include "mapfiles/map_archive.h"
#include "mapfiles/map_limits.h"
#include "pipeline/analyze_map.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// Wraps count copies of one element in a minimal Objects document, so that a test can reach an
// exact number of objects.
std::string objectsWith(const std::string& element, size_t count) {
    std::string xml = "<PlacedObjects Version=\"27\">\n";
    for (size_t i = 0; i < count; ++i) xml += element;
    return xml + "</PlacedObjects>\n";
}

// Each limit is tested at its exact value and at three more. At the limit nothing is printed;
// beyond it there is one warning, not one per extra object, and the count stays at the limit.
// Parsing still succeeds with 0.
TEST(MapLimits, CountsBeyondTheLimitsAreIgnoredWithOneWarning) {
    struct Case {
        const char* name;
        std::string element;
        size_t limit;
        const char* warning;
        // Tells how many entries were kept. Start locations and resources are stored in the
        // analysis, while BlockPathing points and placed objects go to global lists, so those two
        // functions ignore their argument.
        size_t (*kept)(const MapAnalysis&);
    };
    // A placed object takes three entries in pendingPlacedObjects, hence the division by 3 in the
    // last case: 50000 objects make 150000 entries.
    const Case cases[] = {
        {"start locations", "<ObjectPoint Position=\"10.5,10.5,0\" Type=\"StartLoc\"/>\n", kMaxStartLocations,
         "Warning: The map has more than 16 start locations; the rest are ignored.\n",
         [](const MapAnalysis& m) { return m.startLocations.size(); }},
        {"resources", "<ObjectUnit Position=\"10,10.5,0\" UnitType=\"MineralField\"/>\n", kMaxResources,
         "Warning: The map has more than 1024 mineral fields and geysers; the rest are ignored.\n",
         [](const MapAnalysis& m) { return m.resources.size(); }},
        {"BlockPathing points", "<ObjectPoint Position=\"10,10,0\" Type=\"BlockPathing\"/>\n", kMaxBlockPathingPoints,
         "Warning: The map has more than 4096 BlockPathing points; the rest are ignored.\n",
         [](const MapAnalysis&) { return pendingBlockPathing.size(); }},
        {"placed objects", "<ObjectDoodad Position=\"10,10,0\" Type=\"Rock\"/>\n", (size_t)kMaxPlacedObjects,
         "Warning: The map has more than 50000 placed objects; the rest are ignored.\n",
         [](const MapAnalysis&) { return pendingPlacedObjects.size() / 3; }},
    };
    MapSpec layout(32, 32);
    for (const Case& c : cases) {
        // The counts must equal the limit on both passes, so the global lists may not carry
        // entries over from one parse to the next.
        for (size_t extra : {0, 3}) {
            auto map = analysisFor(layout);
            const std::string xml = objectsWith(c.element, c.limit + extra);
            testing::internal::CaptureStderr();
            EXPECT_EQ(map->parseObjects(xml.c_str()), 0) << c.name;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), extra ? c.warning : "") << c.name;
            EXPECT_EQ(c.kept(*map), c.limit) << c.name;
        }
    }
    // Nothing stamps these objects here, so the global lists are emptied before another test loads
    // a map.
    pendingPlacedObjects.clear();
    pendingBlockPathing.clear();
}

// The ramps have a direction that the reader complains about, which makes each ramp it reads
// countable in the output. With 4097 ramps in the file there must be 4096 complaints and one
// warning about the limit.
TEST(MapLimits, RampsBeyondTheLimitAreIgnored) {
    MapSpec layout(32, 32);
    std::string xml = "<terrain version=\"114\"><heightMap dim=\"33 33\"><rampList>";
    for (int i = 0; i < kMaxRamps + 1; ++i) xml += "<ramp dir=\"9\" leftLo=\"c=(1, 1)\" rightLo=\"c=(2, 1)\"/>";
    xml += "</rampList></heightMap></terrain>";
    auto map = analysisFor(layout);
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parseTerrainXml(xml.c_str()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // Every ramp read warns about its direction; the one past the limit is not read.
    size_t bad = 0;
    // Counts the occurrences by searching again from one character past the last match.
    for (size_t at = err.find("Unexpected ramp data"); at != std::string::npos; at = err.find("Unexpected ramp data", at + 1))
        ++bad;
    EXPECT_EQ(bad, (size_t)kMaxRamps);
    EXPECT_NE(err.find("Warning: The map has more than 4096 ramps; the rest are ignored.\n"), std::string::npos);
}

// The replaced Objects file is one byte over the 64 MiB limit. It is ignored with a warning and
// then treated like a missing file, so the load still returns 0.
TEST(MapLimits, FilesClaimingMoreThanTheLimitAreRefusedBeforeReading) {
    MapSpec layout = MapSpec(16, 16);
    layout.setMapName("enUS", "Limits");
    layout.addStartLocation(8.5f, 8.5f);
    layout.rawFiles["Objects"] = std::vector<uint8_t>(kMaxArchiveFileBytes + 1, ' ');
    // Neither of the loader's results, 0 and -1, so the check below also proves that loadSpec set
    // it.
    int result = -2;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto map = loadSpec(layout, "limits.SC2Map", result);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    // The start location was in the replaced file, yet the exact text shows that no separate
    // warning about start locations follows.
    EXPECT_EQ(err, "Warning: Objects claims 67108865 bytes, more than the 67108864 accepted; ignoring it.\n");
    EXPECT_NE(out.find("  No Objects file, (StartLocs, resources, etc.), continuing...\n"), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro of its own.
#define TESSARY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports it through __has_feature. That test is nested because a preprocessor without
// __has_feature could not parse the call, even in the same condition as the defined() check.
#define TESSARY_ASAN 1
#endif
#endif

// The child reads its current size in pages from /proc/self/statm and caps its address space 24
// MiB above that, half of what the file needs. analyzeMap must then return -1 and leave a current
// analysis without bases. Exit status 0 means that this held, 2 that it did not, and 3 that the
// size could not be read.
TEST(MapLimitsDeathTest, RunningOutOfMemoryEndsTheMapNotTheProgram) {
#ifdef TESSARY_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit set here";
#else
    MapSpec layout = MapSpec(16, 16);
    layout.setMapName("enUS", "Hungry");
    // 48 MiB is below the 64 MiB limit on file size, so the file is not refused for its size and
    // the reader really tries to allocate the memory.
    layout.rawFiles["t3Terrain.xml"] = std::vector<uint8_t>(48u << 20, ' ');
    const std::string path = tempMapPath("hungry.SC2Map");
    ASSERT_EQ(writeMap(path, layout), 0);
    // Done before the cap is set, so that the memory for the configuration is already part of the
    // measured size.
    ensureBuiltinConfig();
    // In a child process: cap the address space a little above what it uses
    // now, so that reading the 48 MiB file cannot succeed.
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            FILE* status = std::fopen("/proc/self/statm", "r");
            unsigned long pages = 0;
            if (!status || std::fscanf(status, "%lu", &pages) != 1) std::exit(3);
            std::fclose(status);
            limit.rlim_cur = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (24u << 20);
            setrlimit(RLIMIT_AS, &limit);
            const int loaded = analyzeMap(path);
            std::exit(loaded == -1 && currentAnalysis && currentAnalysis->bases.empty() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "Not enough memory to analyse hungry.SC2Map");
#endif
}

}  // namespace
