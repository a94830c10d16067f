// tessary-batch with every render option on, on both shared maps: each PNG
// is written, loads, has the map view's size and shows the map.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kOptions[] = {"renderTerrain",  "renderPathing",   "renderBases",
                                "renderOpenness", "renderShortest",  "renderInfluence",
                                "renderInfluenceHeatMap", "renderSummary", "renderRegions",
                                "renderWalls"};

// Distinct colours among the map area's pixels (below the summary texts).
size_t mapColours(SDL_Surface* image) {
    std::set<uint32_t> colours;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int y = 164; y < argb->h - 76 && colours.size() < 64; ++y)
        for (int x = 16; x < argb->w - 16; ++x)
            colours.insert(((const uint32_t*)((const uint8_t*)argb->pixels + (size_t)y * argb->pitch))[x]);
    SDL_FreeSurface(argb);
    return colours.size();
}

TEST(RenderedReports, BatchToolWritesEveryRenderOfBothMaps) {
    const fs::path maps = TESSARY_MAPS_DIR;
    const char* files[] = {"Simple64.SC2Map", "PylonAIE.SC2Map"};
    for (const char* file : files)
        if (!fs::exists(maps / file)) GTEST_SKIP() << "shared map " << (maps / file) << " is absent";

    // A working folder of the tool's own: the delivered files, and an
    // output.txt that switches on every render option.
    const fs::path work = fs::path(TESSARY_TEST_WORK_DIR) / "rendered_reports";
    fs::remove_all(work);
    fs::create_directories(work);
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSARY_RUNTIME_DIR))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), work / entry.path().filename());
    {
        std::ofstream output(work / "output.txt");
        output << "path = renders\n";
        for (const char* option : kOptions) output << option << "\n";
    }
    std::string command = "cd '" + work.string() + "' && '" + TESSARY_BATCH + "'";
    for (const char* file : files) command += " '" + (maps / file).string() + "'";
    command += " > batch.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (work / "batch.log");

    const struct {
        const char* name;  ///< fileSafeName of the map
        int width, height; ///< playable cells
    } expected[] = {{"SimpleTestMap64x64", 64, 64}, {"PylonAIE", 132, 136}};
    for (const auto& map : expected)
        for (const char* option : kOptions) {
            fs::path png = work / "renders" / (std::string(map.name) + "-" + option + ".png");
            SDL_Surface* image = IMG_Load(png.string().c_str());
            ASSERT_NE(image, nullptr) << png << ": " << IMG_GetError();
            EXPECT_EQ(image->w, (map.width + 1) * 4 + 32) << png;
            EXPECT_EQ(image->h, (map.height + 1) * 4 + 240) << png;
            EXPECT_GE(mapColours(image), 2u) << png << " shows no map";
            SDL_FreeSurface(image);
        }
}

}  // namespace
