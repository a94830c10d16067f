// Gathering fills into fewer back-end calls.
#include "render/fill_batches.h"

void OrderedFills::send() {
    if (!rects.empty() && UV::rectRenderer) UV::rectRenderer->fillRects(rects.data(), (int)rects.size(), batchColor);
    rects.clear();
}

void FillsByColor::send() {
    if (fills.empty()) return;
    // Group of each fill: the colours in a hash table with linear probing,
    // at most half full.
    size_t tableSize = 64;
    while (tableSize < 2 * fills.size()) tableSize *= 2;
    slots.assign(tableSize, -1);
    groupColor.clear();
    fillGroup.resize(fills.size());
    for (size_t k = 0; k < fills.size(); ++k) {
        const uint32_t color = fills[k].color;
        size_t slot = (size_t)((color * 0x9E3779B1u) >> 7) & (tableSize - 1);
        while (slots[slot] >= 0 && groupColor[(size_t)slots[slot]] != color) slot = (slot + 1) & (tableSize - 1);
        if (slots[slot] < 0) {
            slots[slot] = (int32_t)groupColor.size();
            groupColor.push_back(color);
        }
        fillGroup[k] = slots[slot];
    }
    // The rectangles group after group (a counting sort), each group in the order its fills came.
    const size_t groups = groupColor.size();
    groupStart.assign(groups + 1, 0);
    for (int32_t group : fillGroup) ++groupStart[(size_t)group + 1];
    for (size_t g = 0; g < groups; ++g) groupStart[g + 1] += groupStart[g];
    cursor.assign(groupStart.begin(), groupStart.end() - 1);
    grouped.resize(fills.size());
    for (size_t k = 0; k < fills.size(); ++k) grouped[(size_t)cursor[(size_t)fillGroup[k]]++] = fills[k].rect;
    if (UV::rectRenderer)
        for (size_t g = 0; g < groups; ++g)
            UV::rectRenderer->fillRects(grouped.data() + groupStart[g], groupStart[g + 1] - groupStart[g], groupColor[g]);
    fills.clear();
}
