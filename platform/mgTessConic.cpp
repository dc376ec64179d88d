#include "platform/mgTessConic.h"

#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kHalfPi = 1.57079632679489661923;

// Beyond this a polyline costs more than any display gains from it: a
// tolerance far below the radius is a caller's slip, not a wish.
constexpr int kMaxSegments = 10000;

// The number of equal angular steps over sweep for which no chord of a
// circle of radius r strays more than tol: the sagitta r(1 - cos(step/2)).
// A step never exceeds a quarter turn, so even a coarse tolerance keeps the
// shape of the curve.
int segmentCount(double sweep, double r, double tol) {
  double step = tol < r ? 2.0 * std::acos(1.0 - tol / r) : kHalfPi;
  if (step > kHalfPi) step = kHalfPi;
  double n = std::ceil(sweep / step - 1e-9);
  if (n < 1.0) n = 1.0;
  return n > kMaxSegments ? kMaxSegments : static_cast<int>(n);
}

// The sweep from the angle of start to that of end, in (0, 2pi]; a full turn
// when the two points coincide.
double sweepBetween(double a0, double a1, const mgPoint_c& start, const mgPoint_c& end) {
  if (start.isSame(end)) return kTwoPi;
  double sweep = a1 - a0;
  while (sweep <= 0.0) sweep += kTwoPi;
  while (sweep > kTwoPi) sweep -= kTwoPi;
  return sweep;
}

// Fills a new array of n + 1 points c + a.cos(t).u + b.sin(t).w, t from t0
// over sweep; the ends are the caller's own points, so that neighbouring
// polylines join exactly.
int emit(const mgPoint_c& c, const mgVector_c& u, const mgVector_c& w, double a, double b, double t0, double sweep,
         int n, const mgPoint_c& start, const mgPoint_c& end, mgPoint_c** points) {
  mgPoint_c* out = new mgPoint_c[static_cast<std::size_t>(n) + 1];
  for (int i = 0; i <= n; ++i) {
    double t = t0 + sweep * i / n;
    out[i] = c + u * (a * std::cos(t)) + w * (b * std::sin(t));
  }
  out[0] = start;
  out[n] = end;
  *points = out;
  return n;
}

}  // namespace

int mg_TessArc(const double arcData[7], const mgPoint_c& start, const mgPoint_c& end, double chordTol,
               mgPoint_c** points) {
  if (!points) return 0;
  *points = nullptr;
  if (!arcData) return 0;
  mgPoint_c c(arcData);
  mgUnitVector_c axis(arcData + 3);
  double r = arcData[6];
  if (axis.isNull() || !(r > 0.0) || !(chordTol > 0.0)) return 0;
  mgVector_c v0 = start - c;
  mgUnitVector_c u(v0 - axis * (v0 % axis));
  if (u.isNull()) return 0;
  mgUnitVector_c w(axis * u);
  mgVector_c v1 = end - c;
  double sweep = sweepBetween(0.0, std::atan2(v1 % w, v1 % u), start, end);
  int n = segmentCount(sweep, r, chordTol);
  return emit(c, u, w, r, r, 0.0, sweep, n, start, end, points);
}

int mg_TessEllipse(const double ellipseData[11], const mgPoint_c& start, const mgPoint_c& end, double chordTol,
                   mgPoint_c** points) {
  if (!points) return 0;
  *points = nullptr;
  if (!ellipseData) return 0;
  mgPoint_c c(ellipseData);
  mgUnitVector_c major(ellipseData + 3);
  mgVector_c minorIn(ellipseData + 6);
  double ra = ellipseData[9], rb = ellipseData[10];
  if (major.isNull() || !(ra > 0.0) || !(rb > 0.0) || !(chordTol > 0.0)) return 0;
  // The minor axis made exactly perpendicular to the major one.
  mgUnitVector_c minor(minorIn - major * (minorIn % major));
  if (minor.isNull()) return 0;
  mgVector_c v0 = start - c, v1 = end - c;
  double t0 = std::atan2((v0 % minor) / rb, (v0 % major) / ra);
  double t1 = std::atan2((v1 % minor) / rb, (v1 % major) / ra);
  double sweep = sweepBetween(t0, t1, start, end);
  // The ellipse is the image of the unit circle under a stretch by at most
  // the major radius, so the circle's step for that radius bounds its chords.
  int n = segmentCount(sweep, ra > rb ? ra : rb, chordTol);
  return emit(c, major, minor, ra, rb, t0, sweep, n, start, end, points);
}
