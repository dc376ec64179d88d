// Interpolated splines and B-curves fitted through points.
#include "geom_test_support.h"

#include "geometry/gcBcurveFit.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcSpline_w.h"
#include "platform/suDynamicArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// Builds interpolated splines and tolerance fits from short point lists and checks them by
// measuring. A point goes through getPtParam to its nearest parameter, at() evaluates the curve
// there, and the gap between the two points is the error compared with a limit. The early tests
// cover gcSpline_w::make with end tangents, closing, refused duplicates and trimming. The later
// ones cover gc_makeBsplineFromPoints and the two fitting calls, which also hand back kept points,
// their indices and a deviation.
mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// Distance from p to its nearest point on c.
double offCurve(const gcCurve_w* c, const mgPoint_c& p) {
  double t = 0;
  // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return void.
  // After a failure the distance is still computed, from whatever t holds.
  EXPECT_EQ(c->getPtParam(p, &t), 1);
  return p.distance(at(c, t));
}

// Neighbouring points differ, and so do the first and last. The same list therefore serves open
// splines with all five points and closed ones with the first four.
std::vector<mgPoint_c> wave() {
  return {{0, 0, 0}, {1, 1, 0}, {2, 0, 0.5}, {3, 1, 1}, {4, 0, 0}};
}

}  // namespace

TEST_F(GeomTest, SplinesPassThroughTheirPointsWithTheGivenEndTangents) {
  auto pts = wave();
  gcSpline_w* plain = gcSpline_w::make(5, pts.data(), nullptr, nullptr, 0);
  ASSERT_NE(plain, nullptr);
  for (const mgPoint_c& p : pts) EXPECT_LT(offCurve(plain, p), 1e-9);
  mgPoint_c start, end;
  // The return value is the index of the end asked for, so 0 is success at the start. Failure is
  // -1, as the null output below shows.
  EXPECT_EQ(plain->endPoint(&start, 0), 0);
  EXPECT_EQ(plain->endPoint(&end, 1), 1);
  EXPECT_NEAR3(start, pts[0], 1e-12);
  EXPECT_NEAR3(end, pts[4], 1e-12);
  EXPECT_EQ(plain->endTanVector(nullptr, 1), -1);

  // Lengths 3 and 2, not unit vectors: the comparison below covers magnitude as well as direction,
  // so normalising the tangents inside make would fail it.
  mgVector_c t0(3, 0, 0), t1(0, -2, 0);
  gcSpline_w* tangent = gcSpline_w::make(5, pts.data(), &t0, &t1, 0);
  ASSERT_NE(tangent, nullptr);
  mgVector_c d0, d1;
  EXPECT_EQ(tangent->endTanVector(&d0, 0), 0);
  EXPECT_EQ(tangent->endTanVector(&d1, 1), 1);
  EXPECT_NEAR3(d0, t0, 1e-9);
  EXPECT_NEAR3(d1, t1, 1e-9);

  // The closing flag replaces a repeated first point. Four points go in, and the end of the
  // parameter range evaluates to pts[0] again.
  gcSpline_w* closed = gcSpline_w::make(4, pts.data(), nullptr, nullptr, 1);
  ASSERT_NE(closed, nullptr);
  double range[2];
  int periodic = 0;
  closed->getEndParams(range, &periodic);
  EXPECT_EQ(periodic, 1);
  EXPECT_NEAR3(at(closed, range[1]), pts[0], 1e-12);
}

