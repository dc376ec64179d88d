// Line crossings, circles through three points, angles, periodic ranges,
// vector tests and conic polylines.
#include "platform/mgGeomHelpers.h"
#include "platform/mgLine_c.h"
#include "platform/mgPlane_c.h"
#include "platform/mgTessConic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Checks free geometry functions and the vector, line and plane classes against answers that can
// be worked by hand, then the polylines made for arcs and ellipses. The tests share only the
// constant below and can run in any order. Results come back through references or pointers, so
// several cases preload the output with a marker to show whether a failed call wrote to it. The
// conic tests also take over the point arrays that the tessellators allocate and free them with
// delete[].
const double kPi = 3.14159265358979323846;

TEST(LineIntLine, OnlyLinesMeetingInOnePointAnswerTwo) {
  struct Case {
    mgPoint_c pa;
    mgVector_c da;
    mgPoint_c pb;
    mgVector_c db;
    int result;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 3, 0}, mg_LinesMeet},
      {{0, 0, 0}, {1, 1, 0}, {5, 0, 0}, {-1, 1, 0}, mg_LinesMeet},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, mg_LinesApart},     // parallel
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, mg_LinesApart},     // skew
      {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {-2, 0, 0}, mg_LinesCoincide}, // one line
      {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, mg_LinesBadInput},
  };
  // Only a real crossing may write the output, so the marker has to survive parallel, skew,
  // coincident and null-direction input.
  for (const Case& c : cases) {
    mgPoint_c crossing(-99, -99, -99);
    EXPECT_EQ(mg_LineIntLine(c.pa, c.da, c.pb, c.db, crossing), c.result);
    if (c.result != mg_LinesMeet) {
      EXPECT_TRUE(crossing == mgPoint_c(-99, -99, -99));
    }
  }
  mgPoint_c x;
  ASSERT_EQ(mg_LineIntLine(mgPoint_c(0, 0, 0), mgVector_c(1, 1, 0), mgPoint_c(5, 0, 0), mgVector_c(-1, 1, 0), x),
            mg_LinesMeet);
  // The points (t, t) and (5 - u, u) agree at t = u = 2.5.
  EXPECT_TRUE(x.isSame(mgPoint_c(2.5, 2.5, 0), 1e-12));
  // Skew by less than the point tolerance still meets.
  ASSERT_EQ(mg_LineIntLine(mgPoint_c(0, 0, 0), mgVector_c(1, 0, 0), mgPoint_c(3, -1, 1e-8), mgVector_c(0, 1, 0), x),
            mg_LinesMeet);
  // The lines pass 1e-8 apart in z, so the looser 1e-7 accepts a point on either line or between
  // them.
  EXPECT_TRUE(x.isSame(mgPoint_c(3, 0, 0), 1e-7));
}

TEST(Find3PointArcCenter, CentreAndNormalOfCircle_CollinearFails) {
  mgPoint_c c(-1, -1, -1);
  mgUnitVector_c n;
  const mgPoint_c o(1, 2, 3);
  const double r = 2.5;
  // With r = 2.5 the third offset is (-1.5, -2, 0), again of length 2.5. The three points run
  // counter-clockwise seen from +z, which fixes the expected normal; passing them in reverse turns
  // it to -z.
  mgPoint_c p1 = o + mgVector_c(r, 0, 0), p2 = o + mgVector_c(0, r, 0), p3 = o + mgVector_c(-r * 0.6, -r * 0.8, 0);
  ASSERT_EQ(mg_Find3PointArcCenter(p1, p2, p3, c, &n), 1);
  EXPECT_TRUE(c.isSame(o, 1e-12));
  EXPECT_TRUE(n.isSame(mgUnitVector_c::zAxis, 1e-12));
  ASSERT_EQ(mg_Find3PointArcCenter(p3, p2, p1, c, &n), 1);
  EXPECT_TRUE(n.isSame(-mgUnitVector_c::zAxis, 1e-12));

  mgPoint_c untouched(7, 7, 7);
  EXPECT_EQ(mg_Find3PointArcCenter(mgPoint_c(0, 0, 0), mgPoint_c(1, 1, 1), mgPoint_c(3, 3, 3), untouched), 0);
  // Two equal points leave infinitely many circles, so this fails just as collinear points do.
  EXPECT_EQ(mg_Find3PointArcCenter(mgPoint_c(0, 0, 0), mgPoint_c(0, 0, 0), mgPoint_c(3, 1, 0), untouched), 0);
  EXPECT_TRUE(untouched == mgPoint_c(7, 7, 7));
}

