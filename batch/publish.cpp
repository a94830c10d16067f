// Moving a map's staged files into place and writing its reports.
#include "batch/publish.h"

#include "batch/worker.h"
#include "mapfiles/map_archive.h"
#include "report/atomic_file.h"
#include "report/csv_tables.h"
#include "report/html.h"

// The claim comes last because cleaning and cutting can make two different names equal, such as
// "a/b" and "ab". A name left empty becomes "map", and ".x" becomes "map.x".
std::string finalStem(const std::string& workerName) {
    std::string stem;
    for (unsigned char c : workerName)
        if (c >= 0x20 && c != 0x7f && c != '/' && c != '\\') stem += (char)c;
    if (stem.empty() || stem[0] == '.') stem = "map" + stem;
    if (stem.size() > kMaxStemBytes) {
        // Here `stem[cut]` is the first byte dropped: while it is a UTF-8 continuation byte, the
        // cut moves back to that character's lead byte, which is dropped too.
        size_t cut = kMaxStemBytes;
        while (cut > 0 && ((unsigned char)stem[cut] & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
        stem.resize(cut);
    }
    return claimFileSafeName(stem);
}

// Called in map order by runBatch, so the numbering of equal names does not depend on which worker
// ended first. The claimed name replaces the worker's in the outcome, the summary and the report
// before anything is written, so that all of them agree with the files on disk.
bool publishMap(MapOutcome& outcome, const std::string& stagingFolder, const PublishSettings& settings) {
    outcome.fileSafeName = finalStem(outcome.fileSafeName);
    if (outcome.summary.size() > 2) outcome.summary[2] = outcome.fileSafeName;
    const auto map = outcome.report.is_object() ? outcome.report.find("map") : outcome.report.end();
    if (map != outcome.report.end() && map->is_object()) (*map)["fileSafeName"] = outcome.fileSafeName;

    const std::string target = settings.outputDir + "/" + outcome.fileSafeName;
    for (const std::string& ending : outcome.files) {
        if (moveFileIntoPlace(stagingFolder + "/" + kWorkerStem + ending, target + ending) != 0) {
            outcome.ok = false;
            outcome.reason = "could not put " + outcome.fileSafeName + ending + " in place";
            return false;
        }
    }
    if (settings.json) {
        const std::string text = mapJsonText(outcome.report);
        if (writeFileAtomically(target + ".json", text) != 0) {
            outcome.ok = false;
            outcome.reason = "could not write " + outcome.fileSafeName + ".json";
            return false;
        }
        // Added only once written, and before the page is made, so mapPageHtml gets an outcome
        // that already lists the JSON file.
        outcome.files.push_back(".json");
    }
    if (settings.html) {
        if (writeFileAtomically(target + ".html", mapPageHtml(outcome)) != 0) {
            outcome.ok = false;
            outcome.reason = "could not write " + outcome.fileSafeName + ".html";
            return false;
        }
        outcome.files.push_back(".html");
    }
    return true;
}

std::vector<std::string> mapsRow(const MapOutcome& outcome) {
    std::vector<std::string> row = outcome.summary;
    // A map that failed in its worker or in publishMap keeps only its name and file; its other
    // summary cells are left blank.
    if (!outcome.ok || row.size() < 2) {
        row.assign(kMapsHeader.size() - 3, std::string());
        row[0] = outcome.mapName;
        row[1] = outcome.file;
    }
    // Padded or cut to leave exactly the last three columns free, so that status, reason and flags
    // land under their headers whatever the summary's length.
    row.resize(kMapsHeader.size() - 3);
    std::string flags;
    const auto balance = outcome.report.is_object() ? outcome.report.find("balance") : outcome.report.end();
    if (outcome.ok && balance != outcome.report.end() && balance->is_object()) {
        const auto flagged = balance->find("flagged");
        if (flagged != balance->end() && flagged->is_array())
            for (const Json& name : *flagged)
                if (name.is_string()) flags += (flags.empty() ? "" : " ") + name.get<std::string>();
    }
    row.push_back(outcome.ok ? "ok" : "failed");
    row.push_back(outcome.reason);
    row.push_back(flags);
    return row;
}
