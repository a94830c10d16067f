#include "pipeline/memory_reuse.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

/// Blocks below this size come from the heap rather than from their own
/// mapping, which is unmapped on free. Above every array of one analysis of the
/// largest maps (a 256 x 256 grid of seven layers is under 2 MiB per array).
constexpr int kOwnMappingAbove = 64 << 20;
/// Free memory at the top of the heap is given back to the system only beyond
/// this much, more than one analysis uses at its peak.
constexpr int kGiveBackAbove = 256 << 20;
/// Heap room set aside for huge pages: more than one analysis of the largest
/// shared maps touches. Address space only; pages exist once written.
constexpr size_t kHugePageRoom = 48u << 20;
constexpr uintptr_t kHugePageSize = 2u << 20;
/// Room left below the boundary for the kept block's header and the next
/// block's, so that the room itself begins on the boundary.
constexpr uintptr_t kSkipAtLeast = 4096;
constexpr size_t kChunkOverhead = 4 * sizeof(size_t);

}  // namespace

void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingAbove);
    mallopt(M_TRIM_THRESHOLD, kGiveBackAbove);
}

void reserveHugePageRoom() {
    static void* kept = nullptr;  // held for the life of the process
    if (kept != nullptr) return;  // reserved already
    // The free top of the heap starts at the break less its size. Its first
    // huge page may be shared with a parent process that forked this one and
    // wrote there; a write to a shared page copies it, 4 KiB at a time. So a
    // block that is kept, and never written beyond its header, covers the
    // rest of that huge page, and the room starts on the boundary after it.
    // (Should a freed block serve the request instead, the room simply starts
    // where the top does.)
    const uintptr_t topStart = (uintptr_t)sbrk(0) - mallinfo2().keepcost;
    const uintptr_t boundary = (topStart + kSkipAtLeast + kHugePageSize - 1) & ~(kHugePageSize - 1);
    kept = malloc(boundary - topStart - kChunkOverhead);
    if (kept == nullptr) return;
    // Grow the heap once by the room and free it again: it stays at the top of
    // the heap (below the give-back threshold), untouched, and later blocks are
    // cut from it. Marked for huge pages, its first use costs one fault per
    // 2 MiB instead of one per 4 KiB. Where the system gives no huge pages the
    // advice changes nothing.
    void* room = malloc(kHugePageRoom);
    if (room == nullptr) return;
    const uintptr_t begin = ((uintptr_t)room + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const uintptr_t end = ((uintptr_t)room + kHugePageRoom) & ~(kHugePageSize - 1);
    if (end > begin) madvise((void*)begin, end - begin, MADV_HUGEPAGE);
    free(room);
}
