// Opening the archive's file ourselves and reading it whole-heartedly:
// pread until every byte asked for is there.
#include "mapfiles/archive_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

// Owns one descriptor, -1 when none is open, through which exact byte ranges are read by position.
ArchiveFile::~ArchiveFile() {
    if (fd >= 0) close(fd);
}

bool ArchiveFile::open(const std::string& path) {
    // Reopening releases the earlier descriptor first, so one object holds at most one.
    if (fd >= 0) close(fd);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0;
}

bool ArchiveFile::openOf(ArchiveHandle archive) {
    char path[4096];
    if (!SFileGetFileInfo(archive, SFileMpqFileName, path, sizeof path, nullptr)) return false;
    path[sizeof path - 1] = '\0';
    return open(path);
}

bool ArchiveFile::read(uint64_t offset, void* into, size_t count) const {
    uint8_t* at = static_cast<uint8_t*>(into);
    while (count > 0) {
        const ssize_t got = pread(fd, at, count, (off_t)offset);
        // A signal interrupted the call before any byte arrived: repeat it unchanged.
        if (got < 0 && errno == EINTR) continue;
        // Zero means end of file, so a short file fails here, perhaps with part of the buffer
        // already filled.
        if (got <= 0) return false;
        at += got;
        offset += (uint64_t)got;
        count -= (size_t)got;
    }
    return true;
}
