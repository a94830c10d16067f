// The HTML report in a real browser: tessary-batch --html on two built maps
// (one named to break careless markup and links) and a missing one; headless
// Chromium then renders the index and a map page. Each page is loaded in a
// frame of a small harness page that lists the images the browser could not
// show and the start-location table as the browser reads it; the pages must
// log nothing to the console, and their screenshots must show more than a
// blank page. The map page's regions and walls views, its ramp and choke
// widths and its walls are held against the map's JSON report.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "batch/worker_pool.h"
#include "config/config_tables.h"
#include "render/color_math.h"
#include "report/html.h"
#include "tests/support/twin_maps.h"
#include "tests/support/two_player_map.h"

namespace fs = std::filesystem;

namespace {

const char kHostileName[] = "Fair #1 <i>100%</i> & 'Square'";
const char kHostileStem[] = "Fair#1i100%i&'Square'";  // the map's file-safe name

std::string chromiumPath() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (fs::exists(candidate)) return candidate;
    return std::string();
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string fileUrl(const fs::path& file) {
    std::string url = "file://";
    for (const fs::path& part : fs::absolute(file)) {
        if (part == "/") continue;
        url += "/" + urlEscape(part.string());
    }
    return url;
}

/// Loads the page into a frame and writes what it finds into #result as JSON.
std::string harnessHtml(const std::string& pageUrl) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
           "<iframe id=\"page\" src=\"" + htmlEscape(pageUrl) + "\" width=\"1200\" height=\"900\"></iframe>"
           "<pre id=\"result\">pending</pre><script>"
           "window.addEventListener('load', function () {"
           "  var d = document.getElementById('page').contentDocument, r = {broken: [], images: 0};"
           "  if (!d) { r.error = 'frame not readable'; } else {"
           "    for (var i = 0; i < d.images.length; ++i) {"
           "      var img = d.images[i]; r.images++;"
           "      if (!img.complete || img.naturalWidth === 0) r.broken.push(img.getAttribute('src'));"
           "    }"
           "    var h1 = d.querySelector('h1'); r.title = h1 ? h1.textContent : null;"
           "    r.links = Array.prototype.map.call(d.querySelectorAll('a'), function (a) { return a.getAttribute('href'); });"
           "    r.tables = d.querySelectorAll('table').length;"
           "    r.sources = Array.prototype.map.call(d.images, function (i) { return i.getAttribute('src'); });"
           "    var text = function (c) { return c.textContent; };"
           "    var rows = function (t) { return t ? Array.prototype.map.call(t.rows, function (row) {"
           "      return Array.prototype.map.call(row.cells, text); }) : []; };"
           "    r.firstTable = rows(d.querySelector('table'));"
           "    r.twinTable = rows(d.getElementById('twins'));"
           "    r.summary = {}; Array.prototype.forEach.call(d.querySelectorAll('dt'), function (dt) {"
           "      if (!(dt.textContent in r.summary))"
           "        r.summary[dt.textContent] = dt.nextElementSibling ? dt.nextElementSibling.textContent : null; });"
           "  }"
           "  document.getElementById('result').textContent = JSON.stringify(r);"
           "});</script></body></html>";
}

struct BrowserRun {
    std::string dom, log;
};

/// Runs Chromium jobs two at a time (no shell); each gets its own profile.
std::vector<BrowserRun> runChromium(const fs::path& work, const std::vector<std::vector<std::string>>& arguments) {
    std::vector<WorkerJob> jobs;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const fs::path profile = work / ("profile" + std::to_string(i));
        fs::remove_all(profile);
        std::vector<std::string> command = {"/usr/bin/timeout", "120", chromiumPath(), "--headless", "--no-sandbox",
                                            "--disable-gpu", "--disable-quic", "--no-first-run",
                                            "--disable-background-networking", "--disable-component-update",
                                            "--disable-sync", "--user-data-dir=" + profile.string(),
                                            "--enable-logging=stderr", "--v=0"};
        command.insert(command.end(), arguments[i].begin(), arguments[i].end());
        jobs.push_back({command, (work / ("browser" + std::to_string(i) + ".out")).string(),
                        (work / ("browser" + std::to_string(i) + ".log")).string(), nullptr});
    }
    runWorkerJobs(jobs, 2, WorkerEvents{});
    std::vector<BrowserRun> runs;
    for (const WorkerJob& job : jobs) runs.push_back({fileText(job.outputFile), fileText(job.errorFile)});
    return runs;
}

