// Polylines, lengths, points at length and nearest points of curves,
// through the real kernel, against closed forms and numeric integration.
#include "geom_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "geometry/gcBcurve_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcSpline_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/suDynamicArray.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

// Measures curves through polylines, lengths, points at a given length and nearest points, and
// compares them with exact formulas or with an integral worked out here. Lines and circles are
// held to tight tolerances because their lengths need no polyline, and counted kernel calls
// confirm it. Ellipse results from getLength and getPointAtLength are allowed the error of a
// polyline. Polylines returned through a pointer belong to the caller, who frees them with
// delete[], while the version that takes an array adds to its end.
gcCircle_w* circle(double r, const mgPoint_c& centre = mgPoint_c(0, 0, 0)) {
  return gcCircle_w::make(centre, mgUnitVector_c::zAxis, r, nullptr);
}

// Its radii 3 and 1 are written again into ellipseArc, so the two must be changed together.
gcEllipse_w* ellipse() {
  return gcEllipse_w::make(mgPoint_c(0, 0, 0), 3.0, 1.0, mgUnitVector_c::xAxis,
                           mgUnitVector_c::yAxis);
}

mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// Arc length of the ellipse 3 cos t, sin t over [a, b] by Simpson's rule.
double ellipseArc(double a, double b) {
  // Simpson's rule needs an even number of steps.
  const int n = 20000;
  // The speed is the length of the derivative (-3 sin t, cos t).
  auto speed = [](double t) { return std::hypot(3.0 * std::sin(t), std::cos(t)); };
  const double h = (b - a) / n;
  double sum = speed(a) + speed(b);
  // Inner points weigh 4 when odd and 2 when even; the two ends, already in sum, weigh 1.
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * speed(a + i * h);
  return sum * h / 3.0;
}

}  // namespace

TEST_F(GeomTest, Tesselate_CircleArc_StaysWithinChordWithExactEndsAfterEarlierPoints) {
  gcCircle_w* c = circle(2.0, mgPoint_c(1, 1, 0));
  suDynamicArray<mgPoint_c> pts;
  pts.add(mgPoint_c(9, 9, 9));
  // A chord of -1 selects the default tolerance. The result counts only the points added by this
  // call, so the array then holds n + 1 with the earlier one.
  const int n = c->tesselate(0.5, 2.5, &pts, -1.0);
  ASSERT_GT(n, 10);
  ASSERT_EQ(pts.count(), n + 1);
  EXPECT_NEAR3(pts[0], mgPoint_c(9, 9, 9), 0.0);
  EXPECT_NEAR3(pts[1], at(c, 0.5), 1e-12);
  EXPECT_NEAR3(pts[n], at(c, 2.5), 1e-12);
  for (int i = 1; i < n; ++i) {
    const mgPoint_c mid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
    // The radius less the distance from the centre to the middle of a chord is the gap between
    // chord and arc, held to 1e-4 with a little room for rounding. With radius 2 that allows steps
    // of about 0.02, so the 2 radians need about 100 chords.
    EXPECT_LE(2.0 - (mid - mgPoint_c(1, 1, 0)).length(), 1.0001e-4) << "chord " << i;
  }
  // Chord 0 is passed on and still finishes, finer than the default.
  suDynamicArray<mgPoint_c> fine;
  EXPECT_GT(c->tesselate(0.5, 2.5, &fine, 0.0), n);
  c->destroy();
}

