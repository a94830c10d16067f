// The game-grids record: its check, its JSON form read and written.
#include "mapfiles/game_grids.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "mapfiles/base64.h"

using nlohmann::json;

namespace {

/// Longest map name taken [bytes], as for a map archive's string table.
constexpr size_t kMaxNameBytes = 511;
/// Largest unit radius taken [cells]: the largest rocks come near 8.
constexpr float kMaxUnitRadius = 64.0f;

// %g drops trailing zeros, so a limit of 64 reads "64" in a message, where std::to_string would
// give "64.000000".
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

/// A short form of a JSON value for messages.
std::string shown(const json& value) {
    std::string text = value.dump();
    // 37 bytes plus the three dots keep the result at 40 bytes or fewer.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The default branch serves the signed, unsigned and floating number types alike.
const char* kindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

/// Field reading with the first problem kept as the one line to report.
struct Reader {
    // Empty means no problem so far; checkGameGrids tests it to decide whether to go on.
    std::string error;

    // Returns false in every case, so a caller can report and leave in one statement. Later calls
    // do not replace the first line, which lets several checks run in a row and still report the
    // earliest problem.
    bool fail(const std::string& line) {
        if (error.empty()) error = line;
        return false;
    }
    /// `object[key]`, which must be present.
    const json* field(const json& object, const std::string& key, const std::string& path) {
        const auto it = object.find(key);
        if (it == object.end()) {
            fail("missing field \"" + path + "\"");
            return nullptr;
        }
        // The pointer refers into the document and is valid only while that document lives
        // unchanged.
        return &*it;
    }
    bool wholeNumber(const json& value, const std::string& path, int64_t& out) {
        if (value.is_number_integer()) {
            out = value.get<int64_t>();
            return true;
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            // A number written as 128.0 or 2e2 is taken as whole, while 1.5 is refused. The bound
            // of 1e15 keeps the value within the range where a double holds whole numbers exactly
            // and the cast to int64_t is defined.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                out = (int64_t)d;
                return true;
            }
            return fail(path + " is " + shown(value) + ", expected a whole number");
        }
        return fail(path + " is " + kindOf(value) + ", expected a whole number");
    }
    bool realNumber(const json& value, const std::string& path, float& out) {
        if (!value.is_number()) return fail(path + " is " + kindOf(value) + ", expected a number");
        const double d = value.get<double>();
        // The bound also guarantees that the narrowing to float below stays finite.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) return fail(path + " is " + shown(value) + ", not a usable number");
        out = (float)d;
        return true;
    }
    bool text(const json& value, const std::string& path, std::string& out) {
        if (!value.is_string()) return fail(path + " is " + kindOf(value) + ", expected a text");
        out = value.get<std::string>();
        return true;
    }
    /// A list of exactly two whole numbers.
    bool pair(const json& value, const std::string& path, int64_t& a, int64_t& b) {
        if (!value.is_array() || value.size() != 2)
            return fail(path + " is " + shown(value) + ", expected [width, height]");
        return wholeNumber(value[0], path + "[0]", a) && wholeNumber(value[1], path + "[1]", b);
    }

    /// One grid: bitsPerPixel, a size equal to the map's and data that
    /// decodes to exactly the cells; unpacked to one byte per cell.
    bool grid(const json& doc, const char* key, bool heights, int32_t width, int32_t height,
              std::vector<uint8_t>& out) {
        const std::string name = key;
        const json* g = field(doc, key, name);
        if (!g) return false;
        if (!g->is_object()) return fail(name + " is " + kindOf(*g) + ", expected an object");
        // All three fields are looked up before the test; as fail keeps the first line, a grid
        // lacking all of them is reported for bitsPerPixel.
        const json* bits = field(*g, "bitsPerPixel", name + ".bitsPerPixel");
        const json* size = field(*g, "size", name + ".size");
        const json* data = field(*g, "data", name + ".data");
        if (!bits || !size || !data) return false;
        int64_t bpp = 0, w = 0, h = 0;
        if (!wholeNumber(*bits, name + ".bitsPerPixel", bpp)) return false;
        // Heights need a full byte per cell; the two masks may come as single bits or as bytes.
        if (heights ? bpp != 8 : bpp != 1 && bpp != 8)
            return fail(name + ".bitsPerPixel is " + std::to_string(bpp) + ", expected " + (heights ? "8" : "1 or 8"));
        if (!pair(*size, name + ".size", w, h)) return false;
        // Compared as 64-bit values, so an oversized number cannot match the map's side by being
        // narrowed first.
        if (w != width || h != height)
            return fail(name + ".size is [" + std::to_string(w) + ", " + std::to_string(h) + "], but mapSize is [" +
                        std::to_string(width) + ", " + std::to_string(height) + "]");
        std::string encoded;
        if (!text(*data, name + ".data", encoded)) return false;
        std::vector<uint8_t> bytes;
        if (!decodeBase64(encoded, bytes)) return fail(name + ".data is not base64");
        const size_t cells = (size_t)width * (size_t)height;
        // Single bits are rounded up to whole bytes: a 10 x 10 map has 100 cells and takes 13
        // bytes. Rows are not padded, since the bits run on from one row into the next.
        const size_t expected = bpp == 1 ? (cells + 7) / 8 : cells;
        if (bytes.size() != expected)
            return fail(name + ".data decodes to " + std::to_string(bytes.size()) + " bytes; " + std::to_string(width) +
                        " x " + std::to_string(height) + " cells at " + std::to_string(bpp) + " bit" +
                        (bpp == 1 ? "" : "s") + " per cell take " + std::to_string(expected));
        // Gives out its full size, so that the bit branch can write by index; the byte branch
        // swaps the decoded data in instead. Bytes are taken over unchanged, and their values are
        // judged later by checkGameGrids.
        out.assign(cells, 0);
        if (bpp == 1) {
            // Cell i is bit 7 - i % 8 of byte i / 8: most significant bit first.
            for (size_t i = 0; i < cells; ++i) out[i] = (uint8_t)(bytes[i / 8] >> (7 - i % 8) & 1);
        } else {
            out.swap(bytes);
        }
        return true;
    }
};

// Half-open: low belongs to the range and high does not. For 0 to 10, 9.5 is inside and 10 is not.
bool inside(float v, int32_t low, int32_t high) { return v >= (float)low && v < (float)high; }

}  // namespace

