// A look at a compressed archive file's sector offset table before StormLib
// loads it.
#pragma once
#include "grid/map_analysis.h"

/// False when the first entry of `file`'s sector offset table claims a table
/// longer than the file needs and of a length that is no whole number of
/// entries. StormLib (9.22) takes such a claim as the table's length and reads
/// that many bytes into whole entries, writing up to three bytes past its
/// array; a damaged archive must be refused before that read. Also false when
/// the entry cannot be read at all. True for files without such a table.
bool sectorTableIsSound(ArchiveHandle archive, ArchiveHandle file);
