// The report writers' parts: CSV text and tables of one analysed map, the
// HTML escapes, the outcome record of a map and the grid export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "analysis/analysis_steps.h"
#include "report/csv.h"
#include "report/csv_tables.h"
#include "report/grid_export.h"
#include "report/html.h"
#include "report/map_outcome.h"
#include "tests/analysis/grid_fixture.h"
#include "tests/support/csv_reading.h"

namespace fs = std::filesystem;

TEST(BatchCsv, FieldsAreQuotedOnlyWhenNeeded) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"12 o'clock", "12 o'clock"}, {"", ""},          {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
    EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
    // What is written reads back unchanged.
    const std::vector<std::string> fields = {"Map, \"The\" One", "x\r\ny", ""};
    EXPECT_EQ(parseCsv(csvRow(fields)), (std::vector<std::vector<std::string>>{fields}));
}

TEST(BatchCsv, NumbersUseOneDecimalAndUnreachableIsEmpty) {
    EXPECT_EQ(csvDecimal(31.25f), "31.2");  // round half to even of the binary value
    EXPECT_EQ(csvDecimal(31.3f / 2.8125f), "11.1");
    EXPECT_EQ(csvDecimal(-1.0f), "-1.0");
    EXPECT_EQ(csvDistance(0.0f), "0.0");
    EXPECT_EQ(csvDistance(8999999.0f), "8999999.0");
    EXPECT_EQ(csvDistance(kUnreachable), "");
    EXPECT_EQ(csvInteger(150000), "150000");
}

TEST(BatchCsv, WriteFileAndFailOnAMissingFolder) {
    const fs::path dir = fs::path(testing::TempDir()) / "report-csv";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(writeCsvFile((dir / "t.csv").string(), {"a", "b"}, {{"1", "x,y"}, {"2", ""}}), 0);
    const CsvTable table = readCsvTable((dir / "t.csv").string());
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].at("b"), "x,y");
    EXPECT_EQ(table.rows[1].at("b"), "");
    EXPECT_EQ(writeCsvFile((dir / "missing" / "t.csv").string(), {"a"}, {}), -1);
}

TEST(BatchReport, RowsOfAnAnalysedGrid) {
    // Two start locations on either side of a one-level cliff (cliff walkers
    // only); each has its main base, the second one also a natural.
    auto rows = filledRows(60, 20, '.');
    fillRect(rows, 30, 0, 30, 19, 'c');
    auto map = makeGrid(rows);
    map->mapName = "Grid, \"test\"";
    map->fileSafeName = "Gridtest";
    addStart(*map, 10.5f, 10.5f);
    addStart(*map, 50.5f, 10.5f);
    std::snprintf(map->startLocations[0].label, 12, "9 o'clock");
    std::snprintf(map->startLocations[1].label, 12, "3 o'clock");
    for (float x : {10.5f, 50.5f, 45.5f}) {
        Base b;
        b.location = MapPoint::fromMap(x, 10.5f);
        b.influence = {50.0f, 50.0f};
        map->bases.push_back(b);
    }
    map->startLocations[0].mainBase = 0;
    map->startLocations[1].mainBase = 1;
    map->startLocations[1].naturalBase = 2;
    map->startLocations[1].mainChoke = MapPoint::fromMap(40.25f, 10.5f);
    map->totalMinerals = 3000.0f;

    const MapReport report = buildMapReport(*map, "maps/grid.SC2Map");
    ASSERT_EQ(report.starts.size(), 2u);
    EXPECT_EQ(report.starts[0], (std::vector<std::string>{"9 o'clock", "10.5", "10.5", "10.5", "10.5", "50.0", "", "",
                                                           "", "", "", "", "", ""}));
    EXPECT_EQ(report.starts[1][6], "45.5");
    EXPECT_EQ(report.starts[1][12], "40.2");
    ASSERT_EQ(report.starts[1].size(), kStartsHeader.size());

    // Per start: its main to the other main, then to its natural and third.
    ASSERT_EQ(report.distances.size(), 6u);
    EXPECT_EQ(report.distances[0], (std::vector<std::string>{"9 o'clock", "main", "3 o'clock", "main", "", "40.0",
                                                              "40.0", "", "10.7", "68.3"}));
    EXPECT_EQ(report.distances[1], (std::vector<std::string>{"9 o'clock", "main", "9 o'clock", "nat", "", "", "", "",
                                                              "", ""}));
    EXPECT_EQ(report.distances[4][3], "nat");
    EXPECT_EQ(report.distances[4][4], "5.0");
    EXPECT_EQ(report.distances[5][3], "3rd");

    EXPECT_EQ(report.summary, (std::vector<std::string>{"Grid, \"test\"", "maps/grid.SC2Map", "Gridtest", "60", "20",
                                                         "2", "3", "3000", "0", "", "", "", ""}));
}

