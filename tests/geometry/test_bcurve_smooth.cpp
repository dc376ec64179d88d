// Smoothing C0 joints, periodic curves from closed ones, refining long spans
// and refitting repeated knots, on real kernel B-curves.
#include "geom_test_support.h"

#include "geometry/gcBcurveSmooth.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcLine_w.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

struct Data {
  int dim, order, count, periodic;
  std::vector<double> knots, coords;
};

gcCurve_w* make(Data d) {
  return gcBcurve_w::make(d.dim, d.order, d.count, d.periodic, d.knots.data(), d.coords.data());
}

mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// Largest distance from samples of a over [t0, t1] to the curve b.
double offBy(const gcCurve_w* a, const gcCurve_w* b, double t0, double t1) {
  double worst = 0.0;
  for (int i = 0; i <= 100; ++i) {
    double dist = 0.0;
    EXPECT_EQ(b->getNearestPt(at(a, t0 + (t1 - t0) * i / 100), nullptr, nullptr, &dist), 1);
    worst = std::max(worst, dist);
  }
  return worst;
}

std::vector<double> knotsOf(gcCurve_w* c) {
  gcBcurveRecord_c r;
  EXPECT_TRUE(gc_readBcurve(c, &r, false));
  return r.knots;
}

int multiplicityAt(gcCurve_w* c, double u) {
  int m = 0;
  for (double t : knotsOf(c)) m += std::fabs(t - u) < 1e-9 ? 1 : 0;
  return m;
}

// A line from (0,0,0) to (1,0,0), then a bend up to (2,1,0): a corner at
// the C0 joint u = 0.5.
const Data kCorner{3, 4, 7, 0, {0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1},
                   {0, 0, 0, 1.0 / 3, 0, 0, 2.0 / 3, 0, 0, 1, 0, 0, 1, 0.5, 0, 1.5, 1, 0, 2, 1, 0}};

// One cubic span split three times at 0.5: a C0 knot on a smooth curve.
gcCurve_w* smoothWithJoint() {
  gcCurve_w* c = make({3, 4, 4, 0, {0, 0, 0, 0, 1, 1, 1, 1},
                       {0, 0, 0, 1, 2, 0, 2, -1, 1, 3, 0.5, 0}});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gc_insertBcurveKnot(c, 0.5, nullptr), 1);
  return c;
}

// A closed clamped cubic of 7 control points on [start, start + 1].
gcCurve_w* closedCubic(double start, bool parallelEnds) {
  std::vector<double> k{0, 0, 0, 0, .25, .5, .75, 1, 1, 1, 1};
  for (double& t : k) t += start;
  std::vector<double> p{0, 0, 0, 1, 0, 0, 2, 1, 0, 1, 2, 0, 0, 2, 0, -1, 1, 0, 0, 0, 0};
  if (!parallelEnds) p[16] = 0.5;  // the last leg no longer runs along the first
  else {
    p[15] = -1, p[16] = 0;  // the last leg along +x, like the first
  }
  return make({3, 4, 7, 0, k, p});
}

}  // namespace

TEST_F(GeomTest, ClosedClampedCubicBecomesPeriodicWithTheSameShapeAndAC0Seam) {
  gcCurve_w* closed = closedCubic(0.0, true);
  ASSERT_NE(closed, nullptr);
  gcCurve_w* periodic = gc_makeClosedBcurvePeriodic(closed, 1);
  ASSERT_NE(periodic, closed);
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(periodic, &r, false));
  EXPECT_EQ(r.periodic, 1);
  EXPECT_EQ(r.count, 6);
  ASSERT_EQ(r.knots.size(), 7u);
  EXPECT_DOUBLE_EQ(r.knots[4], 1.0);
  EXPECT_DOUBLE_EQ(r.knots[6], 1.0);
  for (int i = 0; i <= 20; ++i) EXPECT_NEAR3(at(periodic, i / 20.0), at(closed, i / 20.0), 1e-9);
  EXPECT_TRUE(alive(closed));
  // Made periodic once, it stays the same curve.
  EXPECT_EQ(gc_makeClosedBcurvePeriodic(periodic, 1), periodic);
}

