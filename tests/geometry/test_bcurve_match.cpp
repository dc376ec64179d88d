// Matching B-curves for lofts and snapping nearly planar ones onto their
// plane.
#include "geom_test_support.h"

#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveToolkit.h"

#include <algorithm>
#include <vector>

using namespace geomtest;

namespace {

gcCurve_w* bcurve(int order, const std::vector<double>& coords, const std::vector<double>& knots,
                  int periodic = 0) {
  gcBcurveRecord_c r;
  r.order = order;
  r.count = static_cast<int>(coords.size()) / 3;
  r.periodic = periodic;
  r.coords = coords;
  r.knots = knots;
  gcCurve_w* c = gc_makeBcurve(r);
  EXPECT_NE(c, nullptr);
  return c;
}

mgPoint_c at(gcCurve_w* c, double t) {
  mgPoint_c p;
  c->getParamPnt(t, &p, nullptr, nullptr, nullptr);
  return p;
}

}  // namespace

TEST_F(GeomTest, MatchedCurvesReplaceTheInputsAndKeepTheirShapes) {
  gcCurve_w* cubic = bcurve(4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0, 4, 0, 1},
                            {0, 0, 0, 0, 0.3, 1, 1, 1, 1});
  gcCurve_w* quad = bcurve(3, {0, 2, 0, 2, 3, 0, 4, 2, 0}, {0, 0, 0, 2, 2, 2});
  std::vector<mgPoint_c> before;
  for (double t : {0.0, 0.4, 1.0}) before.push_back(at(quad, 2 * t));
  gcCurve_w* curves[2] = {cubic, quad};
  ASSERT_EQ(gc_makeMatchedBcurves(2, curves, 0), 1);
  EXPECT_EQ(curves[0], cubic);  // it needed nothing
  EXPECT_NE(curves[1], quad);
  EXPECT_FALSE(alive(quad));
  gcBcurveRecord_c a, b;
  ASSERT_TRUE(gc_readBcurve(curves[0], &a, false));
  ASSERT_TRUE(gc_readBcurve(curves[1], &b, false));
  EXPECT_EQ(a.order, b.order);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.knots, b.knots);
  int k = 0;
  for (double t : {0.0, 0.4, 1.0}) EXPECT_NEAR3(at(curves[1], t), before[k++], 1e-12);
  EXPECT_EQ(gc_makeMatchedBcurves(1, curves, 0), 1);
}

TEST_F(GeomTest, TwoCurvesThatCannotBeMatchedAreNotReportedAsMatched) {
  // A periodic curve and an open one: the kernel refuses, and knot
  // insertion cannot make them alike.
  gcCurve_w* ring = bcurve(4, {1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0}, {0, 0.25, 0.5, 0.75, 1}, 1);
  gcCurve_w* open = bcurve(4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 1});
  gcCurve_w* curves[2] = {ring, open};
  EXPECT_EQ(gc_makeMatchedBcurves(2, curves, 0), 0);
  EXPECT_TRUE(alive(curves[0]));
  EXPECT_TRUE(alive(curves[1]));
  // The open curve took the ring's knots on the way.
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(curves[1], &r, false));
  EXPECT_GT(r.count, 4);
}

TEST_F(GeomTest, NearlyPlanarCurvesSnapOntoTheirPlane) {
  gcCurve_w* c = bcurve(4, {0, 0, 0, 1, 1, 2e-7, 2, 1, 0, 3, 0, 1e-7}, {0, 0, 0, 0, 1, 1, 1, 1});
  gcCurve_w* s = gc_snapBcurveToPlane(c, nullptr);
  ASSERT_NE(s, c);
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(s, &r, true));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.coords[3 * i + 2], 0.0);
  EXPECT_EQ(r.coords[3], 1.0);  // x and y stay
  gcCurve_w* flat = bcurve(4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 1});
  EXPECT_EQ(gc_snapBcurveToPlane(flat, nullptr), flat);
  gcCurve_w* far = bcurve(4, {0, 0, 0, 1, 1, 0.1, 2, 1, 0, 3, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 1});
  EXPECT_EQ(gc_snapBcurveToPlane(far, nullptr), far);
}

