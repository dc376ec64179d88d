// The edges at a vertex with their orientation flags, as the kernel gives
// them (PK_VERTEX_ask_oriented_edges); both empty on failure.
#pragma once

#include <vector>

namespace gc_detail {

struct gcOrientedEdges_s {
  std::vector<int> edges, orients;
};

gcOrientedEdges_s orientedEdgesAt(int vertex);

}  // namespace gc_detail