TEST(AngleBetween, SignFollowsReference_NullGivesZero) {
  EXPECT_NEAR(mg_AngleBetween(mgVector_c(1, 0, 0), mgVector_c(0, 2, 0)), kPi / 2, 1e-15);
  // The cosine of this angle rounds to -1 in a double, so an arccosine would give plain pi and
  // miss the 1e-15 bound.
  EXPECT_NEAR(mg_AngleBetween(mgVector_c(1, 0, 0), mgVector_c(-1, 1e-9, 0)), kPi - 1e-9, 1e-15);
  EXPECT_NEAR(mg_AngleBetween(mgVector_c(1, 0, 0), mgVector_c(0, 1, 0), mgVector_c(0, 0, 1)), kPi / 2, 1e-15);
  // Turning the reference vector round flips the sign: the same quarter turn is now clockwise
  // about it.
  EXPECT_NEAR(mg_AngleBetween(mgVector_c(1, 0, 0), mgVector_c(0, 1, 0), mgVector_c(0, 0, -1)), -kPi / 2, 1e-15);
  EXPECT_EQ(mg_AngleBetween(mgVector_c(), mgVector_c(1, 0, 0)), 0.0);
}

TEST(PutParamInRange, RangeShiftedIntoPeriodKeepingLength) {
  const double p = 2 * kPi;
  struct Case {
    double s, e, s2, e2;
  } cases[] = {
      {-kPi / 2, kPi / 2, 3 * kPi / 2, 5 * kPi / 2},  // across the seam: end beyond the range end
      {p + 1, p + 2, 1, 2},
      {0, p, 0, p},                                    // the full period stays
      {p, p + 1, 0, 1},                                // the range end is the seam
      {3, 1, 3, 1 + p},                                // reversed: end moved past start
  };
  // Both ends move by the same whole number of periods, so -pi/2..pi/2 becomes 3pi/2..5pi/2 and
  // the end may pass the range end. Only a reversed pair changes its length, as 3..1 becomes 3..1
  // + 2pi.
  for (const Case& c : cases) {
    double s = c.s, e = c.e;
    ASSERT_EQ(mg_PutParamInRange(&s, p, &e), 1);
    EXPECT_NEAR(s, c.s2, 1e-12);
    EXPECT_NEAR(e, c.e2, 1e-12);
  }
  double s = 5, e = 6;
  // An empty range or a missing start is refused, and s keeps its value.
  EXPECT_EQ(mg_PutParamInRange(&s, 0.0, &e), 0);
  EXPECT_EQ(mg_PutParamInRange(nullptr, p, &e), 0);
  EXPECT_EQ(s, 5);
  // A range that does not start at 0.
  s = 0.5, e = 0.75;
  // The second argument is the range's end, not its length: 1 to 3 gives a period of 2, so 0.5
  // moves to 2.5.
  ASSERT_EQ(mg_PutParamInRange(&s, 3.0, &e, 1.0), 1);
  EXPECT_NEAR(s, 2.5, 1e-12);
  EXPECT_NEAR(e, 2.75, 1e-12);
}

