#include "platform/mgGeomHelpers.h"

#include "platform/mgTolerance.h"

#include <cmath>

mgUnitVector_c mg_Normalise(const mgVector_c& v) { return mgUnitVector_c(v); }

int mg_Normalise(double v[3]) {
  if (!v) return 0;
  mgUnitVector_c u(v);
  if (u.isNull()) return 0;
  u.getData(v);
  return 1;
}

double mg_AngleBetween(const mgVector_c& a, const mgVector_c& b) {
  if (a.isNull() || b.isNull()) return 0.0;
  // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the
  // dot product loses half the digits.
  mgUnitVector_c ua(a), ub(b);
  return std::atan2((ua * ub).length(), ua % ub);
}

double mg_AngleBetween(const mgVector_c& a, const mgVector_c& b, const mgVector_c& ref) {
  double angle = mg_AngleBetween(a, b);
  return ((a * b) % ref) < 0.0 ? -angle : angle;
}

int mg_LineIntLine(const mgPoint_c& pa, const mgVector_c& da, const mgPoint_c& pb, const mgVector_c& db,
                   mgPoint_c& crossing) {
  if (da.isNull() || db.isNull()) return mg_LinesBadInput;
  mgUnitVector_c ua(da), ub(db);
  mgVector_c w0 = pa - pb;
  double sine = (ua * ub).length();
  if (sine <= mg::angularTolerance) {
    // Parallel: one line, or none in common.
    double apart = (w0 - ua * (w0 % ua)).length();
    return apart <= mg::linearTolerance ? mg_LinesCoincide : mg_LinesApart;
  }
  // Closest points pa + sa.ua and pb + sb.ub.
  double b = ua % ub, d = ua % w0, e = ub % w0;
  double denom = 1.0 - b * b;
  double sa = (b * e - d) / denom, sb = (e - b * d) / denom;
  mgPoint_c ca = pa + ua * sa, cb = pb + ub * sb;
  // Lines that pass within the point tolerance meet; further apart they are
  // skew.
  if (ca.distance(cb) > mg::linearTolerance) return mg_LinesApart;
  crossing = ca + (cb - ca) * 0.5;
  return mg_LinesMeet;
}

int mg_Find3PointArcCenter(const mgPoint_c& p1, const mgPoint_c& p2, const mgPoint_c& p3, mgPoint_c& centre,
                           mgUnitVector_c* normal) {
  if (p1.isSame(p2) || p2.isSame(p3) || p1.isSame(p3)) return 0;
  mgVector_c a = p1 - p3, b = p2 - p3;
  mgVector_c axb = a * b;
  double n2 = axb.lengthSquared();
  // Collinear when the sine of the angle at p3 is within the angular
  // tolerance: the circle would be a line or beyond any useful radius.
  if (std::sqrt(n2) <= mg::angularTolerance * a.length() * b.length()) return 0;
  // Circumcentre: p3 + ((|a|^2 b - |b|^2 a) x (a x b)) / (2 |a x b|^2).
  mgVector_c num = (b * a.lengthSquared() - a * b.lengthSquared()) * axb;
  centre = p3 + num / (2.0 * n2);
  if (normal) *normal = mgUnitVector_c((p2 - p1) * (p3 - p2));
  return 1;
}

int mg_PutParamInRange(double* start, double rangeEnd, double* end, double rangeStart) {
  if (!start || !end) return 0;
  double period = rangeEnd - rangeStart;
  if (!(period > 0.0) || !std::isfinite(period) || !std::isfinite(*start) || !std::isfinite(*end)) return 0;
  double k = std::floor((*start - rangeStart) / period);
  double s = *start - k * period, e = *end - k * period;
  // A start a rounding step short of the range end is the seam: the start of
  // the period, not its end.
  const double seam = 1e-12 * period;
  if (rangeEnd - s <= seam) {
    s -= period;
    e -= period;
  }
  if (e < s) e += std::ceil((s - e) / period) * period;
  *start = s;
  *end = e;
  return 1;
}
