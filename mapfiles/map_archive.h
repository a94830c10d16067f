// Opening a map archive read-only, reading whole files from it, the map name
// and its file-safe form, and the fixed order of the map-file readers.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Every fileSafeName handed out since the program started.
extern std::set<std::string> usedFileNames;

/// Opens a map archive read-only; false when it cannot be opened. Archives are
/// read through their classic hash and block tables, as archives of the first
/// format: StormLib (9.22) asserts on, or reads past, damaged tables of the
/// later formats (HET and BET), and map archives keep the classic tables as
/// well. An archive without them is opened as its format says.
bool openMapArchive(const std::string& path, ArchiveHandle* archive);
/// Opens the archive of `analysis` and runs every reader in order; 0 or -1.
int loadMapFiles(MapAnalysis& analysis);
/// Largest archive file read [bytes]; map files stay below a few MiB.
constexpr uint64_t kMaxArchiveFileBytes = (uint64_t)64 << 20;

/// The archive's two XML files: the terrain's ramps, and the placed objects.
constexpr const char* kTerrainXmlFile = "t3Terrain.xml";
constexpr const char* kObjectsFile = "Objects";

/// Reads a whole archive file into `out`; 0 or -1 (a missing file gives no message).
int readArchiveFile(ArchiveHandle archive, const char* name, std::vector<uint8_t>& out);
/// Finds "DocInfo/Name=" in the string table of the first preferred locale present.
int readMapName(MapAnalysis& analysis, ArchiveHandle archive);
/// The name search on the bytes of one string table; 0 or -1.
int findMapNameInStrings(const uint8_t* data, size_t size, std::string& name);
void makeFileSafeName(MapAnalysis& analysis);
/// `safe`, or the first of safe + "2", safe + "3", ... not handed out yet
/// (with a warning); the result counts as handed out from now on.
std::string claimFileSafeName(const std::string& safe);
