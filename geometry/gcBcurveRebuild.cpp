// Simple rebuilds of B-curves: another knot vector, parameters on [0, 1],
// moved end points, the rational standard form. Each gives a new curve (or
// the input when nothing changes) and leaves the input alive.
#include "geometry/gcBcurveToolkit.h"

#include <cmath>

namespace {

// Parameters already on [0, 1] within these.
constexpr double kUnitRange = 1e-8;
constexpr double kStandardRange = 1e-6;
constexpr double kUnitWeight = 1e-6;

bool onUnitRange(const std::vector<double>& k, double tol) {
  return std::fabs(k.front()) < tol && std::fabs(k.back() - 1.0) < tol;
}

// Maps the knots onto [0, 1]; false when they span nothing.
bool normaliseKnots(std::vector<double>* k) {
  double a = k->front(), b = k->back();
  if (!(b > a)) return false;
  for (std::size_t i = 1; i < k->size(); ++i) (*k)[i] = ((*k)[i] - a) / (b - a);
  k->front() = 0.0;
  return true;
}

}  // namespace

gcCurve_w* gc_rebuildBcurveOnKnots(gcCurve_w* knotSource, gcCurve_w* shapeSource) {
  gcBcurveRecord_c knots, shape;
  if (!gc_readBcurve(knotSource, &knots, false) || !gc_readBcurve(shapeSource, &shape, true))
    return nullptr;
  if (knots.knots.size() != shape.knots.size()) return nullptr;
  shape.knots = knots.knots;
  return gc_makeBcurve(shape);
}

gcCurve_w* gc_normaliseBcurveParams(gcCurve_w* curve) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, false)) return nullptr;
  if (onUnitRange(r.knots, kUnitRange)) return curve;
  if (!gc_readBcurve(curve, &r, true) || !normaliseKnots(&r.knots)) return nullptr;
  return gc_makeBcurve(r);
}

gcCurve_w* gc_setBcurveEndPoints(gcCurve_w* curve, const mgPoint_c& start, const mgPoint_c& end) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, true) || r.count < 1) return nullptr;
  double* first = &r.coords[0];
  double* last = &r.coords[static_cast<std::size_t>((r.count - 1) * r.dim)];
  for (int i = 0; i < 3; ++i) {
    first[i] = start[i];
    last[i] = end[i];
  }
  return gc_makeBcurve(r);
}

gcCurve_w* gc_standardiseBcurve(gcCurve_w* curve) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, false)) return nullptr;
  if (r.dim == 3 && onUnitRange(r.knots, kStandardRange)) return curve;
  if (!gc_readBcurve(curve, &r, true)) return nullptr;
  bool changed = false;
  if (r.dim == 4 && r.count == r.order && r.count >= 2) {
    const int n = r.count, g = r.order - 1;
    double& w0 = r.coords[3];
    double& wn = r.coords[static_cast<std::size_t>((n - 1) * 4 + 3)];
    if (std::fabs(w0 - 1.0) > kUnitWeight || std::fabs(wn - 1.0) > kUnitWeight) {
      // A constant factor and a Moebius reparametrisation: the point set stays.
      const double a = w0, b = wn;
      for (int i = 1; i < n - 1; ++i)
        r.coords[static_cast<std::size_t>(i * 4 + 3)] *=
            std::pow(a, -double(g - i) / g) * std::pow(b, -double(i) / g);
      w0 = wn = 1.0;
      changed = true;
    }
  }
  if (!onUnitRange(r.knots, kStandardRange)) {
    if (!normaliseKnots(&r.knots)) return nullptr;
    changed = true;
  }
  return changed ? gc_makeBcurve(r) : curve;
}