TEST_F(GeomTest, Tesselate_WholeCurve_IsANewArrayFromStartToEnd) {
  gcCircle_w* c = circle(1.0);
  gcEllipse_w* e = ellipse();
  double range[2] = {0.3, 2.0};
  gcCircle_w* arc = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c::zAxis, 1.0, range);
  for (const gcCurve_w* curve : {static_cast<const gcCurve_w*>(c), static_cast<const gcCurve_w*>(e),
                                 static_cast<const gcCurve_w*>(arc)}) {
    mgPoint_c* pts = nullptr;
    const int n = curve->tesselate(&pts);
    ASSERT_GT(n, 2);
    ASSERT_NE(pts, nullptr);
    mgPoint_c s, f;
    curve->getEndPts(&s, &f);
    EXPECT_NEAR3(pts[0], s, 1e-12);
    EXPECT_NEAR3(pts[n - 1], f, 1e-12);
    delete[] pts;
  }
  // The address of range serves only as a recognisable pointer value; it is compared afterwards
  // and not read through, to show that a null curve leaves the output alone.
  mgPoint_c* untouched = reinterpret_cast<mgPoint_c*>(&range);
  EXPECT_EQ(none<gcCurve_w>()->tesselate(&untouched), 0);
  EXPECT_EQ(untouched, reinterpret_cast<mgPoint_c*>(&range));
  suDynamicArray<mgPoint_c> pts;
  EXPECT_EQ(none<gcCurve_w>()->tesselate(0.0, 1.0, &pts, -1.0), 0);
  EXPECT_EQ(pts.count(), 0);
  c->destroy();
  e->destroy();
  arc->destroy();
}

TEST_F(GeomTest, GetLength_MatchesClosedFormsAndIntegration) {
  gcLine_w* line = gcLine_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c(1, 1, 0));
  gcCircle_w* c = circle(2.0);
  gcEllipse_w* e = ellipse();
  gcTrimmedCurve_w* trimmedLine = gcTrimmedCurve_w::make(line, 0.0, 4.0);
  gcTrimmedCurve_w* arc = gcTrimmedCurve_w::make(c, 1.0, 2.5);
  double lineIv[2] = {2.0, 5.0}, halfIv[2] = {0.0, kPi}, subIv[2] = {1.0, 2.0};
  double elIv[2] = {0.3, 1.7}, arcIv[2] = {1.5, 2.0}, point[2] = {1.0, 1.0};
  struct Case {
    std::string name;
    const gcCurve_w* curve;
    // A null interval asks for the length of the whole curve.
    double* interval;
    double want, tol;
  } cases[] = {
      {"line over (2, 5)", line, lineIv, 3.0, 1e-12},
      {"circle over (0, pi)", c, halfIv, 2 * kPi, 1e-12},
      {"whole circle", c, nullptr, 4 * kPi, 1e-12},
      {"trimmed line, whole", trimmedLine, nullptr, 4.0, 1e-12},
      {"trimmed line, part of it", trimmedLine, subIv, 1.0, 1e-12},
      {"trimmed arc, whole", arc, nullptr, 3.0, 1e-12},
      {"trimmed arc, part of it", arc, arcIv, 1.0, 1e-12},
      {"whole ellipse", e, nullptr, ellipseArc(0.0, 2 * kPi), 1e-3},
      {"ellipse arc", e, elIv, ellipseArc(0.3, 1.7), 1e-3},
      {"ellipse, empty interval", e, point, 0.0, 0.0},
  };
  for (const Case& k : cases) EXPECT_NEAR(k.curve->getLength(k.interval), k.want, k.tol) << k.name;
  EXPECT_EQ(none<gcCurve_w>()->getLength(nullptr), 0.0);
  // An interval without finite ends measures 0 on every kind, never NaN.
  const double nan = std::nan(""), inf = HUGE_VAL;
  for (const gcCurve_w* k : {static_cast<const gcCurve_w*>(line), static_cast<const gcCurve_w*>(c),
                             static_cast<const gcCurve_w*>(e),
                             static_cast<const gcCurve_w*>(arc)}) {
    for (double bad : {nan, inf, -inf}) {
      double iv1[2] = {bad, 1.0}, iv2[2] = {0.5, bad};
      EXPECT_EQ(k->getLength(iv1), 0.0) << bad;
      EXPECT_EQ(k->getLength(iv2), 0.0) << bad;
    }
  }
  // Lines and circles, also under trimmed curves, need no polyline.
  NOXK_reset_call_counts();
  for (const gcCurve_w* exact : {static_cast<const gcCurve_w*>(line),
                                 static_cast<const gcCurve_w*>(c),
                                 static_cast<const gcCurve_w*>(trimmedLine),
                                 static_cast<const gcCurve_w*>(arc)}) {
    exact->getLength(nullptr);
    exact->getPointAtLength(1, nullptr, 0.3, nullptr, nullptr);
  }
  EXPECT_EQ(NOXK_call_count("OUCOCU"), 0);
  // The ellipse is the counterpart: it must raise the same counter, and by one call only, or the
  // zero above would prove little.
  e->getLength(nullptr);
  EXPECT_EQ(NOXK_call_count("OUCOCU"), 1);
  for (gcCurve_w* curve : {static_cast<gcCurve_w*>(trimmedLine), static_cast<gcCurve_w*>(arc),
                           static_cast<gcCurve_w*>(line), static_cast<gcCurve_w*>(c),
                           static_cast<gcCurve_w*>(e)})
    curve->destroy();
}