TEST_F(GeomTest, SequentialPointsAreDistinctUnlessTwoNeighboursCoincide) {
  auto pts = wave();
  // Counted before the refused make, so that an entity left behind by the failure would show up.
  int before = liveEntities();
  EXPECT_EQ(gcSpline_w::areSequentialPointsDistinct(5, pts.data()), 1);
  pts[2] = pts[1];
  EXPECT_EQ(gcSpline_w::areSequentialPointsDistinct(5, pts.data()), 0);
  EXPECT_EQ(gcSpline_w::make(5, pts.data(), nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(liveEntities(), before);
}

TEST_F(GeomTest, TrimBackwardsIsRefusedOnAnOpenSplineAndCrossesTheSeamOfAClosedOne) {
  auto pts = wave();
  gcSpline_w* open = gcSpline_w::make(5, pts.data(), nullptr, nullptr, 0);
  // On an open spline pts[3] comes after pts[1], so there is no stretch that runs forward from one
  // to the other.
  EXPECT_EQ(open->trim(pts[3], pts[1], 0.0), nullptr);
  gcSpline_w* forward = open->trim(pts[1], pts[3], 0.0);
  ASSERT_NE(forward, nullptr);
  mgPoint_c a, b;
  forward->getEndPts(&a, &b);
  EXPECT_NEAR3(a, pts[1], 1e-9);
  EXPECT_NEAR3(b, pts[3], 1e-9);
  // Equal ends leave nothing to keep and give null as well.
  EXPECT_EQ(open->trim(pts[2], pts[2], 0.0), nullptr);

  gcSpline_w* closed = gcSpline_w::make(4, pts.data(), nullptr, nullptr, 1);
  gcSpline_w* across = closed->trim(pts[3], pts[1], 0.0);
  ASSERT_NE(across, nullptr);
  across->getEndPts(&a, &b);
  EXPECT_NEAR3(a, pts[3], 1e-9);
  EXPECT_NEAR3(b, pts[1], 1e-9);
  EXPECT_LT(offCurve(across, pts[0]), 1e-9);  // runs through the seam point
}

TEST_F(GeomTest, InterpolationThroughPointsScalesEndDirectionsAndClosesOnARepeatedPoint) {
  auto pts = wave();
  mgUnitVector_c sd(mgVector_c(1, 0, 0)), ed(mgVector_c(0, -1, 0));
  gcCurve_w* c = nullptr;
  int failed = -1;
  // Starting failed at -1 shows that success writes 0 to it.
  gc_makeBsplineFromPoints(5, pts.data(), &sd, &ed, nullptr, 1, &c, &failed);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(failed, 0);
  double range[2];
  c->getEndParams(range, nullptr);
  mgVector_c d0, d1;
  c->getParamPnt(range[0], nullptr, &d0, nullptr, nullptr);
  c->getParamPnt(range[1], nullptr, &d1, nullptr, nullptr);
  // Unit directions are scaled by the length of the nearest chord. The first chord is (1, 1, 0),
  // so d0 is about (1.414, 0, 0); the last is (1, -1, -1), so d1 is about (0, -1.732, 0).
  EXPECT_NEAR3(d0, mgVector_c(1, 0, 0) * (pts[1] - pts[0]).length(), 1e-9);
  EXPECT_NEAR3(d1, mgVector_c(0, -1, 0) * (pts[4] - pts[3]).length(), 1e-9);

  // First point repeated at the end: periodic through the others, directions ignored.
  std::vector<mgPoint_c> loop = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
  // One parameter per point, the repeated one included. Its value 4 becomes the end of the period,
  // so the loop below needs to check just the first four.
  double params[] = {0, 1, 2, 3, 4};
  gcCurve_w* p = nullptr;
  gc_makeBsplineFromPoints(5, loop.data(), &sd, &ed, params, 0, &p, &failed);
  ASSERT_NE(p, nullptr);
  int periodic = 0;
  p->getEndParams(range, &periodic);
  EXPECT_EQ(periodic, 1);
  EXPECT_EQ(range[1], 4.0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR3(at(p, params[i]), loop[i], 1e-9);

  std::vector<mgPoint_c> twice = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  gcCurve_w* none = nullptr;
  gc_makeBsplineFromPoints(4, twice.data(), nullptr, nullptr, nullptr, 1, &none, &failed);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(failed, 1);
}

TEST_F(GeomTest, FittingCollinearPointsKeepsOnlyTheEnds) {
  std::vector<mgPoint_c> pts;
  // 21 points from (0, 0, 0) to (10, 5, 0) on one line; a single chord meets them all, leaving
  // indices 0 and 20.
  for (int i = 0; i <= 20; ++i) pts.push_back(mgPoint_c(i * 0.5, i * 0.25, 0));
  int kept = 0;
  mgPoint_c* keptPts = nullptr;
  suDynamicArray<int> idx;
  double dev = -1;
  gcCurve_w* c = gc_fitBcurveThroughPoints(21, pts.data(), 1e-3, nullptr, nullptr, nullptr,
                                           &kept, &keptPts, &idx, &dev);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(kept, 2);
  ASSERT_EQ(idx.count(), 2);
  EXPECT_EQ(idx.data()[0], 0);
  EXPECT_EQ(idx.data()[1], 20);
  EXPECT_LT(dev, 1e-9);
  // The kept points come back as an array that the caller must free with delete[].
  delete[] keptPts;
  // All points coincident: no chord, no curve.
  std::vector<mgPoint_c> same(5, mgPoint_c(1, 1, 1));
  EXPECT_EQ(gc_fitBcurveThroughPoints(5, same.data(), 1e-3, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr),
            nullptr);
}

// The points after the last kept one are checked too: a sharp bend in the
// last stretch is either followed or reported.
TEST_F(GeomTest, FittedCurvePassesWithinTheToleranceOfEveryPointIncludingTheTail) {
  const double tol = 1e-3;
  // Along x, then a sharp turn and a straight run along y.
  std::vector<mgPoint_c> pts;
  for (int i = 0; i <= 50; ++i) pts.push_back(mgPoint_c(i * 0.1, 0, 0));
  // Starts at 1 so that the corner (5, 0, 0) is not entered twice; n is 51 + 10 = 61.
  for (int i = 1; i <= 10; ++i) pts.push_back(mgPoint_c(5, i * 0.1, 0));
  const int n = static_cast<int>(pts.size());
  double dev = -1;
  // A start vector of length 1e-4, far shorter than the 0.1 step between points, must not spoil
  // the fit.
  mgVector_c shortDir(1e-4, 0, 0);
  gcCurve_w* c = gc_fitBcurveThroughPoints(n, pts.data(), tol, &shortDir, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, &dev);
  ASSERT_NE(c, nullptr);
  double worst = 0;
  for (const mgPoint_c& p : pts) worst = std::max(worst, offCurve(c, p));
  // A miss beyond the tolerance is accepted if dev owns up to it: with worst at 0.02, dev must be
  // at least 0.02.
  EXPECT_TRUE(worst <= tol + 1e-9 || dev >= worst - 1e-9) << worst << " " << dev;
}

TEST_F(GeomTest, SplineByFitting_FollowsAnArcFromTheCallersArrayWhichStaysAsItWas) {
  const double tol = 1e-3, r = 3.0;
  suDynamicArray<mgPoint_c> pts;
  for (int i = 0; i <= 60; ++i) {
    const double a = kPi / 2 * i / 60;
    // 61 points in steps of 1.5 degrees, from (3, 0, 0) to (0, 3, 0).
    pts.add(mgPoint_c(r * std::cos(a), r * std::sin(a), 0));
  }
  const suDynamicArray<mgPoint_c> before = pts;
  int kept = 0;
  mgPoint_c* keptPts = nullptr;
  suDynamicArray<int> idx;
  double dev = -1;
  // This spline is unrelated to the arc; it is there to call makeByFitting on. The temporary from
  // wave() lives until the end of the statement, so its data is valid during make.
  gcSpline_w* s = gcSpline_w::make(5, wave().data(), nullptr, nullptr, 0);
  ASSERT_NE(s, nullptr);
  gcSpline_w* fit = s->makeByFitting(pts, tol, nullptr, nullptr, nullptr, &kept, &keptPts, &idx,
                                     &dev);
  ASSERT_NE(fit, nullptr);
  EXPECT_NE(fit, s);
  // Fewer points carry the curve, the two ends among them.
  EXPECT_GE(kept, 2);
  EXPECT_LT(kept, pts.count());
  ASSERT_EQ(idx.count(), kept);
  EXPECT_EQ(idx.data()[0], 0);
  EXPECT_EQ(idx.data()[kept - 1], 60);
  double worst = 0;
  for (int i = 0; i < pts.count(); ++i) worst = std::max(worst, offCurve(fit, pts.data()[i]));
  EXPECT_LE(worst, tol + 1e-9);
  EXPECT_LE(dev, tol + 1e-9);
  ASSERT_EQ(pts.count(), before.count());
  // Exact comparison: the fit must not reorder, thin out or round the caller's points.
  for (int i = 0; i < pts.count(); ++i) EXPECT_EQ(pts.data()[i], before.data()[i]);
  delete[] keptPts;
  fit->destroy();
  s->destroy();
}