TEST(VectorTests, ParallelAndDirectionTests_NullVectorsMatchNothing) {
  mgVector_c x(2, 0, 0);
  // Parallel ignores sense and length and allows a small angle: about 2e-9 passes here, while 1e-4
  // fails below.
  EXPECT_TRUE(x.isParallelTo(mgVector_c(-5, 1e-8, 0)));
  EXPECT_TRUE(x.isSameDirection(mgVector_c(0.1, 0, 0)));
  EXPECT_FALSE(x.isSameDirection(mgVector_c(-0.1, 0, 0)));
  EXPECT_TRUE(x.isOppositeDirection(mgVector_c(-0.1, 0, 0)));
  EXPECT_FALSE(x.isParallelTo(mgVector_c(1, 1e-4, 0)));
  EXPECT_FALSE(x.isParallelTo(mgVector_c()));
  // Even two equal null vectors do not match, since neither has a direction.
  EXPECT_FALSE(mgVector_c().isSameDirection(mgVector_c()));
  EXPECT_TRUE(mgVector_c().unit().isNull());
  for (const mgVector_c& v : {mgVector_c(0, 0, 3), mgVector_c(1, 2, 3), mgVector_c(-4, 0.5, 0.5)}) {
    // The two normals are perpendicular to v and to each other, so together with v they span a
    // full frame.
    mgUnitVector_c n0 = v.anyUnitNormal(0), n1 = v.anyUnitNormal(1);
    EXPECT_NEAR(n0.length(), 1.0, 1e-15);
    EXPECT_NEAR(n0 % v, 0.0, 1e-14);
    EXPECT_NEAR(n1 % v, 0.0, 1e-14);
    EXPECT_NEAR(n1 % n0, 0.0, 1e-14);
  }
  // x wins a tie with y: (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
  EXPECT_TRUE(mgVector_c(0, 0, 1).anyUnitNormal().isSame(mgUnitVector_c::yAxis, 1e-15));
}

TEST(PlaneAndLine, PointsWithinTolerance_AreOn_FeetArePerpendicular) {
  // The normal comes in with length 3 and pointing down. Distances and feet are right only once it
  // has unit length: unscaled, the foot below would miss z = 2.
  mgPlane_c pl(mgPoint_c(0, 0, 2), mgUnitVector_c(0, 0, -3));
  EXPECT_TRUE(pl.isPointOn(mgPoint_c(5, 5, 2 + 5e-7)));
  EXPECT_FALSE(pl.isPointOn(mgPoint_c(5, 5, 2.01)));
  EXPECT_TRUE(pl.isPointOn(mgPoint_c(5, 5, 2.01), 0.1));
  EXPECT_TRUE(pl.pointPerp(mgPoint_c(1, 2, 7)).isSame(mgPoint_c(1, 2, 2), 1e-15));
  // Neither the origin within the plane nor the sense of the normal matters.
  EXPECT_TRUE(pl.isCoincidentWith(mgPlane_c(mgPoint_c(3, 3, 2), mgUnitVector_c::zAxis)));
  EXPECT_FALSE(pl.isCoincidentWith(mgPlane_c(mgPoint_c(3, 3, 2.1), mgUnitVector_c::zAxis)));
  // With a null normal the distance formula would give 0 for every point, so this case must be
  // rejected on its own.
  EXPECT_FALSE(mgPlane_c(mgPoint_c(), mgUnitVector_c(0, 0, 0)).isPointOn(mgPoint_c(1, 1, 1)));

  mgLine_c ln(mgPoint_c(1, 1, 0), mgUnitVector_c(0, 2, 0));
  EXPECT_TRUE(ln.isPointOn(mgPoint_c(1, -7, 0)));
  EXPECT_FALSE(ln.isPointOn(mgPoint_c(1.001, -7, 0)));
  EXPECT_TRUE(ln.pointPerp(mgPoint_c(4, 3, 4)).isSame(mgPoint_c(1, 3, 0), 1e-15));
  // The parameter is 0 at the first point and 1 at the second: (2, 0, 0) . (4, 4, 0) / 32 = 0.25.
  EXPECT_NEAR(mgPoint_c(2, 0, 0).getParamOnLine(mgPoint_c(0, 0, 0), mgPoint_c(4, 4, 0)), 0.25, 1e-15);
}

