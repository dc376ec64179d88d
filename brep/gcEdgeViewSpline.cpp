// Any edge as a planar B-curve in a view: exactly converted when the kernel
// can, else approximated within a tolerance that doubles until it succeeds;
// flattened into the view plane and run along the edge or fin.
#include <algorithm>
#include <cmath>
#include <utility>

#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "brep/detail/gcViewFrame.h"
#include "brep/detail/gcViewProfile.h"
#include "geometry/gcExtruSurface_w.h"
#include "geometry/gcSurface_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "session/gcSession.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcSpline_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgXform_c.h"
#include "session/gcKernelLock.h"

using gc_detail::ViewFrame;

namespace {

constexpr double kFirstTry = 1e-6;
constexpr double kLastTry = 0.0005;
constexpr double kExact = 1e-8;

// CRCUPC: the exact B-curve of the curve between the points, or 0 with
// the kernel's answer in *code.
int exactBcurve(gcCurve_w* curve, const mgPoint_c& s, const mgPoint_c& e, int* code) {
  int c = gc_tagOf(curve), bc = 0, ifail = KERR_ok;
  const int option = -1;
  gc_kernelCall([&] { CRCUPC(&c, s.data(), e.data(), &option, &bc, &ifail); });
  *code = ifail;
  return ifail == KERR_ok ? bc : 0;
}

// The approximating B-curve of the curve over [t1, t2] at the first
// tolerance g, 2g, ... that the kernel manages (*g); 0 when none below the
// limit does.
int approximateBcurve(gcCurve_w* curve, double t1, double t2, double edgeTol, double* g) {
  double range[2] = {t1, t2};
  for (double tol = std::max(kFirstTry, edgeTol);; tol *= 2.0) {
    if (gcCurve_w* a = curve->approximateByBcurve(0, 0, tol, range, nullptr)) {
      *g = tol;
      return gc_tagOf(a);
    }
    if (tol >= kLastTry) return 0;
  }
}

// For an edge on a surface extruded along the viewing direction: the piece
// of the surface's profile that the edge stands over seen along the view
// (the whole profile for a closed edge), a new curve the caller deletes,
// with *s and *e moved onto the profile. Null when the edge cannot be
// followed back to the profile.
gcCurve_w* profileReplacement(const gcEdge_w* edge, const mgXform_c* view, mgPoint_c* s,
                              mgPoint_c* e) {
  gcSurface_w* x = nullptr;
  if (!edge->isEdgeFaceBoundIn2D(view, nullptr, &x, nullptr) || !x ||
      x->identity() != gcSurface_w::extruType())
    return nullptr;
  gcCurve_w* p = nullptr;
  mgUnitVector_c d;
  int flag = 0;
  static_cast<gcExtruSurface_w*>(x)->getData(&p, &d, &flag);
  if (!p) return nullptr;
  double range[2] = {0.0, 0.0};
  int periodic = 0;
  p->getEndParams(range, &periodic);
  if (*s == *e) {
    if (!periodic || !gc_closedEdgeFollowsSurface(edge, x)) return nullptr;
    gcCurve_w* r = p->copy();
    if (!r) return nullptr;
    if (!gc_profileRunsWithEdge(edge, r, x, &d)) r->reverse();
    *s = *e = gc_projectToProfile(p, *s, x, &d, nullptr);
    return r;
  }
  if (!gc_lineMeetsEdgeOnce(edge, s, &d) || !gc_lineMeetsEdgeOnce(edge, e, &d)) return nullptr;
  double ps = 0.0, pe = 0.0;
  const mgPoint_c atS = gc_projectToProfile(p, *s, x, &d, &ps);
  const mgPoint_c atE = gc_projectToProfile(p, *e, x, &d, &pe);
  bool forward = ps < pe;
  if (periodic) {
    double t1 = 0.0, t2 = 0.0, pm = 0.0;
    mgPoint_c m;
    if (edge->getEndParams(&t1, &t2, nullptr) && edge->getParamPt(0.5 * (t1 + t2), &m, nullptr)) {
      gc_projectToProfile(p, m, x, &d, &pm);
      const bool between = forward ? (ps <= pm && pm <= pe) : (pe <= pm && pm <= ps);
      // The stretch between the two projections that the edge does not
      // cover runs the other way round, across the seam.
      if (!between) forward = !forward;
    }
  }
  gcCurve_w* r = forward ? gcTrimmedCurve_w::make(p, ps, pe) : gcTrimmedCurve_w::make(p, pe, ps);
  if (!r) return nullptr;
  if (!forward) r->reverse();
  *s = atS;
  *e = atE;
  return r;
}

// The B-curve of the edge's stretch of curve: exact (*g 0), rebuilt from
// the profile of a surface extruded along the view, or approximated. *s
// and *e follow the profile when it is used. 0 on failure.
int bcurveOf(const gcEdge_w* edge, const mgXform_c* view, gcCurve_w* curve, mgPoint_c* s,
             mgPoint_c* e, double t1, double t2, double edgeTol, double* g) {
  int code = KERR_ok;
  *g = 0.0;
  if (int bc = exactBcurve(curve, *s, *e, &code)) return bc;
  if (code != KERR_curve_not_exact) {
    gc_reportKernelError(code);
    return 0;
  }
  if (gcCurve_w* r = profileReplacement(edge, view, s, e)) {
    int bc = exactBcurve(r, *s, *e, &code);
    if (!bc && code == KERR_curve_not_exact) {
      double range[2] = {0.0, 0.0};
      r->getEndParams(range, nullptr);
      bc = approximateBcurve(r, range[0], range[1], edgeTol, g);
    } else if (!bc) {
      gc_reportKernelError(code);
    }
    r->destroy();
    return bc;
  }
  return approximateBcurve(curve, t1, t2, edgeTol, g);
}

double vertexTolerance(const gcVertex_w* v) {
  int tag = gc_tagOf(v), ifail = KERR_ok;
  double tol = 0.0;
  gc_kernelCall([&] { OUTLEN(&tag, &tol, &ifail); });
  return ifail == KERR_ok ? tol : 0.0;
}

}  // namespace