TEST_F(GeomTest, ShortKnotSpansAreDroppedAndTheCurveRefittedThroughItsPoints) {
  // Cubic on distinct knots 0, 0.5, 0.55, 1: with fraction 0.1 the span
  // 0.5 .. 0.55 is short (0.05 < 0.1, above 0.001).
  gcCurve_w* c = bcurve(4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0, 4, 0, 1, 5, 1, 1},
                        {0, 0, 0, 0, 0.5, 0.55, 1, 1, 1, 1});
  std::vector<mgPoint_c> kept;
  for (double t : {0.0, 0.5, 1.0}) kept.push_back(at(c, t));
  gcCurve_w* curves[1] = {c};
  gc_dropShortKnotSpans(1, curves, 0.1, 0);
  ASSERT_NE(curves[0], c);
  EXPECT_FALSE(alive(c));
  double* d = nullptr;
  const int m = gc_getBcurveDistinctKnots(curves[0], &d, nullptr, nullptr);
  std::vector<double> knots(d, d + m);
  delete[] d;
  for (double k : knots) EXPECT_GT(std::abs(k - 0.55), 1e-9);
  int i = 0;
  for (double t : {0.0, 0.5, 1.0}) EXPECT_NEAR3(at(curves[0], t), kept[i++], 1e-9);
  // Only a span below 1% of the short length: nothing changes.
  gcCurve_w* tiny = bcurve(4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0, 4, 0, 1},
                           {0, 0, 0, 0, 0.0005, 1, 1, 1, 1});
  gcCurve_w* one[1] = {tiny};
  gc_dropShortKnotSpans(1, one, 0.1, 0);
  EXPECT_EQ(one[0], tiny);
}

namespace {

// The distance from p to the curve's nearest point.
double offCurve(gcCurve_w* c, const mgPoint_c& p) {
  mgPoint_c q;
  double d = -1;
  EXPECT_EQ(c->closestPointOn(p, &q, nullptr, &d, nullptr), 1);
  return p.distance(q);
}

// Every one of n points spread over a's range lies on b.
double worstOff(gcCurve_w* a, gcCurve_w* b, int n = 40) {
  double range[2] = {0, 0};
  a->getEndParams(range, nullptr);
  double worst = 0;
  for (int i = 0; i <= n; ++i)
    worst = std::max(worst, offCurve(b, at(a, range[0] + (range[1] - range[0]) * i / n)));
  return worst;
}

}  // namespace

TEST_F(GeomTest, ReseamedClosedCurveStartsAtTheNearestPointAndKeepsItsPointSet) {
  // A periodic cubic round six uneven poles, and a clamped closed cubic
  // whose first and last poles meet; both in z = 0, so the point 0.3 above
  // the curve point at t lies nearest to that point.
  struct Row {
    const char* what;
    int periodic;
    std::vector<double> coords, knots;
    double t;
  } rows[] = {
      {"periodic", 1,
       {3, 0, 0, 2, 2, 0, -1, 2.5, 0, -3, 0.5, 0, -2, -2, 0, 1, -2.5, 0},
       {0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1},
       0.37},
      // Knots that do not start at 0: the turned vector must run on from
      // its first knot without a jump.
      {"periodic from 2", 1,
       {3, 0, 0, 2, 2, 0, -1, 2.5, 0, -3, 0.5, 0, -2, -2, 0, 1, -2.5, 0},
       {2, 2.25, 2.5, 2.6, 2.75, 2.9, 3},
       2.67},
      {"clamped", 0,
       {3, 0, 0, 3, 2, 0, 0, 3, 0, -3, 1, 0, -2, -3, 0, 2, -2, 0, 3, 0, 0},
       {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1},
       0.61},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    gcCurve_w* c = bcurve(4, row.coords, row.knots, row.periodic);
    ASSERT_NE(c, nullptr);
    const mgPoint_c seam = at(c, row.t);
    const mgPoint_c asked = seam + mgVector_c(0, 0, 0.3);
    gcCurve_w* r = gc_reseamClosedBcurve(c, asked);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r, c);
    mgPoint_c s, e;
    r->getEndPts(&s, &e);
    EXPECT_NEAR3(s, seam, 1e-9);
    EXPECT_NEAR3(e, seam, 1e-9);
    EXPECT_LT(worstOff(r, c), 1e-9);
    EXPECT_LT(worstOff(c, r), 1e-9);
    gcBcurveRecord_c rec;
    ASSERT_TRUE(gc_readBcurve(r, &rec, false));
    EXPECT_EQ(rec.periodic, row.periodic);
    r->destroy();
    c->destroy();
  }
}

TEST_F(GeomTest, ReseamingAnOpenCurveOrOneStartingThereChangesNothing) {
  gcCurve_w* ring = bcurve(4, {1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0}, {0, 0.25, 0.5, 0.75, 1}, 1);
  gcCurve_w* open = bcurve(4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 1});
  mgPoint_c ringStart, ringEnd;
  ring->getEndPts(&ringStart, &ringEnd);
  EXPECT_EQ(gc_reseamClosedBcurve(ring, ringStart + mgVector_c(0, 5e-7, 0)), ring);
  EXPECT_EQ(gc_reseamClosedBcurve(open, at(open, 0.5)), open);
  EXPECT_EQ(gc_reseamClosedBcurve(nullptr, ringStart), nullptr);
  ring->destroy();
  open->destroy();
}
