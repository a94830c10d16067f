// A look at a compressed archive file's stored sectors before StormLib reads
// them: two kinds of damage make StormLib (9.22) harm the process.
#pragma once
#include "grid/map_analysis.h"

/// False when reading `file` would write past StormLib's arrays or stop the
/// process, or when what must be looked at cannot be read:
/// - the first entry of the sector offset table claims a table longer than the
///   file needs and of a length that is no whole number of entries: StormLib
///   reads that many bytes into whole entries, up to three bytes too many;
/// - in an archive of the first format, a compressed sector names LZMA as its
///   compression: StormLib's decompressor for that format asserts, and the
///   process aborts.
/// True for files without compressed sectors.
bool sectorsAreSafeToRead(ArchiveHandle archive, ArchiveHandle file);