int gc_edgeToSpline2D(const gcEdge_w* edge, mgXform_c* view, gcSpline_w** spline,
                      mgPoint_c* first, mgPoint_c* second, gcFace_w*, double* tolerance,
                      int sameDirection) {
  if (spline) *spline = nullptr;
  if (!edge || !view) return 0;
  gcCurve_w* curve = nullptr;
  mgPoint_c s, e;
  double t1 = 0.0, t2 = 0.0;
  if (!edge->getCurveData(&curve, nullptr, &s, &e, &t1, &t2, nullptr, nullptr) || !curve)
    return 0;
  double tE = 0.0;
  edge->getTol(&tE);
  double g = 0.0;
  gc_detail::KernelTemp exact(bcurveOf(edge, view, curve, &s, &e, t1, t2, tE, &g));
  if (exact.get() == 0) return 0;
  int dim = 0, order = 0, count = 0, periodic = 0;
  double* data = nullptr;
  if (!gc_wrap<gcBcurve_w>(exact.get())->getCtrlPtsData(dim, order, count, periodic, &data, 0))
    return 0;
  const ViewFrame f(*view);
  for (int i = 0; i < count; ++i) {
    double* p = data + static_cast<std::ptrdiff_t>(i) * dim;
    const mgPoint_c q = f.toView(mgPoint_c(p[0], p[1], p[2]));
    p[0] = q.x(), p[1] = q.y(), p[2] = 0.0;
  }
  mgPoint_c vs = f.toView(s), ve = f.toView(e);
  if (!periodic && vs == ve) {
    delete[] data;
    return 0;
  }
  gcBcurve_w* flat = gcBcurve_w::make(dim, order, count, periodic,
                                      data + static_cast<std::ptrdiff_t>(count) * dim, data);
  delete[] data;
  if (!flat) return 0;
  if (flat->isSelfIntersecting()) {
    flat->destroy();
    return 0;
  }
  if (periodic) {
    if (!flat->isCounterClockWise()) flat->reverse();
  } else if (!sameDirection) {
    flat->reverse();
    std::swap(vs, ve);
  }
  const double reported = g > tE ? g : tE;
  gcVertex_w* v1 = edge->startVertex();
  gcVertex_w* v2 = edge->endVertex();
  if (v1 && (reported > kExact || vertexTolerance(v1) > kExact ||
             (v2 && vertexTolerance(v2) > kExact))) {
    if (!sameDirection) std::swap(v1, v2);
    const mgPoint_c p1 = f.toView(v1->point());
    const mgPoint_c p2 = v2 ? f.toView(v2->point()) : p1;
    flat->update2d(p1, p2);
  }
  mgPoint_c a, b;
  flat->getEndPts(&a, &b);
  if (first) *first = a;
  if (second) *second = b;
  if (tolerance) *tolerance = reported;
  if (spline)
    *spline = static_cast<gcSpline_w*>(static_cast<gcCurve_w*>(flat));
  else
    flat->destroy();
  return 1;
}

int gcEdge_w::isEdgeASplineIn2D(mgXform_c* view, gcSpline_w** spline, mgPoint_c* first,
                                mgPoint_c* second, double* tolerance, gcFace_w* face) const {
  return gc_edgeToSpline2D(this, view, spline, first, second, face, tolerance, 1);
}

int gcCoEdge_w::isEdgeASplineIn2D(mgXform_c* view, gcSpline_w** spline, mgPoint_c* first,
                                  mgPoint_c* second, double* tolerance, gcFace_w* face) const {
  return gc_edgeToSpline2D(edge(), view, spline, first, second, face, tolerance,
                           sameDirectionAsEdge());
}