// The checks run in stages, because later ones rely on earlier ones: the map's sides must be in
// range before cells are counted, and the grids must have that many cells before they are indexed.
// Within the first two stages the checks run on after a failure, and the Reader keeps the first
// message; from the mask values onward the first failure returns at once.
int checkGameGrids(const GameGrids& g, std::string& error) {
    Reader r;
    const auto done = [&]() {
        // Also runs on success, where it clears whatever text the caller's string held.
        error = r.error;
        return r.error.empty() ? 0 : -1;
    };
    const auto refuse = [&](const std::string& line) {
        r.fail(line);
        return done();
    };
    if (g.mapName.size() > kMaxNameBytes)
        r.fail("mapName is " + std::to_string(g.mapName.size()) + " bytes long, more than " +
               std::to_string(kMaxNameBytes));
    if (g.width < 1 || g.height < 1 || g.width > kMaxGameMapSide || g.height > kMaxGameMapSide)
        r.fail("mapSize is [" + std::to_string(g.width) + ", " + std::to_string(g.height) +
               "]; each side must be 1 to 256 cells");
    // Stops before the sides are multiplied into a cell count.
    if (!r.error.empty()) return done();
    // x1 and y1 are exclusive, so they may equal the map's width and height, while x0 < x1 and y0
    // < y1 rule out an empty area.
    if (!(0 <= g.x0 && g.x0 < g.x1 && g.x1 <= g.width && 0 <= g.y0 && g.y0 < g.y1 && g.y1 <= g.height))
        r.fail("playableArea x0 " + std::to_string(g.x0) + ", y0 " + std::to_string(g.y0) + ", x1 " +
               std::to_string(g.x1) + ", y1 " + std::to_string(g.y1) + " is not a non-empty area of the " +
               std::to_string(g.width) + " x " + std::to_string(g.height) + " map");
    const size_t cells = (size_t)g.width * (size_t)g.height;
    const std::pair<const char*, const std::vector<uint8_t>*> grids[] = {
        {"pathingGrid", &g.pathing}, {"placementGrid", &g.placement}, {"terrainHeight", &g.terrainHeight}};
    for (const auto& [name, cellsOf] : grids)
        if (cellsOf->size() != cells)
            r.fail(std::string(name) + " has " + std::to_string(cellsOf->size()) + " cells; the " +
                   std::to_string(g.width) + " x " + std::to_string(g.height) + " map has " + std::to_string(cells));
    // Past this point each grid has exactly one entry per cell, which the index loops below depend
    // on.
    if (!r.error.empty()) return done();
    for (int k = 0; k < 2; ++k) {
        // Follows the order of the grids table, whose entry k supplies the name for the message. A
        // mask cell passes with 0, 1 or 255.
        const std::vector<uint8_t>& mask = k == 0 ? g.pathing : g.placement;
        for (size_t i = 0; i < cells; ++i)
            if (mask[i] > 1 && mask[i] != 255) {
                // Turns the index back into column and row: with a width of 10, index 23 is cell
                // (3, 2).
                return refuse(std::string(grids[k].first) + " cell (" + std::to_string(i % (size_t)g.width) + ", " +
                              std::to_string(i / (size_t)g.width) + ") holds " + std::to_string(mask[i]) +
                              "; expected 0 or 1");
            }
    }
    if (g.startLocations.empty()) return refuse("startLocations is empty; a game has at least one");
    if (g.startLocations.size() > kMaxGameStartLocations)
        return refuse("startLocations has " + std::to_string(g.startLocations.size()) + " entries, more than " +
                      std::to_string(kMaxGameStartLocations));
    for (size_t s = 0; s < g.startLocations.size(); ++s) {
        const GameStartLocation& at = g.startLocations[s];
        const std::string name = "startLocations[" + std::to_string(s) + "] (" + number(at.x) + ", " + number(at.y) + ")";
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !inside(at.x, g.x0, g.x1) || !inside(at.y, g.y0, g.y1))
            return refuse(name + " lies outside the playable area");
        // Compares with the earlier entries only, so each pair is tested once; the limit on
        // entries above bounds the work. Two starts count as the same when both axes differ by
        // less than half a cell: (10.5, 10.5) and (10.75, 10.25) clash, but (10.5, 10.5) and (11,
        // 10.5) do not.
        for (size_t e = 0; e < s; ++e)
            if (std::fabs(g.startLocations[e].x - at.x) < 0.5f && std::fabs(g.startLocations[e].y - at.y) < 0.5f)
                return refuse(name + " is startLocations[" + std::to_string(e) + "] again");
    }
    if (g.units.size() > kMaxGameUnits)
        return refuse("units has " + std::to_string(g.units.size()) + " entries, more than " +
                      std::to_string(kMaxGameUnits));
    for (size_t u = 0; u < g.units.size(); ++u) {
        const GameUnit& unit = g.units[u];
        const std::string name = "units[" + std::to_string(u) + "]";
        if (unit.type.empty()) return refuse(name + ".type is empty");
        // Units may stand anywhere on the map, its far edges included, whereas start locations
        // must lie in the playable area.
        if (!std::isfinite(unit.x) || !std::isfinite(unit.y) || unit.x < 0.0f || unit.y < 0.0f ||
            unit.x > (float)g.width || unit.y > (float)g.height)
            return refuse(name + " (" + unit.type + " at " + number(unit.x) + ", " + number(unit.y) +
                          ") lies off the map");
        // The finiteness test is needed besides the range, because a NaN compares false with both
        // bounds and would pass.
        if (!std::isfinite(unit.radius) || unit.radius < 0.0f || unit.radius > kMaxUnitRadius)
            return refuse(name + ".radius is " + number(unit.radius) + "; expected 0 to " + number(kMaxUnitRadius));
        if (!std::isfinite(unit.contents) || unit.contents < 0.0f)
            return refuse(name + ".contents is " + number(unit.contents) + "; expected 0 or more");
    }
    return done();
}

