// A wire body grown from loose edges: each edge's piece of its curve is
// scribed, on a copy of the curve, onto one new body.
#include <vector>

#include "brep/detail/gcParam18Scope.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/tokens_scribe.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcEnt_w.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Scribes a copy of the edge's piece of curve onto the body: its first new
// edge into *made (null when the scribe made none). The kernel's code.
int scribeEdge(int body, const gcEdge_w* edge, bool param18, gcEdge_w** made) {
  *made = nullptr;
  // The ends in the curve's order: scribing runs the curve's way, so an
  // edge that runs against its curve would otherwise give the rest of a
  // closed curve instead of the edge's piece.
  gcCurve_w* curve = nullptr;
  mgPoint_c p1, p2;
  if (!edge->getCurveData(&curve, nullptr, &p1, &p2, nullptr, nullptr, nullptr, nullptr) || !curve)
    return KERR_bad_argument;
  // A trimmed curve's own base is scribed, between the same ends: the edge
  // then lies on a plain curve like every edge the kernel makes itself.
  int geometry = gc_tagOf(curve), ifail = KERR_ok;
  if (curve->identity() == gcEnt_w::trimmedType()) {
    const int base = gc_detail::trimmedBase(geometry);
    if (base != 0) geometry = base;
  }
  gc_detail::KernelTemp copy;
  gc_kernelCall([&] { COPYEN(&geometry, copy.out(), &ifail); });
  if (ifail != KERR_ok) return ifail;
  gc_detail::Param18Scope scope(param18);
  if (!scope.ok()) return KERR_bad_argument;
  gc_detail::KernelTemp edges, faces;
  int nfaces = 0, curveTag = copy.get();
  gc_kernelCall([&] {
    SCRIBE(&body, &curveTag, p1.data(), p2.data(), edges.out(), faces.out(), &nfaces, &ifail);
  });
  if (ifail != KERR_ok) return ifail;
  copy.release();  // the new edge's geometry now
  int n = 0, first = 1, one = 1, tag = 0;
  gc_kernelCall([&] { COLIST(edges.out(), &n, &ifail); });
  if (ifail == KERR_ok && n > 0) gc_kernelCall([&] { GTTGLI(edges.out(), &first, &one, &tag, &ifail); });
  *made = ifail == KERR_ok ? gc_wrap<gcEdge_w>(tag) : nullptr;
  return KERR_ok;
}

int causeOf(int code) {
  if (code == KERR_scribe_off_target) return 1;
  if (code == KERR_scribe_no_length) return 2;
  return 3;
}

}  // namespace

gcBody_w* gcBody_w::makeEwire(int n, gcEdge_w* const edges[], gcEdge_w* newEdges[], int consume,
                              int* failIndex, int* cause, int setParam18) {
  if (failIndex) *failIndex = -2;
  if (cause) *cause = 0;
  gcBody_w* wire = nullptr;
  int ifail = KERR_ok;
  gc_makeMinimumBody(&wire, nullptr, &ifail);
  if (ifail != KERR_ok || !wire) return nullptr;
  if (n <= 0 || !edges) return wire;
  // Consumed sources go only once the whole wire stands: a failure keeps
  // those already scribed, whose copies went with the wire.
  std::vector<gcEdge_w*> scribed;
  for (int i = 0; i < n; ++i) {
    gcEdge_w* source = edges[i];
    if (!source) {
      if (newEdges) newEdges[i] = nullptr;
      continue;
    }
    gcEdge_w* made = nullptr;
    const int code = scribeEdge(gc_tagOf(wire), source, setParam18 != 0, &made);
    if (code != KERR_ok) {
      wire->destroy(0);
      // The edges made so far went with the wire.
      if (newEdges)
        for (int k = 0; k < i; ++k) newEdges[k] = nullptr;
      if (failIndex) *failIndex = i;
      if (cause) *cause = causeOf(code);
      if (consume)
        for (int k = i; k < n; ++k)
          if (edges[k]) edges[k]->destroy();
      return nullptr;
    }
    if (made) source->propagateEdgeIds(made);
    if (newEdges) newEdges[i] = made;
    scribed.push_back(source);
  }
  if (consume)
    for (gcEdge_w* source : scribed) source->destroy();
  return wire;
}
