// The narrowest cut of a wall problem: the fewest cells that, closed,
// separate the cells units come from from the cells they must not reach,
// counting cells where nothing can be built as dearer (the gap of a natural
// wall) or as impossible to close.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/walls/wall_search.h"

/// The cut's cells (grid cell indices) in order along it, from one end to
/// the other; empty when no cut of buildable cells (and gap cells) exists.
std::vector<int32_t> narrowestCut(const WallProblem& problem);
