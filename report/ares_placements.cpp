// Writing the building-placement files from the walls of the JSON reports.
#include "report/ares_placements.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "report/atomic_file.h"

namespace {

/// A point of the file: whole coordinates as integers, halves with one decimal.
std::string coordinate(double v) {
    char text[32];
    // A value equal to its floor is whole, so 12 prints as "12" and 12.5 as "12.5"; a finer
    // fraction is rounded to one decimal.
    if (v == std::floor(v))
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string pointList(const std::vector<const Json*>& points) {
    // Builds a YAML flow list of [x, y] pairs: two points become [[12, 30.5], [14, 28]]. No points
    // give [], so the key in front still gets a list as its value. A missing x or y is written as
    // 0.
    std::string text = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        const Json& p = *points[i];
        text += (i ? ", [" : "[") + coordinate(p.value("x", 0.0)) + ", " + coordinate(p.value("y", 0.0)) + "]";
    }
    return text + "]";
}

/// A key as YAML reads it back as the same text: plain where that is safe,
/// else in double quotes.
std::string yamlKey(const std::string& key) {
    // A plain key starts with a letter and holds no character YAML reads as
    // syntax; the few words YAML reads as true, false or null are quoted.
    bool plain = !key.empty() && std::isalpha((unsigned char)key[0]);
    // One byte beyond ASCII, a space or a colon is enough to have the key quoted. An apostrophe
    // may stay, because a plain key is already known to start with a letter and so cannot open a
    // quoted scalar.
    for (unsigned char c : key)
        plain = plain && c < 128 && (std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '\'');
    std::string lower;
    for (unsigned char c : key) lower += (char)std::tolower(c);
    // The comparison uses the lower-case copy, so "No" and "NO" are caught as well as "no".
    for (const char* word : {"y", "n", "yes", "no", "on", "off", "true", "false", "null"})
        if (lower == word) plain = false;
    if (plain) return key;
    std::string quoted = "\"";
    for (unsigned char c : key) {
        // A quote or backslash would end or alter the quoted text, so it gets a backslash in
        // front. Control bytes become hex escapes, a tab for instance \x09; bytes from 128 up are
        // copied, which keeps UTF-8 sequences whole.
        if (c == '"' || c == '\\') quoted += '\\';
        if (c < 32) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            quoted += escape;
        } else {
            quoted += (char)c;
        }
    }
    return quoted + "\"";
}

/// A comment line's text: one line, whatever the name or reason holds.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

/// The wall of `kind` of start location `start` in the report, or nullptr.
const Json* wallOf(const Json& report, int start, const char* kind) {
    // The first matching wall wins. A wall without a startLocation reads as -1 and so matches
    // neither 0 nor 1, the starts asked for here. The pointer leads into the report and is valid
    // only as long as that is.
    const auto walls = report.find("walls");
    if (walls == report.end() || !walls->is_array()) return nullptr;
    for (const Json& wall : *walls)
        if (wall.value("startLocation", -1) == start && wall.value("kind", std::string()) == kind) return &wall;
    return nullptr;
}

/// The buildings of a wall whose type is one of `types`, in the wall's order.
std::vector<const Json*> buildingsOf(const Json& wall, std::initializer_list<const char*> types, size_t skip = 0) {
    std::vector<const Json*> out;
    const auto buildings = wall.find("buildings");
    if (buildings == wall.end() || !buildings->is_array()) return out;
    for (const Json& b : *buildings) {
        const std::string type = b.value("type", std::string());
        for (const char* t : types)
            if (type == t) {
                // Only buildings of a wanted type use up the skip: with skip 1, a Gateway in front
                // of two Pylons does not count, and the second Pylon is the one returned.
                if (skip > 0)
                    --skip;
                else
                    out.push_back(&b);
                // One match settles the building, so it can neither be listed twice nor lower the
                // skip twice.
                break;
            }
    }
    return out;
}

/// The lines of one spawn's walls; empty with `reason` set where it has none.
std::string spawnBlock(const Json& wall, PlacementRace race) {
    std::string text;
    if (race == PlacementRace::Protoss) {
        const std::vector<const Json*> pylons = buildingsOf(wall, {"Pylon"});
        // Takes the first pylon or nothing; together with the list that skips one, each pylon
        // lands in exactly one of FirstPylon and PylonsWall.
        const std::vector<const Json*> first(pylons.begin(), pylons.begin() + (pylons.empty() ? 0 : 1));
        const std::vector<const Json*> more = buildingsOf(wall, {"Pylon"}, 1);
        const std::vector<const Json*> big = buildingsOf(wall, {"Gateway", "CyberneticsCore", "Forge"});
        const std::vector<const Json*> statics = buildingsOf(wall, {"PhotonCannon", "ShieldBattery"});
        std::vector<const Json*> gap;
        const auto g = wall.find("gap");
        if (g != wall.end() && g->is_object()) gap.push_back(&*g);
        // Both opponents get the same points. The indentation carries the nesting: two spaces for
        // the spawn (written by placementsYaml), four for the opponent, six for the lists.
        for (const char* against : {"VsZerg", "VsRandom"}) {
            text += std::string("    ") + against + ":\n";
            text += "      FirstPylon: " + pointList(first) + "\n";
            text += "      PylonsWall: " + pointList(more) + "\n";
            text += "      ThreeByThreesWall: " + pointList(big) + "\n";
            text += "      StaticDefencesWall: " + pointList(statics) + "\n";
            text += "      GateKeeper: " + pointList(gap) + "\n";
        }
    } else {
        text += "    VsAll:\n";
        text += "      SupplyDepotsWall: " + pointList(buildingsOf(wall, {"SupplyDepot"})) + "\n";
        text += "      ProductionWall: " + pointList(buildingsOf(wall, {"Barracks"})) + "\n";
    }
    return text;
}

}  // namespace

