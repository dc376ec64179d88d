// The edges chained to a face's surface: an imprint leaves several loops of
// new edges, and only those running along the end face, with what hangs on
// them, bound what the extrusion keeps.
#include <array>
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "features/kyrExtrude.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

int gc_collectEdgeLoop(gcFace_w* face, gcEntityList_c* edges, gcEntityList_c* collected,
                       gcEntityList_c* rest) {
  const int n = edges != nullptr ? edges->count() : 0;
  if (n == 0 || face == nullptr || collected == nullptr) return 0;
  gcSurface_w* surface = face->getSurface();
  std::vector<std::array<int, 2>> ends(static_cast<std::size_t>(n), {0, 0});
  std::vector<char> marked(static_cast<std::size_t>(n), 0);
  int last = -1;
  for (int i = 0; i < n; ++i) {
    auto* edge = static_cast<gcEdge_w*>(edges->getAt(i));
    int vertices[2] = {0, 0};
    if (edge != nullptr &&
        gc_kernelCall([&] { return PK_EDGE_ask_vertices(gc_tagOf(edge), vertices); }) == 0) {
      ends[static_cast<std::size_t>(i)] = {vertices[0], vertices[1]};
    }
    if (edge != nullptr && surface != nullptr && edge->isNextToSurface(surface)) {
      marked[static_cast<std::size_t>(i)] = 1;
      last = i;
    }
  }
  if (last < 0) return 0;

  // Spread from the last edge on the surface through shared vertices. The
  // edges on the surface are collected as they are; only edges reached
  // through the chain are explored further.
  std::vector<int> todo{last};
  while (!todo.empty()) {
    const std::array<int, 2> at = ends[static_cast<std::size_t>(todo.back())];
    todo.pop_back();
    for (int j = 0; j < n; ++j) {
      if (marked[static_cast<std::size_t>(j)]) continue;
      const std::array<int, 2>& other = ends[static_cast<std::size_t>(j)];
      bool shares = false;
      for (int a : at)
        for (int b : other) shares = shares || (a != 0 && a == b);
      if (!shares) continue;
      marked[static_cast<std::size_t>(j)] = 1;
      todo.push_back(j);
    }
  }
  for (int i = 0; i < n; ++i) {
    if (marked[static_cast<std::size_t>(i)])
      collected->add(edges->getAt(i));
    else if (rest != nullptr)
      rest->add(edges->getAt(i));
  }
  return 1;
}
