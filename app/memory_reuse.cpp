#include "app/memory_reuse.h"

#include <malloc.h>
#include <sys/mman.h>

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

}  // namespace

void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingAbove);
    mallopt(M_TRIM_THRESHOLD, kGiveBackAbove);
    // Grow the heap once by the room and free it again: it stays at the top of
    // the heap (below the give-back threshold), untouched, and later blocks are
    // cut from it. Marked for huge pages, its first use costs one fault per
    // 2 MiB instead of one per 4 KiB. Worker processes forked later inherit
    // the mark. Where the system gives no huge pages the advice changes nothing.
    void* room = malloc(kHugePageRoom);
    if (room == nullptr) return;
    const uintptr_t begin = ((uintptr_t)room + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const uintptr_t end = ((uintptr_t)room + kHugePageRoom) & ~(kHugePageSize - 1);
    if (end > begin) madvise((void*)begin, end - begin, MADV_HUGEPAGE);
    free(room);
}
