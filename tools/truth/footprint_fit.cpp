// Fitting doodad footprints to the game's grids, in each doodad's own frame.
#include "tools/truth/footprint_fit.h"

#include <cstdio>
#include <vector>

#include <StormLib.h>

#include "grid/footprint_stamping.h"
#include "grid/terrain.h"
#include "mapfiles/map_archive.h"
#include "tools/truth/causes.h"

// Gathers, for each doodad kind, how the game's pathing and our walk grid treat the cells around
// its placements, then turns those counts into replacement footprint blocks. Offsets are counted
// in the doodad's own turned frame, so placements at different rotations add to the same slots.
// The counts in `kinds` accumulate over calls, so every map has to be added before the proposals
// are asked for. A separate lookup works the other way round, from one map cell back to the placed
// objects whose footprints cover it.
void FootprintFit::add(const MapAnalysis& map, const TruthData& truth) {
    ArchiveHandle archive = nullptr;
    if (!openMapArchive(truth.mapFile, &archive)) return;
    const std::vector<PlacedObject> requests = placedRequests(archive);
    SFileCloseArchive(archive);
    const std::vector<uint8_t> excluded = excludedCells(map, truth);
    // The layer has to match the capture: a revealed one has every unit cut out of the pathing, so
    // destructibles must count as open on our side too.
    const int walkType = truth.revealed ? Ground : GroundNoDestructibles;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    for (const PlacedObject& request : requests) {
        if (request.footprintType != "doodad" || request.curtain) continue;
        Evidence& evidence = kinds[request.objectName];
        // Counted before the frame test, so `placed` can exceed what any slot has seen.
        ++evidence.placed;
        const FootprintFrame frame = FootprintFrame::of(request.location.x, request.location.y, request.rotation);
        if (!frame.inside) continue;
        for (int32_t dy = -kReach; dy <= kReach; ++dy)
            for (int32_t dx = -kReach; dx <= kReach; ++dx) {
                int32_t x = 0, y = 0;
                frame.cell(dx, dy, x, y);
                // The bounds test comes first because the mask lookup below indexes with x and y
                // unchecked.
                if (x < truth.x0 || y < truth.y0 || x >= truth.x1 || y >= truth.y1) continue;
                if (excluded[(size_t)y * (size_t)truth.width + (size_t)x]) continue;
                const size_t slot = (size_t)(dy + kReach) * kSide + (size_t)(dx + kReach);
                const bool gameOpen = truth.pathing.at(x, y) != 0;
                // Our grid starts at the playable area's corner, the truth grids at the map's,
                // hence the shift. A cell outside our grid counts as blocked, so it never adds to
                // `missing`.
                const bool oursOpen = map.inGrid(x - left, y - bottom) && map.flag(x - left, y - bottom, walkType);
                ++evidence.seen[slot];
                ++(gameOpen ? evidence.open[slot] : evidence.blocked[slot]);
                evidence.missing[slot] += !gameOpen && oursOpen;
            }
    }
}

