// Cell grids out of the analysis: playable-area arrays placed into whole-map ones.
#include "python/grids.h"

#include <cstdint>

namespace {

/// A fresh C-ordered array of the map's size [mapHeight, mapWidth], filled
/// with `outside`; the playable cells then take `cell(x, y)` (grid cells).
template <typename T, typename CellValue>
py::array wholeMap(const MapAnalysis& map, T outside, CellValue cell) {
    py::array_t<T> array({(py::ssize_t)map.mapHeight, (py::ssize_t)map.mapWidth});
    T* out = array.mutable_data();
    const size_t size = (size_t)map.mapWidth * (size_t)map.mapHeight;
    for (size_t i = 0; i < size; ++i) out[i] = outside;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    for (int32_t y = 0; y < map.gridHeight; ++y) {
        T* row = out + (size_t)(y + bottom) * (size_t)map.mapWidth + (size_t)left;
        for (int32_t x = 0; x < map.gridWidth; ++x) row[x] = cell(x, y);
    }
    // Handed out as a view of the read-only array that owns the cells: a
    // caller cannot make the cached grid writeable again (numpy refuses it
    // for a view of a read-only base).
    array.attr("flags").attr("writeable") = false;
    return array.attr("view")();
}

}  // namespace

py::array layerArray(const MapAnalysis& map, int type) {
    return wholeMap<bool>(map, false, [&](int32_t x, int32_t y) { return map.flag(x, y, type); });
}

py::array regionsArray(const MapAnalysis& map) {
    const bool labelled = map.regionOfCell.size() == (size_t)map.gridWidth * (size_t)map.gridHeight;
    return wholeMap<int32_t>(map, -1, [&](int32_t x, int32_t y) {
        return labelled ? map.regionOfCell[(size_t)y * (size_t)map.gridWidth + (size_t)x] : -1;
    });
}
