// The direction across a curve lying on a surface.
#include "geometry/gcSurface_w.h"

#include "geometry/gcCurve_w.h"

#include <cmath>

namespace {

// Derivatives shorter than this give no direction.
constexpr double kNoDirection = 1e-6;
// |t . e| above this: the curve runs along e.
constexpr double kAlong = 0.999999;
// 1 - (e1 . e2)^2 below this: the two derivative directions coincide and
// t has no components along them.
constexpr double kParallelFrame = 1e-12;

}  // namespace

mgUnitVector_c gcSurface_w::getTransverseDirection(const mgPoint_c& p, gcCurve_w* curve) const {
  const mgUnitVector_c none(mgVector_c{});
  gcSurfaceParam_c uv;
  if (!reverseEvaluate(p, &uv)) return none;
  double d[9];
  if (!evaluate(uv.u(), uv.v(), 1, 1, 0, nullptr, d, nullptr)) return none;
  const mgVector_c q(d), r(d + 3);
  if (!curve) return q.length() >= kNoDirection ? mgUnitVector_c(q) : mgUnitVector_c(r);

  double t = 0.0;
  mgUnitVector_c tangent;
  if (!curve->getPtParam(p, &t) ||
      !curve->getParamPnt(t, nullptr, nullptr, nullptr, &tangent))
    return none;
  const mgUnitVector_c e1(q), e2(r);
  if (std::fabs(tangent % e1) > kAlong) return e2;
  if (std::fabs(tangent % e2) > kAlong) return e1;
  const double a = e1 % e2, b1 = e1 % tangent, b2 = e2 % tangent;
  const double den = 1.0 - a * a;
  if (den < kParallelFrame) return e2;
  const double alpha = (b1 - a * b2) / den, beta = (b2 - a * b1) / den;
  const mgVector_c w = e1 * beta - e2 * alpha;
  return w.length() > kNoDirection ? mgUnitVector_c(w) : e2;
}