// Reads the fields into a local record, then hands it to checkGameGrids for the rules that span
// several fields. The caller's record is replaced only when both succeed; on failure it keeps its
// contents and error holds one line. The format and version come first, so that a different kind
// of file is refused for that reason and not for some absent field.
int parseGameGrids(const json& doc, GameGrids& out, std::string& error) {
    Reader r;
    const auto failed = [&]() {
        error = r.error;
        return -1;
    };
    const auto refuse = [&](const std::string& line) {
        r.fail(line);
        return failed();
    };
    if (!doc.is_object()) return refuse(std::string("the file holds ") + kindOf(doc) + ", not a JSON object");
    GameGrids g;
    std::string format;
    const json* f = r.field(doc, "format", "format");
    if (!f || !r.text(*f, "format", format)) return failed();
    if (format != kGameGridsFormat)
        return refuse("format is \"" + format + "\", expected \"" + kGameGridsFormat + "\"");
    int64_t version = 0;
    const json* v = r.field(doc, "version", "version");
    if (!v || !r.wholeNumber(*v, "version", version)) return failed();
    if (version != kGameGridsVersion)
        return refuse("version is " + std::to_string(version) + "; only version 1 is read");

    const json* name = r.field(doc, "mapName", "mapName");
    if (!name || !r.text(*name, "mapName", g.mapName)) return failed();
    int64_t w = 0, h = 0;
    const json* size = r.field(doc, "mapSize", "mapSize");
    if (!size || !r.pair(*size, "mapSize", w, h)) return failed();
    // Tested here as well as in checkGameGrids, because the narrowing to 32 bits follows directly
    // and the grids are sized from these values. Without it, 4294967297 would narrow to 1.
    if (w < 1 || h < 1 || w > kMaxGameMapSide || h > kMaxGameMapSide)
        return refuse("mapSize is [" + std::to_string(w) + ", " + std::to_string(h) +
                      "]; each side must be 1 to 256 cells");
    g.width = (int32_t)w;
    g.height = (int32_t)h;

    const json* area = r.field(doc, "playableArea", "playableArea");
    if (!area) return failed();
    if (!area->is_object()) return refuse(std::string("playableArea is ") + kindOf(*area) + ", expected an object");
    // Parallel to cornerNames: entry k of both must mean the same corner.
    int32_t* corners[4] = {&g.x0, &g.y0, &g.x1, &g.y1};
    const char* cornerNames[4] = {"x0", "y0", "x1", "y1"};
    for (int k = 0; k < 4; ++k) {
        const std::string path = std::string("playableArea.") + cornerNames[k];
        const json* c = r.field(*area, cornerNames[k], path);
        int64_t value = 0;
        if (!c || !r.wholeNumber(*c, path, value)) return failed();
        // Only the range is tested here, to make the cast exact; whether the corners form a proper
        // area is left to checkGameGrids.
        if (value < 0 || value > kMaxGameMapSide)
            return refuse(path + " is " + std::to_string(value) + ", off the map");
        *corners[k] = (int32_t)value;
    }

    const json* starts = r.field(doc, "startLocations", "startLocations");
    if (!starts) return failed();
    if (!starts->is_array()) return refuse(std::string("startLocations is ") + kindOf(*starts) + ", expected a list");
    // Refuses an overlong list before any of its entries is copied.
    if (starts->size() > kMaxGameStartLocations)
        return refuse("startLocations has " + std::to_string(starts->size()) + " entries, more than " +
                      std::to_string(kMaxGameStartLocations));
    for (size_t s = 0; s < starts->size(); ++s) {
        const json& item = (*starts)[s];
        const std::string path = "startLocations[" + std::to_string(s) + "]";
        if (!item.is_array() || item.size() != 2) return refuse(path + " is " + shown(item) + ", expected [x, y]");
        GameStartLocation at;
        if (!r.realNumber(item[0], path + "[0]", at.x) || !r.realNumber(item[1], path + "[1]", at.y)) return failed();
        g.startLocations.push_back(at);
    }

    // Needs g.width and g.height set and checked above, since each grid's size and data length are
    // compared with them. The chain stops at the first grid that fails.
    if (!r.grid(doc, "pathingGrid", false, g.width, g.height, g.pathing) ||
        !r.grid(doc, "placementGrid", false, g.width, g.height, g.placement) ||
        !r.grid(doc, "terrainHeight", true, g.width, g.height, g.terrainHeight))
        return failed();

    const json* units = r.field(doc, "units", "units");
    if (!units) return failed();
    if (!units->is_array()) return refuse(std::string("units is ") + kindOf(*units) + ", expected a list");
    if (units->size() > kMaxGameUnits)
        return refuse("units has " + std::to_string(units->size()) + " entries, more than " +
                      std::to_string(kMaxGameUnits));
    g.units.reserve(units->size());
    for (size_t u = 0; u < units->size(); ++u) {
        const json& item = (*units)[u];
        const std::string path = "units[" + std::to_string(u) + "]";
        if (!item.is_object()) return refuse(path + " is " + kindOf(item) + ", expected an object");
        GameUnit unit;
        const json* type = r.field(item, "type", path + ".type");
        const json* x = r.field(item, "x", path + ".x");
        const json* y = r.field(item, "y", path + ".y");
        const json* radius = r.field(item, "radius", path + ".radius");
        // The null tests stand first, so no missing field is dereferenced; the missing one has
        // already been recorded by field.
        if (!type || !x || !y || !radius || !r.text(*type, path + ".type", unit.type) ||
            !r.realNumber(*x, path + ".x", unit.x) || !r.realNumber(*y, path + ".y", unit.y) ||
            !r.realNumber(*radius, path + ".radius", unit.radius))
            return failed();
        // Optional: when it is absent or null, the unit keeps the value GameUnit starts with. Any
        // other kind of value must be a usable number.
        const auto contents = item.find("contents");
        if (contents != item.end() && !contents->is_null() &&
            !r.realNumber(*contents, path + ".contents", unit.contents))
            return failed();
        g.units.push_back(std::move(unit));
    }

    std::string capture;
    const json* c = r.field(doc, "capture", "capture");
    if (!c || !r.text(*c, "capture", capture)) return failed();
    if (capture == "start")
        g.capture = GameCapture::Start;
    else if (capture == "revealed")
        g.capture = GameCapture::Revealed;
    else
        return refuse("capture is \"" + capture + "\", expected \"start\" or \"revealed\"");

    // Sets error itself on either outcome, so the local Reader is not consulted again.
    if (checkGameGrids(g, error) != 0) return -1;
    out = std::move(g);
    return 0;
}

