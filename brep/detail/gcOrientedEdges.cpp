/*
 * Asks the kernel for a vertex's edges and copies its two parallel arrays, edge i with orientation
 * i, into vectors, so that both arrays can be freed whatever the outcome.
 */
#include "brep/detail/gcOrientedEdges.h"

#include "brep/detail/gcWrapperArrays.h"

namespace gc_detail {

gcOrientedEdges_s orientedEdgesAt(int vertex) {
  gcOrientedEdges_s out;
  if (vertex == 0) return out;
  int n = 0;
  int* edges = nullptr;
  int* orients = nullptr;
  if (gc_kernelCall([&] { return PK_VERTEX_ask_oriented_edges(vertex, &n, &edges, &orients); }) ==
          KERR_ok &&
      n > 0) {
    out.edges.assign(edges, edges + n);
    out.orients.assign(orients, orients + n);
  }
  freeKernelArray(edges);
  freeKernelArray(orients);
  return out;
}

}  // namespace gc_detail