// Every chord's midpoint lies within the tolerance of the true curve.
TEST(TessConic, ChordsOfArcAndEllipse_StayWithinTolerance) {
  const double tol = 1e-3;
  const double arc[7] = {1, 1, 0, 0, 0, 1, 2.0};
  mgPoint_c* raw = nullptr;
  // The result counts chords, not points: the array holds n + 1 points, and pts[n] is the end.
  int n = mg_TessArc(arc, mgPoint_c(3, 1, 0), mgPoint_c(1, 3, 0), tol, &raw);
  std::unique_ptr<mgPoint_c[]> pts(raw);
  ASSERT_GT(n, 1);
  EXPECT_TRUE(pts[0] == mgPoint_c(3, 1, 0));
  EXPECT_TRUE(pts[n] == mgPoint_c(1, 3, 0));
  for (int i = 0; i < n; ++i) {
    mgPoint_c mid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
    // A chord is farthest from its arc at the midpoint. At radius 2 a gap of 0.001 allows about
    // 0.063 rad per chord, so the quarter turn needs at least 25.
    EXPECT_LE(2.0 - mid.distance(mgPoint_c(1, 1, 0)), tol * 1.0001);
    // Counter-clockwise about +z: y grows through the quarter turn.
    EXPECT_GT(pts[i + 1].y(), pts[i].y());
  }
  // The same end as start is the full circle.
  raw = nullptr;
  int full = mg_TessArc(arc, mgPoint_c(3, 1, 0), mgPoint_c(3, 1, 0), tol, &raw);
  pts.reset(raw);
  // The quarter's count is rounded up to a whole chord, so four quarters may hold up to four
  // chords more than the full circle.
  EXPECT_GE(full, 4 * n - 4);

  const double ell[11] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 4.0, 1.0};
  raw = nullptr;
  int m = mg_TessEllipse(ell, mgPoint_c(4, 0, 0), mgPoint_c(-4, 0, 0), tol, &raw);
  pts.reset(raw);
  ASSERT_GT(m, 1);
  for (int i = 0; i < m; ++i) {
    mgPoint_c mid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
    // Distance of the chord midpoint from the ellipse along its normal, to
    // first order: (1 - f) / |grad f| with f = (x/4)^2 + y^2.
    double f = mid.x() * mid.x() / 16 + mid.y() * mid.y();
    // The gradient is (x/8, 2y), and taking 2 out of its length leaves the root of x^2/256 + y^2.
    double g = 2 * std::sqrt(mid.x() * mid.x() / 256 + mid.y() * mid.y());
    EXPECT_LE((1 - f) / g, tol * 1.01);
    EXPECT_GE(pts[i].y(), -1e-12);  // the upper half, counter-clockwise
  }
}

TEST(TessConic, BadInput_NoPointsNoCrash) {
  const double flat[7] = {0, 0, 0, 0, 0, 0, 1.0};
  const double arc[7] = {0, 0, 0, 0, 0, 1, 1.0};
  // An address that is not null shows that the failing call itself clears the output.
  mgPoint_c* pts = reinterpret_cast<mgPoint_c*>(1);
  EXPECT_EQ(mg_TessArc(flat, mgPoint_c(1, 0, 0), mgPoint_c(0, 1, 0), 1e-3, &pts), 0);
  EXPECT_EQ(pts, nullptr);
  EXPECT_EQ(mg_TessArc(arc, mgPoint_c(1, 0, 0), mgPoint_c(0, 1, 0), 0.0, &pts), 0);
  // A start point at the centre gives no direction from which to measure the arc.
  EXPECT_EQ(mg_TessArc(arc, mgPoint_c(0, 0, 0), mgPoint_c(0, 1, 0), 1e-3, &pts), 0);
  EXPECT_EQ(mg_TessArc(nullptr, mgPoint_c(1, 0, 0), mgPoint_c(0, 1, 0), 1e-3, &pts), 0);
  EXPECT_EQ(mg_TessArc(arc, mgPoint_c(1, 0, 0), mgPoint_c(0, 1, 0), 1e-3, nullptr), 0);
  // The two axis directions are parallel and so span no plane for the ellipse.
  const double parallel[11] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 2.0, 1.0};
  EXPECT_EQ(mg_TessEllipse(parallel, mgPoint_c(2, 0, 0), mgPoint_c(0, 1, 0), 1e-3, &pts), 0);
  // A tolerance far below the radius is capped, not run to exhaustion.
  EXPECT_EQ(mg_TessArc(arc, mgPoint_c(1, 0, 0), mgPoint_c(1, 0, 0), 1e-300, &pts), 10000);
  // The earlier calls made no points, so only the last call's array is there to free.
  delete[] pts;
}

}  // namespace
