// Evaluating curves at parameters, parameters of points, end directions and
// curvature.
#include "geometry/gcCurve_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgTolerance.h"
#include "session/gcKernelLock.h"

#include <cmath>

namespace {

// A parameter this close to the end of a periodic range is the seam, which
// is reported at the start. Well above the kernel's projection noise, far
// below any real step along a curve.
constexpr double kSeamTolerance = 9e-9;
// A parameter this far before the start of a trimmed piece on a periodic
// base belongs one period further on.
constexpr double kTrimStartTolerance = 1e-8;
// A second derivative shorter than this gives no direction.
constexpr double kNoCurvature = 1e-8;

}  // namespace

int gcCurve_w::getParamPnt(double t, mgPoint_c* point, mgVector_c* d1, mgVector_c* d2,
                           mgUnitVector_c* tangent) const {
  const int curve = tag();
  const int nderiv = d2 ? 2 : (d1 || tangent) ? 1 : 0;
  double pk = t;
  double p[9];
  // Where the PK_ parameter runs against the six-letter one, first-order
  // results are turned round to follow the six-letter parameter; second
  // derivatives are the same either way. A trimmed curve is evaluated in its
  // base's six-letter terms already. The kernel calls go in one bracket.
  bool negate = false;
  const bool evaluated = gc_kernelCall([&] {
    if (PK_CURVE_convert_parm_to_pk(curve, t, &pk) != KERR_ok) return false;
    if (PK_CURVE_eval(curve, pk, nderiv, p) != KERR_ok) return false;
    PK_LOGICAL_t different = 0;
    if (nderiv >= 1 && PK_CURVE_ask_parm_different(curve, &different) == KERR_ok && different) {
      PK_CLASS_t cls = PK_CLASS_null;
      PK_ENTITY_ask_class(curve, &cls);
      negate = cls != PK_CLASS_trcurve;
    }
    return true;
  });
  if (!evaluated) return 0;
  const mgVector_c first = negate ? -mgVector_c(p + 3) : mgVector_c(p + 3);
  if (point) *point = mgPoint_c(p);
  if (d1) *d1 = first;
  if (d2) *d2 = mgVector_c(p + 6);
  if (tangent) *tangent = mgUnitVector_c(first);
  return 1;
}

int gcCurve_w::getPtParam(const mgPoint_c& p, double* t) const {
  if (!t) return 0;
  const int self = tag();
  const int base = gc_detail::trimmedBase(self);
  const gcCurve_w* asked = base ? gc_wrap<gcCurve_w>(base) : this;
  double range[2] = {0.0, 0.0};
  int periodic = 0;
  asked->getEndParams(range, &periodic);

  const int curve = asked->tag();
  double u = 0.0;
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPAPC(&curve, p.data(), &u, &ifail); });
  if (ifail != KERR_ok) return 0;
  if (periodic) {
    const double period = range[1] - range[0];
    if (range[1] - u < kSeamTolerance) u -= period;
    if (base) {
      // Parameters along a trimmed piece run on from its own start, across
      // the base's seam if the piece crosses it.
      double own[2] = {u, u};
      getEndParams(own, nullptr);
      if (period > 0.0) {
        while (u < own[0] - kTrimStartTolerance) u += period;
        while (u >= own[0] + period - kTrimStartTolerance) u -= period;
      }
    }
  }
  *t = u;
  return 1;
}

void gcCurve_w::getEndPts(mgPoint_c* start, mgPoint_c* end) const {
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  if (start) getParamPnt(range[0], start, nullptr, nullptr, nullptr);
  if (end) getParamPnt(range[1], end, nullptr, nullptr, nullptr);
}

int gcCurve_w::dirAtEndPt(const mgPoint_c& end, mgUnitVector_c* tangent,
                          mgUnitVector_c* second) const {
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  mgPoint_c p0, p1;
  if (!getParamPnt(range[0], &p0, nullptr, nullptr, nullptr) ||
      !getParamPnt(range[1], &p1, nullptr, nullptr, nullptr))
    return 0;
  double t;
  if (end == p0)
    t = range[0];
  else if (end == p1)
    t = range[1];
  else
    return 0;

  mgVector_c d1, d2;
  if (!getParamPnt(t, nullptr, &d1, second ? &d2 : nullptr, nullptr)) return 0;
  if (tangent) *tangent = mgUnitVector_c(d1);
  if (!second) return 1;
  if (d2.length() > kNoCurvature) {
    *second = mgUnitVector_c(d2);
    return 1;
  }
  // No curvature to give a direction: d1 x the coordinate axis it leans on
  // least, a unit normal of the tangent that is well conditioned.
  *second = d1.anyUnitNormal(0);
  return 0;
}

double gcCurve_w::curvature(double t) const {
  mgVector_c d1, d2;
  if (!getParamPnt(t, nullptr, &d1, &d2, nullptr)) return 0.0;
  const double speed = d1.length();
  // The formula has no value where the curve stops; a point of no motion
  // bends nowhere, so 0.
  if (speed < mg::nullLength) return 0.0;
  return (d1 * d2).length() / (speed * speed * speed);
}
