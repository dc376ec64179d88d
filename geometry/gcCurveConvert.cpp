// Curves turned into other things: their B-curve form (kept analytic where
// the caller allows), the normalised B-curve of a piece between two points,
// a wire body or an edge carrying the curve, and a part file holding it.
// Temporary curves and pieces are deleted on every path.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCurve_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcSession.h"

namespace {

// The caller's tolerance is scaled down this much for the kernel, and the
// kernel is not asked below the floor (so tolerances under 0.002 refuse).
constexpr double kKernelScale = 1e-5;
constexpr double kKernelFloor = 2e-8;
// Points this close to a curve's end are at its end.
constexpr double kAtEnd = 1e-6;
// A piece's ends snap to a knot within this share of the knot range.
constexpr double kKnotSnap = 0.001;
// Two parameters this close give no piece.
constexpr double kSameParam = 1e-6;
// The tolerance of the record a part file keeps.
constexpr double kSaveTolerance = 1e-6;

// The curve the kernel's normalisation gives, the old one deleted when a
// new one comes; the old one kept when nothing comes.
gcCurve_w* normalised(gcCurve_w* curve) {
  gcCurve_w* n = gc_normaliseBcurveParams(curve);
  if (!n) return curve;
  if (n != curve) curve->destroy();
  return n;
}

bool isKept(int kind, int keepEllipse, int keepCircle, int keepLine) {
  return (kind == gcCurve_w::lineType() && keepLine) ||
         (kind == gcCurve_w::circleType() && keepCircle) ||
         (kind == gcCurve_w::ellipseType() && keepEllipse);
}

}  // namespace

gcCurve_w* gcCurve_w::approximateByBcurve(int option1, int option2, double kernelTol,
                                          const double* interval, int* exact) const {
  const int curve = tag();
  if (curve == 0) return nullptr;
  PK_INTERVAL_t range{{0.0, 0.0}};
  if (interval) {
    range.value[0] = interval[0];
    range.value[1] = interval[1];
  } else if (gc_kernelCall([&] { return PK_CURVE_ask_interval(curve, &range); }) != KERR_ok) {
    return nullptr;
  }
  const PK_CURVE_make_bcurve_o_t options{1, option2 ? 1 : 0, option1 ? 1 : 0, kernelTol};
  PK_BCURVE_t bcurve = 0;
  PK_LOGICAL_t isExact = 0;
  if (gc_kernelCall([&] {
        return PK_CURVE_make_bcurve(curve, range, &options, &bcurve, &isExact);
      }) != KERR_ok ||
      bcurve == 0)
    return nullptr;
  if (exact) *exact = isExact ? 1 : 0;
  return normalised(gc_wrap<gcCurve_w>(bcurve));
}

gcCurve_w* gcCurve_w::makeBsplineCurve(double tol, int keepEllipse, int keepCircle,
                                       int keepLine, int option1, int option2) {
  const int kind = curveType(0);
  if (kind == 0) return nullptr;
  if (isKept(kind, keepEllipse, keepCircle, keepLine)) return this;
  if (kind == splineCurveType() && !option1 && !option2) return this;
  if (kind == trimmedType()) {
    const int base = curveType(1);
    if (base != splineCurveType() && isKept(base, keepEllipse, keepCircle, keepLine)) return this;
  }
  const double kernelTol = tol * kKernelScale;
  if (!(kernelTol >= kKernelFloor)) return nullptr;
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  return approximateByBcurve(option1, option2, kernelTol, range, nullptr);
}