TEST(BatchHtml, MapTextIsEscapedAndFileNamesAreEncoded) {
    EXPECT_EQ(htmlEscape("<b>Fair & \"Square\" 'map'</b>"),
              "&lt;b&gt;Fair &amp; &quot;Square&quot; &#39;map&#39;&lt;/b&gt;");
    // '#', '%', '?' and quotes would cut or bend a link; bytes of UTF-8 names are kept, encoded.
    EXPECT_EQ(urlEscape("King'sCove#1%?.html"), "King%27sCove%231%25%3F.html");
    EXPECT_EQ(urlEscape("Größe-2_a.b~"), "Gr%C3%B6%C3%9Fe-2_a.b~");
}

TEST(BatchHtml, StartTableGivesTheMainRampsAndTheNaturalChokesWidthAndTheHomeExitsOrADash) {
    MapOutcome outcome;
    outcome.ok = true;
    outcome.mapName = "Widths";
    // Ramp 1's top is choke 0; ramp 0 has no choke; choke 1 lies elsewhere, closed by minerals.
    outcome.report = Json::parse(R"({
        "chokes": [{"id": 0, "width": 6.66, "ramp": 1, "rocks": false, "minerals": false},
                   {"id": 1, "width": 9, "ramp": -1, "rocks": false, "minerals": true}],
        "ramps": [{"id": 0}, {"id": 1}],
        "startLocations": [
            {"label": "a", "mainRamp": 1, "naturalChoke": 1, "homeExits": [0, 1]},
            {"label": "b", "mainRamp": 0, "naturalChoke": -1, "homeExits": []},
            {"label": "c", "mainRamp": -1, "naturalChoke": 7, "homeExits": [7]},
            {"label": "d"}]})");
    const std::string page = mapPageHtml(outcome);
    EXPECT_NE(page.find("<th>Main ramp width</th><th>Natural choke width</th><th class=\"text\">Home exits</th>"),
              std::string::npos);
    struct Row {
        const char* label;
        const char* cells;  ///< the row's two width cells and its home exits, before the two wall cells
    } rows[] = {{"a", "<td>6.7</td><td>9.0</td><td class=\"text\">6.7, 9.0 (minerals)</td>"},
                {"b", "<td>–</td><td>–</td><td class=\"text\">–</td>"},  // a ramp without a choke; no natural choke
                {"c", "<td>–</td><td>–</td><td class=\"text\">–</td>"},  // no ramp; a choke id the report does not hold
                {"d", "<td>–</td><td>–</td><td class=\"text\">–</td>"}};  // a report from before the fields
    for (const Row& row : rows) {
        const size_t start = page.find(std::string("<tr><td class=\"text\">") + row.label + "</td>");
        ASSERT_NE(start, std::string::npos) << row.label;
        const size_t end = page.find("</tr>", start);
        const std::string ending = std::string(row.cells) + "<td class=\"text\">–</td><td class=\"text\">–</td></tr>";
        EXPECT_EQ(page.substr(end + 5 - ending.size(), ending.size()), ending) << page.substr(start, end + 5 - start);
    }
}