// The suffix has to go before the spaces do, since its leading space is what tells the word "LE"
// from a name that merely ends in those letters.
std::string placementKey(const std::string& mapName) {
    std::string name = mapName;
    for (const char* suffix : {" LE", " AIE"}) {
        const std::string s = suffix;
        // The name must be longer than the suffix, so it never becomes empty here. "Pylon LE" has
        // 8 characters and the suffix 3, so the comparison starts at 5 and "Pylon" remains. Only
        // one suffix is removed.
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            name.erase(name.size() - s.size());
            break;
        }
    }
    std::string key;
    for (char c : name)
        if (c != ' ') key += c;
    return key;
}

std::string placementsYaml(const std::vector<PlacementMap>& maps, PlacementRace race) {
    const bool protoss = race == PlacementRace::Protoss;
    const char* kind = protoss ? "natural" : "mainRamp";
    std::string header = protoss ? "# Protoss natural walls, proved by Tessary: each seals the natural with one cell\n"
                                   "# open (GateKeeper) that a single zealot plugs.\n"
                                 : "# Terran main-ramp walls, proved by Tessary: depots and a barracks that seal the\n"
                                   "# main with the depots raised and the add-on not built.\n";
    std::string notTwo, body;
    std::set<std::string> keys;
    for (const PlacementMap& map : maps) {
        const std::string key = placementKey(map.name);
        const auto starts = map.report.find("startLocations");
        const size_t count = starts != map.report.end() && starts->is_array() ? starts->size() : 0;
        // This test comes before the key is recorded, so a map with another number of starts does
        // not take the key from a later two-player map of the same name.
        if (count != 2) {
            notTwo += "#   " + oneLine(key) + " (" + std::to_string(count) + " start location" +
                      (count == 1 ? "" : "s") + ")\n";
            continue;
        }
        // A YAML mapping may hold a key only once. Names are compared as keys, so "Pylon LE" and
        // "Pylon AIE" collide. The first map keeps the key even when it turns out to have no
        // block.
        if (!keys.insert(key).second) {
            body += "# " + oneLine(key) + ": in the run more than once; the first is listed\n";
            continue;
        }
        // Upper: the start location with the greater y (the greater x where both share it).
        const Json& a = (*starts)[0];
        const Json& b = (*starts)[1];
        const double ay = a.value("y", 0.0), by = b.value("y", 0.0);
        // Holds the index, 0 or 1, of the upper start, so that 1 - upper is the other one. With y
        // 120 and 40 the result is 0; two identical points give 1.
        const int upper = ay > by || (ay == by && a.value("x", 0.0) > b.value("x", 0.0)) ? 0 : 1;
        std::string block, missing;
        for (const auto& [spawn, start] : {std::pair<const char*, int>{"UpperSpawn", upper}, {"LowerSpawn", 1 - upper}}) {
            const Json* wall = wallOf(map.report, start, kind);
            // The checks run in this order because reading a key of a constant object requires
            // that the key exists.
            const bool found = wall && wall->contains("buildings") && (*wall)["buildings"].is_array() &&
                               !(*wall)["buildings"].empty();
            if (!found) {
                const std::string reason = wall ? wall->value("reason", std::string("none was found"))
                                                : std::string("the report has no walls");
                missing += std::string(missing.empty() ? "" : "; ") + spawn + ": " + reason;
                continue;
            }
            block += std::string("  ") + spawn + ":\n" + spawnBlock(*wall, race);
        }
        // One spawn without a wall drops the whole map, even if the other spawn's block is already
        // built. The loop runs to its end first, so the comment can give both reasons, joined by
        // "; ". oneLine matters here: a line break in a reason would end the comment and leave the
        // rest as YAML content.
        if (!missing.empty()) {
            body += "# " + oneLine(key) + ": no " + (protoss ? "natural" : "main-ramp") + " wall (" + oneLine(missing) +
                    ")\n";
            continue;
        }
        body += yamlKey(key) + ":\n" + block;
    }
    if (!notTwo.empty())
        header += "# Maps left out, as the file knows only two spawns:\n" + notTwo;
    return header + body;
}

int writePlacementFiles(const std::string& outputDir, const std::vector<PlacementMap>& maps,
                        std::vector<std::string>& problems) {
    int result = 0;
    // A failure with the first file does not stop the second; the result stays -1 once set, and
    // entries already in problems are kept.
    for (const auto& [file, race] : {std::pair<const char*, PlacementRace>{kProtossPlacementsFile, PlacementRace::Protoss},
                                     {kTerranPlacementsFile, PlacementRace::Terran}}) {
        if (writeFileAtomically(outputDir + "/" + file, placementsYaml(maps, race)) != 0) {
            problems.push_back(std::string("could not write ") + file);
            result = -1;
        }
    }
    return result;
}
