// gcFace_w members that search the face's edges by their end points: the
// edge meeting a point, and edges parallel with a direction.
#include <cmath>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityList_c.h"

namespace {

// How far below 1 a chord's score may lie and the chord still be parallel.
constexpr double kParallelSlack = -1.0000000000000001e-16;

}  // namespace

namespace {

std::vector<gcEdge_w*> edgesOf(const gcFace_w* face) {
  gcEdge_w** edges = nullptr;
  int n = 0;
  face->getEdges(&n, &edges);
  std::vector<gcEdge_w*> out;
  if (edges != nullptr) out.assign(edges, edges + n);
  gc_detail::freeKernelArray(edges);
  return out;
}

// How near to parallel with dir the edge's chord runs (|cos|); -1 for an
// edge whose ends cannot be read or coincide.
double chordScore(const gcEdge_w* edge, const mgUnitVector_c& dir) {
  mgPoint_c s, e;
  if (edge->getEndPts(&s, &e) < 0 || s == e) return -1.0;
  const mgVector_c c = e - s;
  return std::fabs(c.x() * dir.x() + c.y() * dir.y() + c.z() * dir.z()) / c.length();
}

}  // namespace

gcEdge_w* gcFace_w::getConnectingEdgeAt(gcEdge_w* skip, const mgPoint_c& point) {
  for (gcEdge_w* edge : edgesOf(this)) {
    if (edge == skip) continue;
    mgPoint_c s, e;
    if (edge->getEndPts(&s, &e) < 0) continue;
    if (s.distance(point) < 1e-6 || e.distance(point) < 1e-6) return edge;
  }
  return nullptr;
}

gcEdge_w* gcFace_w::findClosestToParallelEdge(const mgUnitVector_c& dir) {
  gcEdge_w* best = nullptr;
  double bestScore = 0.0;
  for (gcEdge_w* edge : edgesOf(this)) {
    const double score = chordScore(edge, dir);
    if (score > bestScore) {
      bestScore = score;
      best = edge;
    }
  }
  return best;
}

int gcFace_w::findAllParallelEdges(const mgUnitVector_c& dir, gcEntityList_c* edges) {
  int count = 0;
  for (gcEdge_w* edge : edgesOf(this)) {
    // Parallel means the score rounds to 1: within 1e-16 (the double
    // nearest to it, as the host's code always had it) below it.
    if (chordScore(edge, dir) - 1.0 <= kParallelSlack) continue;
    if (edges != nullptr) edges->add(edge);
    ++count;
  }
  return count;
}
