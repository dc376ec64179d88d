// Profile edges against sheet edges, and the source-edge identities a swept
// face takes from its edge.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"
#include "sweep/detail/gcSweepEdgeKey.h"
#include "sweep/gcSweep.h"

namespace gc_detail {

SweepEdgeKey sweepEdgeKey(gcEdge_w* edge, bool midPoint) {
  SweepEdgeKey k;
  if (edge == nullptr) return k;
  // One read of the curve gives the type and, for an edge without vertices
  // (a ring: every hole of a drilled profile), the ends getEndPts would
  // read from that same curve; an edge with vertices takes them from there.
  mgPoint_c a, b;
  int sense = 1;
  const int read = edge->getCurveData(nullptr, &k.type, &a, &b, nullptr, nullptr, &sense, nullptr);
  if (edge->startVertex() != nullptr) {
    edge->getEndPts(&k.start, &k.end);
  } else if (read != 0) {
    k.start = sense == 0 ? b : a;
    k.end = sense == 0 ? a : b;
  }
  if (midPoint) k.hasMid = edge->getMidData(&k.mid, nullptr, nullptr) != 0;
  return k;
}

std::vector<SweepEdgeKey> sweepEdgeKeys(int n, gcEdge_w* const* edges, bool midPoint) {
  std::vector<SweepEdgeKey> keys(static_cast<std::size_t>(n > 0 ? n : 0));
  if (keys.empty() || edges == nullptr) return keys;
  const std::size_t m = keys.size();
  // Per edge: its tag, curve class and two vertices; then both ends.
  std::vector<int> ints(4 * m);
  std::vector<double> ends(6 * m);
  int* tags = ints.data();
  int* classes = tags + m;
  int* vertices = classes + m;
  bool whole = true;
  for (std::size_t i = 0; i < m; ++i) {
    tags[i] = gc_tagOf(edges[i]);
    whole = whole && tags[i] != 0;
  }
  if (!whole || gc_kernelCall([&] {
        return PK_EDGE_ask_geometry_array(n, tags, classes, ends.data(), ends.data() + 3 * m,
                                          vertices);
      }) != KERR_ok) {
    // Some entry the kernel does not take as an edge: each on its own.
    for (std::size_t i = 0; i < m; ++i) keys[i] = sweepEdgeKey(edges[i], midPoint);
    return keys;
  }
  for (std::size_t i = 0; i < m; ++i) {
    SweepEdgeKey& k = keys[i];
    k.type = classes[i];
    // As sweepEdgeKey: an edge with vertices reads its ends from them, a
    // ring from its curve, which the edge runs along.
    if (vertices[2 * i] != 0) {
      edges[i]->getEndPts(&k.start, &k.end);
    } else if (classes[i] != 0) {
      k.start = mgPoint_c(ends.data() + 3 * i);
      k.end = mgPoint_c(ends.data() + 3 * (m + i));
    }
    if (midPoint) k.hasMid = edges[i]->getMidData(&k.mid, nullptr, nullptr) != 0;
  }
  return keys;
}

bool sameSweepEdges(const SweepEdgeKey& a, const SweepEdgeKey& b, bool midPoint) {
  if (a.type != b.type || !(a.start == b.start) || !(a.end == b.end)) return false;
  return !midPoint || (a.hasMid && b.hasMid && a.mid == b.mid);
}

}  // namespace gc_detail

int gc_sameEdges(gcEdge_w* a, gcEdge_w* b, int midPoints) {
  if (a == nullptr || b == nullptr) return 0;
  const bool mid = midPoints != 0;
  return gc_detail::sameSweepEdges(gc_detail::sweepEdgeKey(a, mid), gc_detail::sweepEdgeKey(b, mid),
                                   mid)
             ? 1
             : 0;
}

void gc_copySourceEdgeId(gcEdge_w* edge, gcFace_w* face) {
  if (edge == nullptr || face == nullptr || gcFaceIdAttrib_w::edgeSource_ad == nullptr) return;
  if (gcEnvironment_c::get()->getMatchBodies() == 0) return;
  auto* a = static_cast<gcPointerAttrib_w*>(
      gcAttrib_w::getFromEntity(edge, gcFaceIdAttrib_w::edgeSource_ad));
  if (a == nullptr) return;
  int* values = nullptr;
  const int n = a->getIntValues(&values);
  if (n >= 3 && values[0] != 0) {
    int copied[3] = {values[0], values[1], 0};
    // A face made from an edge matches as a face, whatever the edge matched as.
    if (copied[1] >= 1 && copied[1] <= 4) copied[1] = 3;
    gcPointerAttrib_w::makeAttribute(face, gcFaceIdAttrib_w::edgeSource_ad, 3, copied);
  }
  gc_MemoryFree(values);
}

void gc_clearFaceEdgeAttribute(gcFace_w* face) {
  if (face == nullptr || gcFaceIdAttrib_w::edgeSource_ad == nullptr) return;
  // Match data is rare: a body without any has nothing to clear, and its
  // face's edges (all its loops) need not be read.
  gcBody_w* body = face->getBody();
  if (body != nullptr &&
      gcAttrib_w::getAllFromBody(body, gcFaceIdAttrib_w::edgeSource_ad, nullptr) == 0)
    return;
  int n = 0;
  gcEdge_w** edges = nullptr;
  face->getEdges(&n, &edges);
  for (int i = 0; i < n; ++i)
    gcAttrib_w::destroyAllOnEntity(edges[i], gcFaceIdAttrib_w::edgeSource_ad);
  gc_MemoryFree(edges);
}