TEST_F(GeomTest, CurvesThatCannotBeMadePeriodicComeBackUnchanged) {
  gcCurve_w* kinked = closedCubic(0.0, false);
  gcCurve_w* open = make(kCorner);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0));
  int before = liveEntities();
  EXPECT_EQ(gc_makeClosedBcurvePeriodic(kinked, 1), kinked);  // end legs not parallel
  EXPECT_EQ(gc_makeClosedBcurvePeriodic(open, 0), open);
  EXPECT_EQ(gc_makeClosedBcurvePeriodic(line, 0), line);
  EXPECT_EQ(gc_makeClosedBcurvePeriodic(none<gcCurve_w>(), 0), nullptr);
  EXPECT_EQ(liveEntities(), before);
  // Without the leg test the kinked closed curve is taken.
  gcCurve_w* p = gc_makeClosedBcurvePeriodic(kinked, 0);
  EXPECT_NE(p, kinked);
  EXPECT_LT(offBy(kinked, p, 0, 1), 1e-9);
}

TEST_F(GeomTest, SmoothingAJointOnASmoothCurveRemovesOneKnotCopyAndKeepsTheShape) {
  for (int count : {1, 4}) {
    SCOPED_TRACE(count);
    gcCurve_w* c = smoothWithJoint();
    gcCurve_w* reference = c->copy();
    gcCurve_w* s = gc_smoothBcurveC0Knots(c, 1, count, 0.05, 1);
    ASSERT_NE(s, c);
    EXPECT_EQ(multiplicityAt(s, 0.5), 2);
    EXPECT_LT(at(s, 0.5).distance(at(reference, 0.5)), 1e-6);
    EXPECT_LT(offBy(reference, s, 0, 1), 1e-6);
    // The input gained the inserted knots but kept its shape.
    EXPECT_TRUE(alive(c));
    EXPECT_LT(offBy(reference, c, 0, 1), 1e-9);
  }
}

TEST_F(GeomTest, CornerIsKeptWithTheTangentTestAndSmoothedWithoutIt) {
  gcCurve_w* c = make(kCorner);
  ASSERT_NE(c, nullptr);
  int before = liveEntities();
  EXPECT_EQ(gc_smoothBcurveC0Knots(c, 1, 1, 0.05, 1), c);
  EXPECT_EQ(liveEntities(), before);
  EXPECT_EQ(knotsOf(c).size(), 11u);

  gcCurve_w* s = gc_smoothBcurveC0Knot(c, 0.5, 1e-6, 0, 1, 0.05, 1);
  ASSERT_NE(s, c);
  EXPECT_EQ(multiplicityAt(s, 0.5), 2);
  // First pass: one knot each side at a twentieth of the neighbouring spans.
  EXPECT_EQ(multiplicityAt(c, 0.475), 1);
  EXPECT_EQ(multiplicityAt(c, 0.525), 1);
  // The corner is rounded off only within the inserted spans.
  EXPECT_LT(at(s, 0.5).distance(mgPoint_c(1, 0, 0)), 0.02);
  EXPECT_NEAR3(at(s, 0.3), at(c, 0.3), 1e-9);
  EXPECT_NEAR3(at(s, 0.8), at(c, 0.8), 1e-9);
}

TEST_F(GeomTest, SmoothingTheSeamOfAPeriodicCurveWrapsAroundThePeriod) {
  // The seam of a closed curve on [2, 3] lies on a tangent-continuous corner.
  gcCurve_w* closed = closedCubic(2.0, true);
  gcCurve_w* s = gc_smoothBcurveC0Knots(closed, 1, 1, 0.05, 1);
  ASSERT_NE(s, closed);
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(s, &r, false));
  EXPECT_EQ(r.periodic, 1);
  EXPECT_DOUBLE_EQ(r.knots.front(), 2.0);
  EXPECT_DOUBLE_EQ(r.knots.back(), 3.0);
  // The knot after the seam is 2 + 0.05 x the first span, wrapped to the start.
  EXPECT_EQ(multiplicityAt(s, 2.0 + 0.05 * 0.25), 1);
  EXPECT_EQ(multiplicityAt(s, 3.0 - 0.05 * 0.25), 1);
  EXPECT_LT(multiplicityAt(s, 3.0), 3);
  EXPECT_LT(at(s, 2.0).distance(mgPoint_c(0, 0, 0)), 1e-3);
  // Away from the seam the shape is the closed curve's.
  EXPECT_NEAR3(at(s, 2.5), at(closed, 2.5), 1e-9);
}