int parseGameGrids(const std::string& text, GameGrids& grids, std::string& error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return -1;
    }
    return parseGameGrids(doc, grids, error);
}

int readGameGridsFile(const std::string& path, GameGrids& grids, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return -1;
    }
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and fails, yet still delivers bytes, hence the gcount
    // test. A file of 70000 bytes gives 65536, then 4464, and the next attempt gives 0 and ends
    // the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, (size_t)in.gcount());
        // Tested after each block, so an oversized file is dropped at most one buffer beyond the
        // limit instead of being loaded whole.
        if (text.size() > kMaxGameGridsFileBytes) {
            error = "is larger than " + std::to_string(kMaxGameGridsFileBytes >> 20) + " MiB";
            return -1;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad marks a real read error, which would
    // otherwise pass as a shorter file.
    if (in.bad()) {
        error = "cannot be read";
        return -1;
    }
    return parseGameGrids(text, grids, error);
}

// A cheap test that parses nothing: it searches the first 4096 bytes for the quoted format name,
// wherever it stands. A file that cannot be opened yields no bytes and so false. Files from
// gameGridsJson fit this, because the JSON library sorts object keys and "format" therefore
// precedes the long grid data.
bool looksLikeGameGridsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[4096];
    in.read(head, sizeof head);
    const std::string text(head, (size_t)in.gcount());
    return text.find(std::string("\"") + kGameGridsFormat + "\"") != std::string::npos;
}