/// The page's own console messages (Chromium logs them as "CONSOLE").
std::vector<std::string> consoleLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(":CONSOLE") != std::string::npos) lines.push_back(line);
    return lines;
}

/// Distinct colours of a screenshot (up to 64).
size_t colours(const fs::path& png) {
    SDL_Surface* image = IMG_Load(png.string().c_str());
    if (image == nullptr) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<uint32_t> seen;
    for (int y = 0; y < argb->h && seen.size() < 64; y += 2)
        for (int x = 0; x < argb->w; x += 2)
            seen.insert(((const uint32_t*)((const uint8_t*)argb->pixels + (size_t)y * argb->pitch))[x]);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(image);
    return seen.size();
}

std::string oneDecimal(const nlohmann::json& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value.get<double>());
    return text;
}

/// Every colour of an image, opaque.
std::set<uint32_t> allColours(const fs::path& png) {
    std::set<uint32_t> seen;
    SDL_Surface* image = IMG_Load(png.string().c_str());
    if (image == nullptr) {
        ADD_FAILURE() << png << ": " << IMG_GetError();
        return seen;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            seen.insert(((const uint32_t*)((const uint8_t*)argb->pixels + (size_t)y * argb->pitch))[x] | 0xff000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(image);
    return seen;
}

/// A colour of the delivered colors.txt, which equals the built-in one.
uint32_t deliveredColour(const std::string& name) {
    ConfigTables builtin;
    loadBuiltinDefaults(builtin);
    return colorToArgb(builtin.colors[name], 255);
}

/// The regions view shows the map's regions in palette colours and its chokes' lines.
void checkRegionsView(const fs::path& png) {
    const std::set<uint32_t> seen = allColours(png);
    int regionColours = 0;
    for (int k = 1; k <= 8; ++k) regionColours += (int)seen.count(deliveredColour("region" + std::to_string(k)));
    EXPECT_GE(regionColours, 2) << png << " shows fewer than two region colours";
    EXPECT_EQ(seen.count(deliveredColour("chokeLine")), 1u) << png << " shows no choke line";
}

/// The walls view shows footprint outlines, and an add-on and a gap where the report has them.
void checkWallsView(const fs::path& png, const nlohmann::json& walls) {
    const std::set<uint32_t> seen = allColours(png);
    bool buildings = false, addon = false, gap = false;
    for (const nlohmann::json& wall : walls) {
        buildings = buildings || !wall["buildings"].empty();
        addon = addon || (wall.contains("addon") && wall["addon"].is_object());
        gap = gap || (wall.contains("gap") && wall["gap"].is_object());
    }
    ASSERT_TRUE(buildings) << "the test map has no wall to show";
    EXPECT_EQ(seen.count(deliveredColour("wall")), 1u) << png << " shows no footprint";
    EXPECT_EQ(seen.count(deliveredColour("wallAddon")), addon ? 1u : 0u) << png;
    EXPECT_EQ(seen.count(deliveredColour("wallGap")), gap ? 1u : 0u) << png;
}

/// The text of a wall cell of the start-location table, from the JSON report:
/// "Type (x, y), ..." then "; add-on (x, y)" or "; gap (x, y)"; the reason
/// where there are no buildings; "–" where the report has no such wall.
std::string expectedWall(const nlohmann::json& report, size_t start, const std::string& kind) {
    auto at = [](const nlohmann::json& p) { return "(" + oneDecimal(p["x"]) + ", " + oneDecimal(p["y"]) + ")"; };
    for (const nlohmann::json& wall : report["walls"]) {
        if (wall["startLocation"] != start || wall["kind"] != kind) continue;
        if (wall["buildings"].empty()) return wall["reason"].get<std::string>();
        std::string text;
        for (const nlohmann::json& b : wall["buildings"])
            text += (text.empty() ? "" : ", ") + b["type"].get<std::string>() + " " + at(b);
        if (wall.contains("addon") && wall["addon"].is_object()) text += "; add-on " + at(wall["addon"]);
        if (wall.contains("gap") && wall["gap"].is_object()) text += "; gap " + at(wall["gap"]);
        return text;
    }
    return "–";
}

}  // namespace

TEST(HtmlReport, IndexAndMapPageRenderInChromium) {
    if (chromiumPath().empty()) GTEST_SKIP() << "Chromium is not installed (tools/setup.sh installs it); skipping.";
    const fs::path work = fs::path(TESSARY_TEST_WORK_DIR) / "html_report";
    fs::remove_all(work);
    fs::create_directories(work / "maps");
    for (const char* file : {"constants.txt", "resources.txt", "colors.txt", "footprints.txt", "locales.txt", "FreeSansBold.ttf"})
        fs::copy_file(fs::path(TESSARY_RUNTIME_DIR) / file, work / file);
    std::ofstream(work / "output.txt") << "path = report\nwriteCSVaggr\n";

    TwoPlayerOptions unfair;
    unfair.name = "Unfair Test";
    unfair.secondNaturalMinerals = "MineralField750";
    // The hostile map also has planted asymmetries for its twins section.
    ASSERT_EQ(writeMap((work / "maps" / "hostile.SC2Map").string(), plantedAsymmetries(kHostileName)), 0);
    ASSERT_EQ(writeMap((work / "maps" / "unfair.SC2Map").string(), twoPlayerMap(unfair)), 0);
    const std::string command = "cd \"" + work.string() + "\" && \"" TESSARY_BATCH "\" --json --html maps/hostile.SC2Map "
                                "maps/unfair.SC2Map maps/missing.SC2Map > batch.log 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << fileText(work / "batch.log");  // the missing map

    const fs::path report = work / "report";
    const fs::path page = report / (std::string(kHostileStem) + ".html");
    ASSERT_TRUE(fs::exists(report / "index.html")) << fileText(work / "batch.log");
    ASSERT_TRUE(fs::exists(page)) << fileText(work / "batch.log");
    std::ofstream(work / "index-harness.html") << harnessHtml(fileUrl(report / "index.html"));
    std::ofstream(work / "page-harness.html") << harnessHtml(fileUrl(page));

    const std::vector<std::string> check = {"--allow-file-access-from-files", "--virtual-time-budget=5000",
                                            "--dump-dom"};
    std::vector<std::vector<std::string>> runs = {check, check,
                                                  {"--window-size=1200,900", "--screenshot=" + (work / "index.png").string()},
                                                  {"--window-size=1200,900", "--screenshot=" + (work / "page.png").string()}};
    runs[0].push_back(fileUrl(work / "index-harness.html"));
    runs[1].push_back(fileUrl(work / "page-harness.html"));
    runs[2].push_back(fileUrl(report / "index.html"));
    runs[3].push_back(fileUrl(page));
    const std::vector<BrowserRun> results = runChromium(work, runs);

    nlohmann::json found[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "index.html" : page.filename().string());
        const std::string& dom = results[(size_t)i].dom;
        const size_t start = dom.find("<pre id=\"result\">"), end = dom.find("</pre>", start);
        ASSERT_NE(start, std::string::npos) << results[(size_t)i].log;
        // The DOM is HTML: the JSON's quotes come back as they are, its & < > escaped.
        std::string text = dom.substr(start + 17, end - start - 17);
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
                text.replace(at, from.size(), to);
        found[i] = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(found[i].is_object()) << text;
        EXPECT_FALSE(found[i].contains("error")) << found[i];
        EXPECT_TRUE(found[i]["broken"].empty()) << "images the browser could not show: " << found[i]["broken"];
        for (const std::string& line : consoleLines(results[(size_t)i].log)) ADD_FAILURE() << "console: " << line;
    }
    // The index: a thumbnail per analysed map, links to both pages, the failed map as a row.
    EXPECT_EQ(found[0]["images"], 2);
    const std::vector<std::string> links = found[0]["links"];
    EXPECT_EQ(links, (std::vector<std::string>{urlEscape(std::string(kHostileStem) + ".html"), "UnfairTest.html"}));
    const std::string index = fileText(report / "index.html");
    EXPECT_NE(index.find("missing.SC2Map"), std::string::npos);
    EXPECT_NE(index.find("Resources of the natural"), std::string::npos) << "the unfair map's flag";
    // Its asymmetries column: the number of groups the twin check lists and the transform.
    const std::vector<std::vector<std::string>> maps = found[0]["firstTable"];
    ASSERT_EQ(maps.size(), 4u);
    ASSERT_EQ(maps[0].back(), "Asymmetries");
    for (const auto& [row, stem] : {std::pair<size_t, std::string>{1, kHostileStem}, {2, "UnfairTest"}}) {
        const nlohmann::json symmetry = nlohmann::json::parse(fileText(report / (stem + ".json")))["symmetry"];
        EXPECT_EQ(maps[row].back(), std::to_string(symmetry["groups"].size()) + "halfTurn") << stem;
    }
    EXPECT_EQ(maps[1].back(), "3halfTurn") << "the planted asymmetries";
    // The map page: the name shown as text, not markup; its six views; its tables.
    EXPECT_EQ(found[1]["title"], kHostileName);
    EXPECT_EQ(found[1]["images"], 6);
    EXPECT_EQ(found[1]["tables"], 5);
    const nlohmann::json json = nlohmann::json::parse(fileText(report / (std::string(kHostileStem) + ".json")));
    const std::vector<std::string> sources = found[1]["sources"];
    for (const char* view : {"-renderRegions.png", "-renderWalls.png"}) {
        const std::string file = std::string(kHostileStem) + view;
        EXPECT_NE(std::find(sources.begin(), sources.end(), urlEscape(file)), sources.end()) << "no " << view << " on the page";
    }
    checkRegionsView(report / (std::string(kHostileStem) + "-renderRegions.png"));
    checkWallsView(report / (std::string(kHostileStem) + "-renderWalls.png"), json["walls"]);

    // The start-location table: the main ramp's and the natural choke's
    // widths and both walls of each start location, as the JSON report has them.
    const std::vector<std::vector<std::string>> table = found[1]["firstTable"];
    ASSERT_EQ(table.size(), json["startLocations"].size() + 1);
    auto column = [&](const std::string& title) {
        return (size_t)(std::find(table[0].begin(), table[0].end(), title) - table[0].begin());
    };
    const size_t rampWidthColumn = column("Main ramp width"), chokeWidthColumn = column("Natural choke width");
    const size_t rampWallColumn = column("Ramp wall"), naturalWallColumn = column("Natural wall");
    for (size_t c : {rampWidthColumn, chokeWidthColumn, rampWallColumn, naturalWallColumn})
        ASSERT_LT(c, table[0].size()) << "a column of the start-location table is missing";
    for (size_t s = 0; s < json["startLocations"].size(); ++s) {
        const nlohmann::json& start = json["startLocations"][s];
        const std::vector<std::string>& row = table[s + 1];
        ASSERT_EQ(row.size(), table[0].size());
        std::string rampWidth = "–", chokeWidth = "–";
        for (const nlohmann::json& choke : json["chokes"])
            if (start["mainRamp"] >= 0 && choke["ramp"] == start["mainRamp"]) rampWidth = oneDecimal(choke["width"]);
        if (start["naturalChoke"] >= 0) chokeWidth = oneDecimal(json["chokes"][start["naturalChoke"].get<size_t>()]["width"]);
        EXPECT_NE(rampWidth, "–") << "start " << s << " has no main ramp with a choke: the map has ramps";
        EXPECT_EQ(row[rampWidthColumn], rampWidth) << "start " << s;
        EXPECT_EQ(row[chokeWidthColumn], chokeWidth) << "start " << s;
        EXPECT_EQ(row[rampWallColumn], expectedWall(json, s, "mainRamp")) << "start " << s;
        EXPECT_EQ(row[naturalWallColumn], expectedWall(json, s, "natural")) << "start " << s;
    }

    // Amounts of the game of today (48 MineralField of 1800 but the one
    // planted with its own 900, 12 geysers of 2250) and the rush time of a
    // worker on the game's clock (3.9375 cells/s), on the map page and in the
    // index, as the browser reads them.
    for (const nlohmann::json& base : json["bases"])
        for (const nlohmann::json& r : base["resources"]) {
            const bool planted = r["x"] == 13.0 && r["y"] == 47.5;
            EXPECT_EQ(r["amount"], r["kind"] == "gas" ? 2250 : planted ? 900 : 1800) << "a field of the JSON report: " << r;
        }
    EXPECT_EQ(found[1]["summary"]["Resources"], "85500 minerals, 27000 gas");
    double rush = 0.0, rushSeconds = 0.0;
    for (const nlohmann::json& m : json["balance"]["measures"]) {
        if (m["measure"] == "mainToMainGround") rush = m["values"][0]["value"].get<double>();
        if (m["measure"] == "mainToMainSeconds") rushSeconds = m["values"][0]["value"].get<double>();
    }
    ASSERT_GT(rush, 0.0);
    EXPECT_NEAR(rushSeconds, rush / 3.9375, 0.01);
    const std::string seconds = oneDecimal(nlohmann::json(rushSeconds));
    EXPECT_EQ(found[1]["summary"]["Rush distance"], oneDecimal(nlohmann::json(rush)) + " – " + oneDecimal(nlohmann::json(rush)) +
                                                        " cells (" + seconds + " – " + seconds +
                                                        " s for a worker, on the game's clock at Faster)");
    const std::vector<std::vector<std::string>> rows = found[0]["firstTable"];
    ASSERT_GE(rows.size(), 2u);
    ASSERT_GE(rows[1].size(), 5u);
    EXPECT_NE(rows[1][3].find("85500 M"), std::string::npos) << rows[1][3];
    EXPECT_NE(rows[1][3].find("27000 G"), std::string::npos) << rows[1][3];
    EXPECT_NE(rows[1][4].find(seconds + " s"), std::string::npos) << rows[1][4];

    // The twins section: a row per group of the JSON report.
    const std::vector<std::vector<std::string>> twins = found[1]["twinTable"];
    const nlohmann::json& groups = json["symmetry"]["groups"];
    ASSERT_EQ(twins.size(), groups.size() + 1);
    EXPECT_EQ(twins[0], (std::vector<std::string>{"What", "x", "y", "Twin x", "Twin y", "Cells"}));
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::string>& row = twins[g + 1];
        ASSERT_EQ(row.size(), 6u);
        EXPECT_FALSE(row[0].empty());
        EXPECT_EQ(row[1], oneDecimal(groups[g]["center"]["x"]));
        EXPECT_EQ(row[2], oneDecimal(groups[g]["center"]["y"]));
        EXPECT_EQ(row[3], oneDecimal(groups[g]["twin"]["x"]));
        EXPECT_EQ(row[4], oneDecimal(groups[g]["twin"]["y"]));
        EXPECT_EQ(row[5], std::to_string(groups[g]["cells"].get<int>()));
    }
    const std::string pageText = fileText(page);
    EXPECT_NE(pageText.find("Unreachable ground"), std::string::npos);

    for (const char* shot : {"index.png", "page.png"}) EXPECT_GT(colours(work / shot), 8u) << shot << " looks blank";
}