// With fromStart 0 the fraction is walked back from the end of the interval. On the line over (2,
// 6) a quarter is 1, giving x = 3 from the start and x = 5 from the end.
TEST_F(GeomTest, GetPointAtLength_OnCirclesAndLines_IsExact) {
  gcCircle_w* c = circle(2.0);
  gcLine_w* line = gcLine_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c::xAxis);
  gcTrimmedCurve_w* arc = gcTrimmedCurve_w::make(c, 1.0, 3.0);
  double iv[2] = {1.0, 2.0}, lineIv[2] = {2.0, 6.0};
  struct Case {
    std::string name;
    const gcCurve_w* curve;
    int fromStart;
    double* interval;
    double fraction;
    mgPoint_c want;
  } cases[] = {
      {"half of a circle from its start", c, 1, nullptr, 0.5, at(c, kPi)},
      {"a quarter from its end", c, 0, nullptr, 0.25, at(c, 1.5 * kPi)},
      {"circle over (1, 2)", c, 1, iv, 0.5, at(c, 1.5)},
      {"trimmed arc, a quarter", arc, 1, nullptr, 0.25, at(c, 1.5)},
      {"line from its start", line, 1, lineIv, 0.25, mgPoint_c(3, 0, 0)},
      {"line from its end", line, 0, lineIv, 0.25, mgPoint_c(5, 0, 0)},
  };
  for (const Case& k : cases) {
    mgUnitVector_c dir1, dir2;
    const mgPoint_c p = k.curve->getPointAtLength(k.fromStart, k.interval, k.fraction, &dir1, &dir2);
    EXPECT_NEAR3(p, k.want, 1e-12) << k.name;
    double t = 0.0;
    // The point is turned back into a parameter to fetch the curve's own tangent there. The first
    // direction must match it even when the length was measured from the end, so it is not
    // reversed.
    ASSERT_EQ(k.curve->getPtParam(p, &t), 1) << k.name;
    mgUnitVector_c tangent;
    k.curve->getParamPnt(t, nullptr, nullptr, nullptr, &tangent);
    EXPECT_NEAR3(dir1, tangent, 1e-9) << k.name;
  }
  arc->destroy();
  c->destroy();
  line->destroy();
}

