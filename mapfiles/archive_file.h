// The archive's file on disk, opened by us beside StormLib's handle, for the
// bytes it stores as they are; and StormLib's file information, typed.
#pragma once
#include <StormLib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "grid/map_analysis.h"

/// One value of StormLib's information on an archive or one of its files.
template <typename T>
bool archiveInfo(ArchiveHandle handle, SFileInfoClass what, T& value) {
    return SFileGetFileInfo(handle, what, &value, sizeof value, nullptr);
}

/// A read-only descriptor of the archive's file, closed with the object.
struct ArchiveFile {
    int fd = -1;
    ArchiveFile() = default;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    ~ArchiveFile();

    /// Opens the file at `path`; false when it cannot be opened.
    bool open(const std::string& path);
    /// Opens the file StormLib opened `archive` from.
    bool openOf(ArchiveHandle archive);
    /// Reads exactly `count` bytes at `offset`; false when the file holds fewer.
    bool read(uint64_t offset, void* into, size_t count) const;
};
