// Triangle strips from a face's triangles: each strip is a vertex sequence
// v0, v1, v2, ... whose triangle k is (v_k, v_k+1, v_k+2) for even k and
// (v_k+1, v_k, v_k+2) for odd k, so every triangle keeps the turn it had.
#pragma once

#include <array>
#include <vector>

namespace noxk {

// Strips covering every triangle once, none longer than maxVertices (at
// least 3). Triangles whose edge is shared by more than two triangles, or
// whose neighbour turns the other way, simply start a new strip.
std::vector<std::vector<int>> stripTriangles(const std::vector<std::array<int, 3>>& triangles,
                                             int maxVertices);

}  // namespace noxk