// The point is found by length, turned into a parameter t, and the length from the interval's
// start to t is measured again. Walking 0.1 from the end must leave 0.9 of the total before the
// point.
TEST_F(GeomTest, GetPointAtLength_OnEllipse_RoundTripsThroughLength) {
  gcEllipse_w* e = ellipse();
  double iv[2] = {0.2, 2.9};
  const double total = e->getLength(iv);
  for (double fraction : {0.0, 0.1, 0.5, 0.77, 1.0}) {
    for (int fromStart : {1, 0}) {
      mgUnitVector_c dir1, dir2;
      const mgPoint_c p = e->getPointAtLength(fromStart, iv, fraction, &dir1, &dir2);
      double t = 0.0;
      ASSERT_EQ(e->getPtParam(p, &t), 1);
      mgPoint_c onCurve;
      mgUnitVector_c tangent;
      e->getParamPnt(t, &onCurve, nullptr, nullptr, &tangent);
      // The allowance is a little wider than the default chord tolerance of 1e-4, since the point
      // may lie on a chord and not on the ellipse.
      EXPECT_NEAR3(p, onCurve, 1.5e-4) << fraction;  // a polyline point
      double part[2] = {iv[0], t};
      const double walked = fromStart ? fraction * total : total - fraction * total;
      EXPECT_NEAR(e->getLength(part), walked, 2e-3) << fraction << " from start " << fromStart;
      EXPECT_NEAR3(dir1, tangent, 1e-9);
    }
  }
  // The fractions 0 and 1 give the interval's ends.
  EXPECT_NEAR3(e->getPointAtLength(1, iv, 0.0, nullptr, nullptr), at(e, 0.2), 1e-12);
  EXPECT_NEAR3(e->getPointAtLength(1, iv, 1.0, nullptr, nullptr), at(e, 2.9), 1e-12);
  e->destroy();
}

TEST_F(GeomTest, GetNearestPt_GivesFootParameterAndDistance) {
  gcCircle_w* c = circle(2.0);
  double t = -1.0, d = -1.0;
  mgPoint_c foot;
  // From (0, 5, 0) the foot on a circle of radius 2 is (0, 2, 0), a quarter turn round and 3 away.
  ASSERT_EQ(c->getNearestPt(mgPoint_c(0, 5, 0), &t, &foot, &d), 1);
  EXPECT_NEAR(t, kPi / 2, 1e-12);
  EXPECT_NEAR3(foot, mgPoint_c(0, 2, 0), 1e-12);
  EXPECT_NEAR(d, 3.0, 1e-12);
  EXPECT_EQ(c->getNearestPt(mgPoint_c(1, 0, 0), &t, nullptr, nullptr), 1);
  EXPECT_NEAR(t, 0.0, 1e-12);
  const int live = liveEntities();
  NOXK_reset_call_counts();
  EXPECT_EQ(none<gcCurve_w>()->getNearestPt(mgPoint_c(0, 0, 0), &t, &foot, &d), 0);
  // The null curve must be caught before any kernel call, not by a kernel error.
  EXPECT_EQ(NOXK_total_call_count(), 0);
  // All points of the circle are equally near to a point on the axis. Unlike getPtParam, which
  // fails there, this call still succeeds with one of them.
  EXPECT_EQ(c->getNearestPt(mgPoint_c(0, 0, 1), &t, nullptr, nullptr), 1);
  EXPECT_EQ(liveEntities(), live);  // the answer lists are gone
  c->destroy();
}

// The result -2 marks failure, so it cannot be mistaken for a length of 0; an empty interval and a
// null curve both give it. The live count is read with both curves in place, so whatever is built
// for measuring must be gone again.
TEST_F(GeomTest, GetLengthByParams_MeasuresTheIntervalAsAnEdgeAndLeavesNothing) {
  gcLine_w* line = gcLine_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c(1, 1, 0));
  gcEllipse_w* e = ellipse();
  const int before = liveEntities();
  EXPECT_NEAR(line->getLengthByParams(2.0, 5.0), 3.0, 1e-9);
  // Held to 1e-6, a thousand times tighter than the polyline length of the same arc in getLength.
  EXPECT_NEAR(e->getLengthByParams(0.3, 1.7), ellipseArc(0.3, 1.7), 1e-6);
  EXPECT_EQ(e->getLengthByParams(1.0, 1.0), -2.0);  // no piece to measure
  EXPECT_EQ(none<gcCurve_w>()->getLengthByParams(0.0, 1.0), -2.0);
  EXPECT_EQ(liveEntities(), before);
  EXPECT_TRUE(alive(line));
  EXPECT_TRUE(alive(e));
}

