// Looks at an archive before StormLib (9.22) parses the parts of it that some
// kinds of damage make StormLib harm the process with: an abort on a failed
// assertion, or a write past the end of one of its arrays.
#pragma once
#include <string>

#include "grid/map_analysis.h"

/// True when the archive file at `path` holds, at a multiple of 512 bytes, the
/// signature of an MPK archive (a fork of the format) before any MPQ header:
/// StormLib takes it for an MPK header and aborts when its size is not the
/// one it expects. Maps are MPQ archives; the file is refused before opening.
bool mpkSignatureComesFirst(const std::string& path);

/// False when reading `file` would write past StormLib's arrays or stop the
/// process, or when what must be looked at cannot be read:
/// - the first entry of the sector offset table claims a table longer than the
///   file needs and of a length that is no whole number of entries: StormLib
///   reads that many bytes into whole entries, up to three bytes too many;
/// - a compressed sector names LZMA as its compression: StormLib's
///   decompressor for archives opened as the first format (as map archives
///   are) asserts, and the process aborts;
/// - a file stored as one unit claims more stored bytes than the file has:
///   StormLib reads them all into a buffer of the file's size;
/// - the file is marked as a patch: a patch holds the difference to a file of
///   another archive, never a map's file, and StormLib reads its header with a
///   length taken from the data, past the end of its array when damaged.
/// True for other files without compressed sectors.
bool sectorsAreSafeToRead(ArchiveHandle archive, ArchiveHandle file);