TEST_F(GeomTest, SmoothingAValueThatIsNoJointLeavesTheCurveAlone) {
  gcCurve_w* c = make(kCorner);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0));
  int before = liveEntities();
  for (double u : {0.3, 0.0, 1.0})  // not a knot; the ends of an open curve
    EXPECT_EQ(gc_smoothBcurveC0Knot(c, u, 1e-6, 0, 1, 0.05, 1), c);
  EXPECT_EQ(gc_smoothBcurveC0Knot(line, 0.5, 1e-6, 0, 1, 0.05, 1), line);
  EXPECT_EQ(gc_smoothBcurveC0Knots(none<gcCurve_w>(), 0, 1, 0.05, 1), nullptr);
  EXPECT_EQ(liveEntities(), before);
  EXPECT_EQ(knotsOf(c).size(), 11u);
}

TEST_F(GeomTest, PiecesCountInteriorC0Joints) {
  struct Case {
    const char* name;
    Data data;
    int pieces;
  } cases[] = {
      {"clamped cubic", {3, 4, 4, 0, {0, 0, 0, 0, 1, 1, 1, 1}, std::vector<double>(12, 0.0)}, 1},
      {"cubic, two joints",
       {3, 4, 10, 0, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, std::vector<double>(30, 0.0)},
       3},
      {"quadratic, one joint",
       {3, 3, 5, 0, {0, 0, 0, 1, 1, 2, 2, 2}, std::vector<double>(15, 0.0)},
       2},
      {"clamped quadratic", {3, 3, 3, 0, {0, 0, 0, 1, 1, 1}, std::vector<double>(9, 0.0)}, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.data.coords.size(); i += 3) c.data.coords[i] = double(i);
    gcCurve_w* curve = make(c.data);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(gc_countBcurvePieces(curve), c.pieces);
  }
  EXPECT_EQ(gc_countBcurvePieces(none<gcCurve_w>()), 0);
}

TEST_F(GeomTest, OnlySpansMuchLongerThanTheMeanAreRefined) {
  // A polyline with knot points 0, 1, 2, 3, 13 on x: chords 1, 1, 1, 10.
  gcCurve_w* c = make({3, 2, 5, 0, {0, 0, 1, 2, 3, 4, 4},
                       {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 13, 0, 0}});
  ASSERT_NE(c, nullptr);
  gcCurve_w* reference = c->copy();
  gc_refineLongBcurveSpans(c);
  std::vector<double> k = knotsOf(c);
  ASSERT_EQ(k.size(), 9u);
  EXPECT_NEAR(k[5], 3.0 + 1.0 / 3, 1e-12);
  EXPECT_NEAR(k[6], 3.0 + 2.0 / 3, 1e-12);
  EXPECT_LT(offBy(reference, c, 0, 4), 1e-12);
  // Even chords: nothing to refine.
  gcCurve_w* even = make({3, 2, 3, 0, {0, 0, 1, 2, 2}, {0, 0, 0, 1, 0, 0, 2, 0, 0}});
  gc_refineLongBcurveSpans(even);
  EXPECT_EQ(knotsOf(even).size(), 5u);
  gc_refineLongBcurveSpans(none<gcCurve_w>());
}

TEST_F(GeomTest, RefitGivesACurveThroughTheKnotPointsWithoutRepeatedKnots) {
  gcCurve_w* c = make(kCorner);
  gcCurve_w* reference = c->copy();
  gcCurve_w* r = gc_refitBcurveWithoutMultipleKnots(c);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r, c);
  double* d = nullptr;
  int* m = nullptr;
  int n = gc_getBcurveDistinctKnots(r, &d, &m, nullptr);
  for (int i = 1; i + 1 < n; ++i) EXPECT_EQ(m[i], 1) << d[i];
  delete[] d;
  delete[] m;
  for (double u : {0.0, 0.125, 0.25, 0.5, 0.75, 1.0}) {
    double t = 0.0, dist = 1.0;
    ASSERT_EQ(r->getNearestPt(at(reference, u), &t, nullptr, &dist), 1);
    EXPECT_LT(dist, 1e-9) << u;
  }
  // Without repeated interior knots the curve itself comes back.
  gcCurve_w* plain = make({3, 4, 5, 0, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                           {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0}});
  EXPECT_EQ(gc_refitBcurveWithoutMultipleKnots(plain), plain);
}
