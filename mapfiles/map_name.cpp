// The map's display name from a localized string table, and its unique
// file-safe form.
#include <StormLib.h>

#include <cstring>

#include "log/log.h"
#include "mapfiles/map_archive.h"

namespace {
/// Longest name kept, in bytes; longer name lines are cut.
constexpr size_t kMaxNameBytes = 511;
const char kNameKey[] = "DocInfo/Name=";
}  // namespace

int findMapNameInStrings(const uint8_t* data, size_t size, std::string& name) {
    // The table is text: searching stops at a zero byte like at the end.
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* found = std::strstr(text.c_str(), kNameKey);
    if (!found) return -1;
    const char* start = found + sizeof(kNameKey) - 1;
    // Tables end their lines with CR LF or with a bare LF.
    size_t length = std::strcspn(start, "\r\n");
    if (length > kMaxNameBytes) length = kMaxNameBytes;
    name.assign(start, length);
    return 0;
}

int readMapName(MapAnalysis& analysis, ArchiveHandle archive) {
    const ConfigTables* levels[] = {&analysis.mapConfig, &userConfig, &builtinConfig};
    std::string candidate;
    bool found = false;
    for (const ConfigTables* level : levels) {
        for (const std::string& locale : level->preferredLocales) {
            candidate = locale + ".SC2Data\\LocalizedData\\GameStrings.txt";
            if (SFileHasFile(archive, candidate.c_str())) {
                found = true;
                break;
            }
        }
        if (found) break;
    }
    if (!found) return -1;
    std::vector<uint8_t> bytes;
    if (readArchiveFile(archive, candidate.c_str(), bytes) != 0) return -1;
    std::string name;
    if (findMapNameInStrings(bytes.data(), bytes.size(), name) != 0) return -1;
    analysis.mapName = name;
    return 0;
}

void makeFileSafeName(MapAnalysis& analysis) {
    static const char kRemoved[] = "\\<>:\"/|?*\t\r\n ";
    std::string safe;
    for (char c : analysis.mapName)
        if (std::strchr(kRemoved, c) == nullptr || c == '\0') safe += c;
    const unsigned char first = safe.empty() ? 0 : (unsigned char)safe[0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (!letter) safe = "sc2map" + safe;
    analysis.fileSafeName = claimFileSafeName(safe);
}

std::string claimFileSafeName(const std::string& safe) {
    if (usedFileNames.count(safe) == 0) {
        usedFileNames.insert(safe);
        return safe;
    }
    std::string numbered;
    for (int n = 2;; ++n) {
        numbered = safe + std::to_string(n);
        if (!usedFileNames.count(numbered)) break;
    }
    logWarning("Map name %s already used, using %s instead.\n", safe.c_str(), numbered.c_str());
    usedFileNames.insert(numbered);
    return numbered;
}