TEST_F(GeomTest, SplinePolylines_BetweenPointsAndByParamsAcrossTheSeam) {
  std::vector<mgPoint_c> pts = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
  // The last argument closes the spline, so it returns from the fourth point to the first without
  // that point being repeated.
  gcSpline_w* closed = gcSpline_w::make(4, pts.data(), nullptr, nullptr, 1);
  ASSERT_NE(closed, nullptr);
  double range[2] = {0, 0};
  closed->getEndParams(range, nullptr);
  mgPoint_c* whole = nullptr;
  const int n = closed->tesselate(&whole, nullptr, nullptr, nullptr);
  ASSERT_GT(n, 3);
  // Every point on the spline.
  for (int i = 0; i < n; ++i) {
    double d = 1.0;
    ASSERT_EQ(closed->getNearestPt(whole[i], nullptr, nullptr, &d), 1);
    EXPECT_LT(d, 1e-9);
  }
  delete[] whole;
  // From three quarters of the way round, across the seam, to a quarter.
  const double span = range[1] - range[0];
  // The start lies after the end in parameter, which on a closed curve means running forward
  // through the seam.
  const double t0 = range[0] + 0.75 * span, t1 = range[0] + 0.25 * span;
  mgPoint_c* across = nullptr;
  const int m = closed->tesselateByParams(&across, t0, t1);
  ASSERT_GT(m, 4);
  EXPECT_NEAR3(across[0], at(closed, t0), 1e-12);
  EXPECT_NEAR3(across[m - 1], at(closed, t1), 1e-12);
  int seam = 0;
  // Counts neighbours that coincide; the two pieces either side of the seam each bring their own
  // copy of the point there.
  for (int i = 0; i + 1 < m; ++i) seam += across[i].distance(across[i + 1]) < 1e-12;
  EXPECT_EQ(seam, 1);  // the seam point twice, once from each side
  delete[] across;
}

// A periodic cubic with one control point far out: refused where it is
// made when beyond the size box; at the box's edge its length and polyline
// come back (or fail with nothing) instead of running without end.
TEST_F(GeomTest, WildBcurveIsRefusedOrMeasuredWithinBounds) {
  // Evenly spaced knots, one more than the eight control points, describe the periodic curve.
  std::vector<double> knots = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  auto curve = [&](double far) {
    std::vector<double> c = {0, 0, 0, 1, 0, 0, 2, 0, 0, 2, 1, 0,
                             2, 2, 0, 1, 2, 0, 0, 2, 0, 0, 1, 0};
    // Index 14 is the z coordinate of the fifth control point, (2, 2, 0), so the curve gets one
    // tall spike out of its plane.
    c[14] = far;
    return gcBcurve_w::make(3, 4, 8, 1, knots.data(), c.data());
  };
  EXPECT_EQ(curve(1e200), nullptr);
  EXPECT_EQ(curve(1e300), nullptr);
  gcBcurve_w* edge = curve(1e6);
  ASSERT_NE(edge, nullptr);
  // Up to two thirds of the far point and back.
  const double length = edge->getLength(nullptr);
  // In a cubic with even knots one control point weighs at most 2/3, so the spike climbs about
  // 0.667e6 and returns, some 1.33e6 in all. A length of 0 is accepted as a failed measurement.
  EXPECT_TRUE(length == 0.0 || length > 1.3e6) << length;
  mgPoint_c* pts = nullptr;
  const int n = edge->tesselate(&pts);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, KCURVE_max_polyline_points);
  // The pointer starts as null, so this is also correct when no polyline was returned.
  delete[] pts;
  edge->destroy();
}