std::string FootprintFit::proposals(const ConfigTables& config) const {
    const auto table = config.footprints.find("doodad");
    std::string text;
    char line[128];
    for (const auto& [kind, evidence] : kinds) {
        if (table == config.footprints.end()) break;
        const auto entry = table->second.find(kind);
        if (entry == table->second.end()) continue;  // a kind the table leaves out stays out
        bool in[kSide * kSide] = {};
        const Footprint& current = entry->second;
        // Footprints are flat lists of dx, dy pairs; the bound drops an unpaired last number.
        for (size_t i = 0; i + 1 < current.size(); i += 2) {
            const int32_t dx = current[i], dy = current[i + 1];
            if (dx < -kReach || dx > kReach || dy < -kReach || dy > kReach) continue;
            in[(size_t)(dy + kReach) * kSide + (size_t)(dx + kReach)] = true;
        }
        // A cell the game leaves open under more than a fifth of the
        // placements is not the doodad's; a cell next to the shape that the
        // game blocks under at least two placements and never leaves open,
        // and that our grid leaves open somewhere, is.
        bool next[kSide * kSide];
        bool changed = false;
        for (size_t slot = 0; slot < kSide * kSide; ++slot) {
            next[slot] = in[slot];
            // With 10 cells seen, 2 open keep the cell (10 > 10 fails) and 3 remove it (15 > 10).
            // A slot never seen stays as it is, since 0 > 0 fails.
            if (in[slot] && evidence.open[slot] * 5 > evidence.seen[slot]) next[slot] = false;
        }
        for (int32_t y = 0; y < (int32_t)kSide; ++y)
            for (int32_t x = 0; x < (int32_t)kSide; ++x) {
                const size_t slot = (size_t)y * kSide + (size_t)x;
                if (in[slot] || evidence.open[slot] != 0 || evidence.blocked[slot] < 2 || evidence.missing[slot] == 0)
                    continue;
                // Neighbours, diagonals included, are looked up in the current shape and not in
                // `next`, so a shape grows by at most one ring per run and the result doesn't
                // depend on scan order.
                bool beside = false;
                for (int32_t ny = y - 1; ny <= y + 1; ++ny)
                    for (int32_t nx = x - 1; nx <= x + 1; ++nx)
                        if (nx >= 0 && ny >= 0 && nx < (int32_t)kSide && ny < (int32_t)kSide &&
                            in[(size_t)ny * kSide + (size_t)nx])
                            beside = true;
                if (beside) next[slot] = true;
            }
        for (size_t slot = 0; slot < kSide * kSide; ++slot) changed = changed || next[slot] != in[slot];
        if (!changed) continue;
        std::snprintf(line, sizeof line, "# %s, %d placed: open/blocked/missing per cell, * = proposed\n", kind.c_str(),
                      evidence.placed);
        text += line;
        // Printed from the highest dy down, so north is at the top in the doodad's unturned frame.
        // A '-' marks a cell of the current shape that the proposal drops.
        for (int32_t y = (int32_t)kSide - 1; y >= 0; --y) {
            text += "#";
            for (int32_t x = 0; x < (int32_t)kSide; ++x) {
                const size_t slot = (size_t)y * kSide + (size_t)x;
                std::snprintf(line, sizeof line, " %2d/%2d/%2d%c", evidence.open[slot], evidence.blocked[slot],
                              evidence.missing[slot], next[slot] ? '*' : (in[slot] ? '-' : ' '));
                text += line;
            }
            text += "\n";
        }
        text += "doodad " + kind + "\n{\n";
        for (int32_t y = 0; y < (int32_t)kSide; ++y)
            for (int32_t x = 0; x < (int32_t)kSide; ++x)
                if (next[(size_t)y * kSide + (size_t)x]) {
                    // Slots turn back into offsets here: column 0 is -5, column 5 the anchor,
                    // column 10 is +5.
                    std::snprintf(line, sizeof line, "%d %d\n", x - kReach, y - kReach);
                    text += line;
                }
        text += "}\n";
    }
    return text;
}

// Carries every footprint offset of every placed object onto the map and keeps those landing on
// (x, y). An archive that can't be opened gives the same empty text as a cell nothing covers.
std::string coveringObjects(const MapAnalysis& map, const std::string& mapFile, int32_t x, int32_t y) {
    ArchiveHandle archive = nullptr;
    if (!openMapArchive(mapFile, &archive)) return "";
    const std::vector<PlacedObject> requests = placedRequests(archive);
    SFileCloseArchive(archive);
    std::string text;
    char item[160];
    for (const PlacedObject& request : requests) {
        const auto byType = userConfig.footprints.find(request.footprintType);
        if (byType == userConfig.footprints.end()) continue;
        const auto entry = byType->second.find(request.objectName);
        if (entry == byType->second.end()) continue;
        // The rotation counts only where `footprintsTurn` says so for this request; otherwise the
        // offsets are laid out unturned.
        const FootprintFrame frame = FootprintFrame::of(request.location.x, request.location.y,
                                                        footprintsTurn(map, request) ? request.rotation : kUnturned);
        if (!frame.inside) continue;
        for (size_t i = 0; i + 1 < entry->second.size(); i += 2) {
            int32_t cx = 0, cy = 0;
            frame.cell(entry->second[i], entry->second[i + 1], cx, cy);
            if (cx != x || cy != y) continue;
            std::snprintf(item, sizeof item, " %s %s(%.2f,%.2f r%.0f q%d offset %d %d)", request.footprintType.c_str(),
                          request.objectName.c_str(), request.location.x, request.location.y, request.rotation,
                          frame.quarters, entry->second[i], entry->second[i + 1]);
            text += item;
        }
    }
    return text;
}
