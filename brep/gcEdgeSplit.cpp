// Adding a vertex on an edge and merging vertices away again; both change
// the body that owns the edge.
#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcKernelLock.h"

namespace {

constexpr double kProjectTol = 1e-6;

bool addVertex(int edge, const mgPoint_c& p, gcVertex_w** newVertex, gcEdge_w** newEdge) {
  int v = 0, e = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ADVXED(&edge, p.data(), &v, &e, &ifail); });
  if (ifail != KERR_ok) return false;
  if (newVertex) *newVertex = gc_wrap<gcVertex_w>(v);
  if (newEdge) *newEdge = gc_wrap<gcEdge_w>(e);
  return true;
}

}  // namespace

int gcEdge_w::splitAtPoint(const mgPoint_c& point, gcVertex_w** newVertex, gcEdge_w** newEdge) {
  if (newVertex) *newVertex = nullptr;
  if (newEdge) *newEdge = nullptr;
  const int tag = this->tag();
  if (tag == 0) return 0;
  mgPoint_c start, end;
  getEndPts(&start, &end);
  if (start != end && (point == start || point == end)) return 1;
  if (addVertex(tag, point, newVertex, newEdge)) return 1;
  // The kernel wants the point on the edge; one just off it is taken at its
  // foot on the edge.
  mgPoint_c foot;
  double distance = 0.0;
  if (!closestPointOn(point, &foot, nullptr, &distance, nullptr) || distance > kProjectTol)
    return 0;
  return addVertex(tag, foot, newVertex, newEdge) ? 1 : 0;
}

int gcEdge_w::merge(gcVertex_w* vertex) {
  int entity = vertex ? gc_tagOf(vertex) : tag();
  if (entity == 0) return 0;
  int ifail = KERR_ok;
  gc_kernelCall([&] { MERGEN(&entity, &ifail); });
  return ifail == KERR_ok ? 1 : 0;
}

int gcEdge_w::resplitAtPoint(const mgPoint_c& point) {
  int e = tag();
  if (e == 0) return 0;
  if (startVertex()) {
    int ifail = KERR_ok;
    gc_kernelCall([&] { MERGEN(&e, &ifail); });
    if (ifail != KERR_ok) return 0;
  }
  return splitAtPoint(point, nullptr, nullptr);
}
