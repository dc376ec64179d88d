// An intersection or SP-curve edge given a plain planar B-curve instead:
// the drawing exchange writes such edges as splines in their sketch plane.
#include "brep/gcEdge_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcSpline_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXform_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

constexpr int kIntersectionCurve = 3004;
constexpr int kSpCurve = 3006;

}  // namespace

int gcEdge_w::convert2Spl() {
  const int type = curveType();
  if (type != kIntersectionCurve && type != kSpCurve) return -1;
  mgXform_c identity;
  gcSpline_w* made = nullptr;
  if (!isEdgeASplineIn2D(&identity, &made, nullptr, nullptr, nullptr, nullptr) || !made) return 0;
  gc_detail::KernelTemp spline(gc_tagOf(made));
  // Only the edge's own curve is detached and may go: a fin's curve stays
  // its fin's.
  int edge = tag(), old = gc_tagOf(getEdgeCurve()), ifail = KERR_ok;
  const int withEdge = 1;
  gc_kernelCall([&] { DETGEO(&edge, &ifail); });
  if (ifail != KERR_ok) return 0;
  int attached = KERR_ok, curve = spline.get();
  gc_kernelCall([&] { ATTGEO(&edge, &curve, &withEdge, &attached); });
  if (attached == KERR_ok) {
    spline.release();  // the edge's curve now
    gc_detail::deleteEntity(old);
    return 1;
  }
  // The edge keeps its shape while detached: its own curve goes back.
  if (old != 0) gc_kernelCall([&] { ATTGEO(&edge, &old, &withEdge, &ifail); });
  return 0;
}