gcCurve_w* gcCurve_w::makeTrimmedBsplineCurve(const mgPoint_c& p0, const mgPoint_c& p1,
                                              mgPoint_c* p3) {
  mgPoint_c S, E;
  getEndPts(&S, &E);
  const bool bcurve = identity() == splineCurveType();
  auto atEnd = [&](const mgPoint_c& p) {
    return p.distance(S) < kAtEnd || p.distance(E) < kAtEnd;
  };
  if (bcurve && atEnd(p0) && atEnd(p1)) return this;
  if (bcurve && S == E && p0 == S && p1 == S) return this;

  double t0 = 0.0, t1 = 0.0, d0 = 0.0, d1 = 0.0;
  mgPoint_c foot;
  if (!closestPointOn(p0, &foot, &t0, &d0, nullptr) || !closestPointOn(p1, &foot, &t1, &d1, nullptr))
    return nullptr;
  if (bcurve) {
    double* knots = nullptr;
    const int n = gc_getBcurveDistinctKnots(this, &knots, nullptr, nullptr);
    if (n > 0) {
      const double snap = (knots[n - 1] - knots[0]) * kKnotSnap;
      for (int i = 0; i < n; ++i) {
        if (std::fabs(knots[i] - t0) < snap) t0 = knots[i];
        if (std::fabs(knots[i] - t1) < snap) t1 = knots[i];
      }
    }
    delete[] knots;
  }
  if (std::fabs(t0 - t1) < kSameParam) return nullptr;
  const double lo = std::min(t0, t1), hi = std::max(t0, t1);
  gc_detail::KernelTemp piece(gc_tagOf(gcTrimmedCurve_w::make(this, lo, hi)));
  if (!piece.get()) return nullptr;
  // On a closed curve the third point says which side of the two the piece
  // lies on: the other side runs across the seam.
  if (p3 && S == E && !(*p3 == p0) && !(*p3 == p1)) {
    double d3 = 0.0;
    mgPoint_c f3;
    if (gc_wrap<gcCurve_w>(piece.get())->closestPointOn(*p3, &f3, nullptr, &d3, nullptr) &&
        d3 > kAtEnd) {
      double range[2] = {0.0, 0.0};
      int periodic = 0;
      getEndParams(range, &periodic);
      piece.reset(gc_tagOf(gcTrimmedCurve_w::make(this, hi, lo + (range[1] - range[0]))));
      if (!piece.get()) return nullptr;
    }
  }
  gcCurve_w* pieceCurve = gc_wrap<gcCurve_w>(piece.get());
  gcCurve_w* b = pieceCurve->makeBsplineCurve(1.0, 0, 0, 0, 0, 0);
  if (!b || b == pieceCurve) return nullptr;
  gcCurve_w* n = gc_normaliseBcurveParams(b);
  if (!n) {
    b->destroy();
    return nullptr;
  }
  if (n != b) b->destroy();
  if (d0 > kAtEnd || d1 > kAtEnd) {
    gcCurve_w* ended = gc_setBcurveEndPoints(n, p0, p1);
    n->destroy();
    return ended;
  }
  return n;
}

gcBody_w* gcCurve_w::makeEwire() {
  int curve = tag(), body = 0, ifail = KERR_ok;
  if (curve == 0) return nullptr;
  const int nopts = 0;
  gc_kernelCall([&] { CRBYGE(&curve, &nopts, nullptr, nullptr, &body, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcBody_w>(body) : nullptr;
}

gcEdge_w* gcCurve_w::makeEdge() {
  gcBody_w* body = makeEwire();
  if (!body) return nullptr;
  const int b = gc_tagOf(body);
  int edge = 0;
  if (gc_kernelCall([&] { return PK_BODY_ask_first_edge(b, &edge); }) != KERR_ok || edge == 0) {
    body->destroy(0);
    return nullptr;
  }
  return gc_wrap<gcEdge_w>(edge);
}

int gcCurve_w::save(char* name) {
  int curve = tag();
  if (curve == 0) return 0;
  // The curve as a B-curve record, made again as a curve of its own so that
  // the part file holds a plain B-curve whatever the kind.
  gcRealList_c coords, knots, props;
  int dim = 0, order = 0, count = 0, nprops = 0, ifail = KERR_ok;
  const double tol = kSaveTolerance;
  const int nopts = 0;
  gc_kernelCall([&] {
    OUBSCU(&curve, &tol, &nopts, nullptr, &dim, &order, &count, coords, knots, props, &nprops,
           &ifail);
  });
  if (ifail != KERR_ok) return 0;
  std::vector<double> c(static_cast<std::size_t>(count) * static_cast<std::size_t>(dim));
  const bool periodic = nprops > 0;
  std::vector<double> k(static_cast<std::size_t>(periodic ? count + 1 : count + order));
  coords.getAt(0, static_cast<int>(c.size()), c.data());
  knots.getAt(0, static_cast<int>(k.size()), k.data());
  gc_detail::KernelTemp copy;
  const int periodicToken = TOKEN_BCURVE_periodic, n = periodic ? 1 : 0;
  gc_kernelCall([&] {
    CRBSPC(&dim, &order, &count, c.data(), k.data(), &n, &periodicToken, copy.out(), &ifail);
  });
  if (ifail != KERR_ok) return 0;
  gcBody_w* body = gc_wrap<gcCurve_w>(copy.get())->makeEwire();
  if (!body) return 0;
  copy.release();  // the body's now
  const int saved = body->save(name, 0, 0, 0);
  body->destroy(0);
  return saved;
}
