#include "app/memory_reuse.h"

#include <malloc.h>

namespace {

/// Blocks below this size come from the heap rather than from their own
/// mapping, which is unmapped on free. Above every array of one analysis of the
/// largest maps (a 256 x 256 grid of seven layers is under 2 MiB per array).
constexpr int kOwnMappingAbove = 64 << 20;
/// Free memory at the top of the heap is given back to the system only beyond
/// this much, more than one analysis uses at its peak.
constexpr int kGiveBackAbove = 256 << 20;

}  // namespace

void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingAbove);
    mallopt(M_TRIM_THRESHOLD, kGiveBackAbove);
}
