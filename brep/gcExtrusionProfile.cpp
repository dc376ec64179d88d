// Following an edge that lies on a surface extruded along the viewing
// direction back to the surface's profile: points projected along the
// extrusion onto the profile, the edge met once by a line along it, and
// whether the profile runs with the edge.
#include "brep/detail/gcViewProfile.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcSurface_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// How far beyond an extent along the direction the probing line reaches.
constexpr double kReach = 0.01;

// The extent of the edge along the direction, relative to the point:
// (lowest - 0.01, highest + 0.01).
void extentAlong(const gcEdge_w* edge, const mgPoint_c& point, const mgUnitVector_c& d,
                 double* lo, double* hi) {
  const mgUnitVector_c back = -d;
  *lo = (edge->getExtremePoint(&back, nullptr, nullptr) - point) % d - kReach;
  *hi = (edge->getExtremePoint(&d, nullptr, nullptr) - point) % d + kReach;
}

void freeArray(double* a) {
  if (a) gc_kernelCall([&] { PK_MEMORY_free(a); });
}

}  // namespace

mgPoint_c gc_projectToProfile(gcCurve_w* profile, const mgPoint_c& point, gcSurface_w* extruded,
                              const mgUnitVector_c* direction, double* parameter) {
  mgPoint_c q = point;
  if (!profile || !extruded || !direction) return q;
  extruded->closestPointOn(point, &q, nullptr, nullptr, nullptr);
  gcCurve_w* copy = profile->copy();
  gcEdge_w* temp = copy ? copy->makeEdge() : nullptr;
  if (!temp) return q;
  const mgUnitVector_c& d = *direction;
  double lo = 0.0, hi = 0.0;
  extentAlong(temp, q, d, &lo, &hi);
  const mgPoint_c root = q + d * lo;
  int line = 0, ifail = KERR_ok;
  const mgVector_c dv = d;
  gc_kernelCall([&] { CRLICU(root.data(), dv.data(), &line, &ifail); });
  gc_detail::KernelTemp lineGuard(ifail == KERR_ok ? line : 0);
  PK_INTERVAL_t range{{0.0, 0.0}};
  int code = KERR_ok;
  const int p = gc_tagOf(profile);
  if (lineGuard.get()) gc_kernelCall([&] { code = PK_CURVE_ask_interval(p, &range); });
  if (lineGuard.get() && code == KERR_ok) {
    // A line is parametrised by the distance from its root along its
    // direction: the probe runs from 0 to hi - lo.
    const double along[2] = {0.0, hi - lo};
    int n = 0;
    double *points = nullptr, *params = nullptr;
    gc_kernelCall([&] {
      code = PK_CURVE_intersect_curve(p, range.value, line, along, nullptr, &n, &points, &params,
                                      nullptr, nullptr);
    });
    if (code == KERR_ok && n > 0 && points && params) {
      q = mgPoint_c(points[0], points[1], points[2]);
      double ki = params[0];
      gc_kernelCall([&] { code = PK_CURVE_convert_parm_to_ki(p, params[0], &ki); });
      if (parameter && code == KERR_ok) *parameter = ki;
    }
    freeArray(points);
    freeArray(params);
  }
  temp->destroy();
  return q;
}

int gc_lineMeetsEdgeOnce(const gcEdge_w* edge, const mgPoint_c* point,
                         const mgUnitVector_c* direction) {
  if (!edge || !point || !direction) return 0;
  double lo = 0.0, hi = 0.0;
  extentAlong(edge, *point, *direction, &lo, &hi);
  gcEdge_w* probe = gcEdge_w::make(*point + *direction * lo, *point + *direction * hi);
  if (!probe) return 0;
  double probeEnds[2][3], edgeEnds[2][3];
  mgPoint_c a, b;
  probe->getEndPts(&a, &b);
  for (int i = 0; i < 3; ++i) probeEnds[0][i] = a.data()[i], probeEnds[1][i] = b.data()[i];
  edge->getEndPts(&a, &b);
  for (int i = 0; i < 3; ++i) edgeEnds[0][i] = a.data()[i], edgeEnds[1][i] = b.data()[i];
  suDynamicArray<mgPoint_c> hits;
  const int met = gcEdge_w::edgeXedge(edge, edgeEnds, probe, probeEnds, hits, 1, nullptr);
  const int count = met ? hits.count() : 0;
  hits.free();
  probe->destroy();
  return count == 1 ? 1 : 0;
}

int gc_profileRunsWithEdge(const gcEdge_w* edge, gcCurve_w* profile, gcSurface_w* extruded,
                           const mgUnitVector_c* direction) {
  if (!edge || !profile || !extruded || !direction) return 0;
  const mgPoint_c h = edge->getExtremePoint(direction, nullptr, nullptr);
  double u = 0.0, s = 0.0;
  mgVector_c t1, t2;
  if (!edge->getPtParam(h, &u, 0) || !edge->getParamPt(u, nullptr, &t1)) return 0;
  gc_projectToProfile(profile, h, extruded, direction, &s);
  if (!profile->getParamPnt(s, nullptr, &t2, nullptr, nullptr)) return 0;
  return t1 % t2 > 0 ? 1 : 0;
}

bool gc_closedEdgeFollowsSurface(const gcEdge_w* edge, const gcSurface_w* surface) {
  if (!edge) return false;
  gcCoEdge_w* const start = edge->coEdge();
  gcCoEdge_w* fin = start;
  // Partners come round to the first fin; the guard stops a chain that
  // does not.
  for (int guard = 0; fin && guard < 64; ++guard) {
    gcLoop_w* l = fin->loop();
    gcFace_w* f = l ? l->face() : nullptr;
    if (f && f->getSurface() == surface) return !(l->isHole() || l->isPeripheral());
    fin = fin->partner();
    if (fin == start) break;
  }
  return true;
}
