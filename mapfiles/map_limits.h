// How much of a map the readers take. Maps come from strangers: without these
// bounds a file could make a step's work grow with the square of a count it
// declares. Every limit is far above what real maps use (noted beside it).
#pragma once
#include <cstddef>
#include <cstdint>

/// Placed objects read from "Objects" (real maps: under 4,000).
constexpr int32_t kMaxPlacedObjects = 50000;
/// Mineral fields and geysers (real maps: under 250).
constexpr size_t kMaxResources = 1024;
/// Start locations (the game seats at most 16 players).
constexpr size_t kMaxStartLocations = 16;
/// BlockPathing points (real maps: under 100).
constexpr size_t kMaxBlockPathingPoints = 4096;
/// Ramps of "t3Terrain.xml" (real maps: under 50).
constexpr int32_t kMaxRamps = 4096;

/// Bits of MapAnalysis::limitsReported: each limit is reported once per map.
enum LimitReport : uint32_t {
    kReportedObjects = 1u << 0,
    kReportedResources = 1u << 1,
    kReportedStartLocations = 1u << 2,
    kReportedBlockPathing = 1u << 3,
    kReportedRamps = 1u << 4,
};