// Builds the document that parseGameGrids reads, but does not run checkGameGrids on the record
// first.
json gameGridsJson(const GameGrids& g) {
    const size_t cells = (size_t)g.width * (size_t)g.height;
    // The inverse of the bit branch in Reader::grid: cell 10 goes to byte 1 as 0x80 >> 2, or 0x20.
    // Any non-zero cell becomes a set bit, so a 255 reads back as 1. A mask shorter than the map
    // leaves its remaining cells 0.
    const auto packed = [&](const std::vector<uint8_t>& mask) {
        std::vector<uint8_t> bytes((cells + 7) / 8, 0);
        for (size_t i = 0; i < cells && i < mask.size(); ++i)
            if (mask[i]) bytes[i / 8] = (uint8_t)(bytes[i / 8] | 0x80u >> (i % 8));
        return json{{"bitsPerPixel", 1}, {"size", {g.width, g.height}}, {"data", encodeBase64(bytes)}};
    };
    json starts = json::array();
    // The inner braces make a two-number list, the [x, y] form the parser expects.
    for (const GameStartLocation& s : g.startLocations) starts.push_back({s.x, s.y});
    json units = json::array();
    for (const GameUnit& u : g.units) {
        json unit = {{"type", u.type}, {"x", u.x}, {"y", u.y}, {"radius", u.radius}};
        // Left out when there is nothing to tell, which the parser accepts as an absent optional
        // field.
        if (u.contents > 0.0f) unit["contents"] = u.contents;
        units.push_back(std::move(unit));
    }
    // A braced list whose items are all pairs starting with a text becomes an object; a list of
    // plain numbers, as for mapSize, stays a list.
    return json{{"format", kGameGridsFormat},
                {"version", kGameGridsVersion},
                {"mapName", g.mapName},
                {"mapSize", {g.width, g.height}},
                {"playableArea", {{"x0", g.x0}, {"y0", g.y0}, {"x1", g.x1}, {"y1", g.y1}}},
                {"startLocations", starts},
                {"pathingGrid", packed(g.pathing)},
                {"placementGrid", packed(g.placement)},
                {"terrainHeight",
                 {{"bitsPerPixel", 8}, {"size", {g.width, g.height}}, {"data", encodeBase64(g.terrainHeight)}}},
                {"units", units},
                {"capture", g.capture == GameCapture::Revealed ? "revealed" : "start"}};
}