TEST(BatchHtml, StartTableListsEachStartLocationsWallsOrTheReasonOrADash) {
    MapOutcome outcome;
    outcome.ok = true;
    outcome.mapName = "Walls";
    // Start a: both walls built; b: no ramp wall (its reason, with markup to
    // escape) and a natural wall without its gap; c: no entries at all.
    outcome.report = Json::parse(R"({
        "walls": [
            {"startLocation": 0, "kind": "mainRamp", "buildings": [
                {"type": "Barracks", "x": 21.5, "y": 17.5, "size": 3},
                {"type": "SupplyDepot", "x": 19, "y": 19, "size": 2}], "addon": {"x": 24, "y": 17}},
            {"startLocation": 0, "kind": "natural", "buildings": [
                {"type": "Pylon", "x": 40, "y": 50, "size": 2},
                {"type": "Gateway", "x": 42.5, "y": 52.5, "size": 3}], "gap": {"x": 41.5, "y": 55.5}},
            {"startLocation": 1, "kind": "mainRamp", "buildings": [], "addon": null,
             "reason": "no ramp <from> the main"},
            {"startLocation": 1, "kind": "natural", "buildings": [
                {"type": "PhotonCannon", "x": 10, "y": 12, "size": 2}], "gap": null}],
        "startLocations": [{"label": "a"}, {"label": "b"}, {"label": "c"}]})");
    const std::string page = mapPageHtml(outcome);
    EXPECT_NE(page.find("<th class=\"text\">Ramp wall</th><th class=\"text\">Natural wall</th></tr>"),
              std::string::npos);
    struct Row {
        const char* label;
        const char* walls;  ///< the row's last two cells
    } rows[] = {{"a", "<td class=\"text\">Barracks (21.5, 17.5), SupplyDepot (19.0, 19.0); add-on (24.0, 17.0)</td>"
                      "<td class=\"text\">Pylon (40.0, 50.0), Gateway (42.5, 52.5); gap (41.5, 55.5)</td></tr>"},
                {"b", "<td class=\"text\">no ramp &lt;from&gt; the main</td>"
                      "<td class=\"text\">PhotonCannon (10.0, 12.0)</td></tr>"},
                {"c", "<td class=\"text\">–</td><td class=\"text\">–</td></tr>"}};
    for (const Row& row : rows) {
        const size_t start = page.find(std::string("<tr><td class=\"text\">") + row.label + "</td>");
        ASSERT_NE(start, std::string::npos) << row.label;
        const size_t end = page.find("</tr>", start);
        EXPECT_EQ(page.substr(end + 5 - std::string(row.walls).size(), std::string(row.walls).size()), row.walls)
            << page.substr(start, end + 5 - start);
    }
}

TEST(BatchOutcome, RecordsSurviveTheirTextAndBrokenTextFails) {
    MapOutcome sent;
    sent.file = "maps/a \"b\".SC2Map";
    sent.ok = true;
    sent.mapName = "Name \xff with a bad byte";
    sent.fileSafeName = "Name";
    sent.summary = {"Name", "maps/a.SC2Map", "Name"};
    sent.files = {"-starts.csv", "-renderSummary.png"};
    sent.report = Json{{"tessary", 1}, {"bases", Json::array()}};
    MapOutcome received;
    ASSERT_TRUE(readOutcome(outcomeText(sent), received));
    EXPECT_TRUE(received.ok);
    EXPECT_EQ(received.file, sent.file);
    EXPECT_EQ(received.mapName, "Name \xEF\xBF\xBD with a bad byte");  // replaced, not refused
    EXPECT_EQ(received.files, sent.files);
    EXPECT_EQ(received.summary, sent.summary);
    EXPECT_EQ(received.report, sent.report);
    for (const char* broken : {"", "{\"ok\": true", "[]", "{\"ok\": \"yes\"}", "{\"ok\": true, \"file\": 3}"}) {
        MapOutcome outcome;
        EXPECT_FALSE(readOutcome(broken, outcome)) << broken;
        EXPECT_FALSE(outcome.ok) << broken;
    }
}

TEST(GridExport, LayersInPathTypeOrderNorthRowFirst) {
    MapAnalysis map("", "g", "g.SC2Map");
    map.gridWidth = 3;
    map.gridHeight = 2;
    map.playableMinPoint = MapPoint::fromMap(10.0f, 20.0f);  // map cell of the grid's south-west cell
    map.cellFlags.assign(3 * 2 * kPathTypeCount, 1);
    map.cellFlags[MapAnalysis::cellTypeIndex(0, 1, 3, Ground)] = 0;        // north-west, Ground only
    map.cellFlags[MapAnalysis::cellTypeIndex(2, 0, 3, BuildableMain)] = 0;  // south-east, BuildableMain only
    const std::string text = gridExportText(map);
    EXPECT_EQ(text,
              "# tessary grid 1: 3 2 10 20\n"
              "layer GroundNoDestructibles\n111\n111\n"
              "layer Ground\n011\n111\n"
              "layer CWalkNoDestructibles\n111\n111\n"
              "layer CWalk\n111\n111\n"
              "layer GroundNoResources\n111\n111\n"
              "layer Buildable\n111\n111\n"
              "layer BuildableMain\n111\n110\n");
    // A map without cell flags (no height map) is written as all blocked.
    map.cellFlags.clear();
    EXPECT_NE(gridExportText(map).find("layer Ground\n000\n000\n"), std::string::npos);
}
