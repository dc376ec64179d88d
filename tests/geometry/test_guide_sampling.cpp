// Stations of path curves for guided sweeps: the kernel's frame at a point,
// stations with tangents and curvature vectors, resampling rules and knots
// carried from one curve to another.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcGuideSampling.h"
#include "geometry/gcLine_w.h"
#include "platform/mgBBox_c.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

gcCurve_w* bcurve(int order, const std::vector<double>& coords, const std::vector<double>& knots) {
  gcBcurveRecord_c r;
  r.order = order;
  r.count = static_cast<int>(coords.size()) / 3;
  r.coords = coords;
  r.knots = knots;
  gcCurve_w* c = gc_makeBcurve(r);
  EXPECT_NE(c, nullptr);
  return c;
}

// A polyline B-curve (order 2) along x with n + 1 knot points, x = its
// parameter.
gcCurve_w* polyline(int n) {
  std::vector<double> c, k = {0};
  for (int i = 0; i <= n; ++i) {
    c.insert(c.end(), {double(i) / n, 0.1 * std::sin(i), 0});
    k.push_back(double(i) / n);
  }
  k.push_back(1);
  return bcurve(2, c, k);
}

}  // namespace

TEST_F(GeomTest, CurveFrameOfACircleAndALine) {
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c::zAxis, 2.0, nullptr);
  const int c = gc_tagOf(circle);
  const mgPoint_c p(3.0, 1.0, 0.5);  // off the curve: its nearest point (3, 1, 0)
  double t[3], n[3], b[3], k = 0;
  int ifail = -1;
  ENPOGC(&c, p.data(), t, n, b, &k, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NEAR(k, 0.5, 1e-12);
  EXPECT_NEAR3(mgVector_c(n), mgVector_c(-1, 0, 0), 1e-12);
  EXPECT_NEAR3(mgVector_c(t), mgVector_c(0, 1, 0), 1e-12);
  EXPECT_NEAR3(mgVector_c(b), mgVector_c(0, 0, 1), 1e-12);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c(1, 0, 0));
  const int l = gc_tagOf(line);
  ENPOGC(&l, p.data(), t, n, b, &k, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(k, 0.0);
  EXPECT_NEAR3(mgVector_c(n), mgVector_c(0, 0, 0), 0.0);
}

TEST_F(GeomTest, StationsDropCollinearPointsAndFollowTheCurvature) {
  gcCurve_w* line = bcurve(2, {0, 0, 0, 1, 0, 0, 2, 0, 0, 5, 0, 0}, {0, 0, 0.2, 0.4, 1, 1});
  mgPoint_c* pts = nullptr;
  mgUnitVector_c* tan = nullptr;
  mgVector_c* nrm = nullptr;
  ASSERT_EQ(gc_getCurveStations(line, 0.0, 1.0, 0.01, &pts, &tan, &nrm), 2);
  EXPECT_NEAR3(pts[1], mgPoint_c(5, 0, 0), 1e-12);
  delete[] pts;
  delete[] tan;
  delete[] nrm;
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 2.0, nullptr);
  const int n = gc_getCurveStations(circle, 0.0, kPi, 0.01, &pts, &tan, &nrm);
  ASSERT_GT(n, 8);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(pts[i].toVector().length(), 2.0, 1e-9);
    EXPECT_NEAR(tan[i].length(), 1.0, 1e-12);
    EXPECT_NEAR3(nrm[i], pts[i].toVector() * -0.25, 1e-9);  // towards the centre, length 1/r
    if (i > 0) {
      EXPECT_GT(pts[i].distance(pts[i - 1]), 1e-9);
      // 15 degrees at most between stations.
      EXPECT_LE(pts[i].distance(pts[i - 1]), 2 * 2.0 * std::sin(kPi / 24) + 1e-9);
    }
  }
  delete[] pts;
  delete[] tan;
  delete[] nrm;
}

TEST_F(GeomTest, ResamplingAddsEndPointsOnOpenListsOnly) {
  gcCurve_w* line = bcurve(2, {0, 0, 0, 1, 0, 0}, {0, 0, 1, 1});
  suDynamicArray<mgPoint_c> open;
  open.add(mgPoint_c(0, 0, 0));
  open.add(mgPoint_c(1, 0, 0));
  mgPoint_c* out = nullptr;
  ASSERT_EQ(gc_resampleCurvePoints(line, &open, 0, 2.5, 0.05, &out), 4);
  const double want[4] = {0, 0.5, 0.75, 1};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i].x(), want[i], 1e-12);
  delete[] out;
  // Dense ends: 1/5 ... 4/5 of the last span, then ever closer to the end;
  // the thinning leaves the last of those that crowd the end.
  suDynamicArray<mgPoint_c> dense;
  dense.add(mgPoint_c(0, 0, 0));
  dense.add(mgPoint_c(1, 0, 0));
  const int nd = gc_resampleCurvePoints(line, &dense, 1, 2.5, 0.05, nullptr);
  EXPECT_GT(nd, 6);
  EXPECT_NEAR(dense[nd - 1].x(), 1.0, 1e-12);
  for (int i = 1; i < nd; ++i) EXPECT_GT(dense[i].x(), dense[i - 1].x());
  // A closed list gets nothing at its ends.
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  suDynamicArray<mgPoint_c> closed;
  for (int i = 0; i <= 8; ++i) closed.add(mgPoint_c(std::cos(i * kPi / 4), std::sin(i * kPi / 4), 0));
  EXPECT_EQ(gc_resampleCurvePoints(circle, &closed, 0, 2.5, 0.05, nullptr), 9);
}

TEST_F(GeomTest, GuidedSamplingPassesLongKnotVectorsToTheStationSampler) {
  for (int n : {99, 100}) {  // 100 and 101 knot points
    SCOPED_TRACE(n + 1);
    gcCurve_w* c = polyline(n);
    mgPoint_c* a = nullptr;
    mgPoint_c* b = nullptr;
    mgUnitVector_c* t = nullptr;
    const int na = gc_sampleCurveForGuidedSweep(c, 0.05, 0, &a, &t, nullptr);
    const int nb = gc_getCurveStations(c, 0.0, 1.0, 0.05, &b, nullptr, nullptr);
    ASSERT_GT(na, 1);
    bool same = na == nb;
    for (int i = 0; same && i < na; ++i) same = a[i].distance(b[i]) < 1e-12;
    EXPECT_EQ(same, n + 1 > 100);
    for (int i = 0; i < na; ++i) EXPECT_NEAR(t[i].length(), 1.0, 1e-12);
    delete[] a;
    delete[] b;
    delete[] t;
  }
}

TEST_F(GeomTest, KnotsCarriedOverReportTheirParameterRange) {
  gcCurve_w* curve = bcurve(4, {0, 0, 0, 1.0 / 3, 0, 0, 2.0 / 3, 0, 0, 1, 0, 0},
                            {0, 0, 0, 0, 1, 1, 1, 1});
  gcCurve_w* other = bcurve(2, {0.3, 1, 0, 0.1, 1, 0}, {0, 0, 1, 1});
  double lo = -1, hi = -1;
  EXPECT_EQ(gc_insertKnotsAtClosestPoints(curve, other, nullptr, &lo, &hi), 1);
  EXPECT_NEAR(lo, 0.1, 1e-9);
  EXPECT_NEAR(hi, 0.3, 1e-9);
  double* k = nullptr;
  EXPECT_EQ(gc_getBcurveKnots(curve, &k, nullptr), 10);
  delete[] k;
}

namespace {

// The 4 x 4 square sheet centred on c, normal n.
gcBody_w* squareAt(const mgPoint_c& c, const mgUnitVector_c& n, const mgUnitVector_c& x) {
  gcBody_w* s = gcSheet_w::makeRectangle(4, 4, c, n, x);
  EXPECT_NE(s, nullptr);
  return s;
}

double distanceToCurve(gcCurve_w* c, const mgPoint_c& p) {
  mgPoint_c q;
  EXPECT_EQ(c->closestPointOn(p, &q, nullptr, nullptr, nullptr), 1);
  return p.distance(q);
}

}  // namespace

TEST_F(GeomTest, GuideHitLiesOnTheGuideAndInTheProfilePlaneAcrossThePath) {
  // The guide runs beside the path from z = -1 up to z = 4 and ends there:
  // the profile's plane, carried up the path, meets it up to z = 4 only.
  struct Row {
    const char* what;
    mgPoint_c to;
    double end;  // where along the path the plane leaves the guide
  } rows[] = {{"straight up", mgPoint_c(0, 0, 10), 4.0}, {"a short way up", mgPoint_c(0, 0, 6), 4.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const mgPoint_c from(0, 0, 0);
    gcCurve_w* path = gc_makeLineSegment(from, row.to);
    gcCurve_w* guide = gc_makeLineSegment(mgPoint_c(0.5, 0, -1), mgPoint_c(1.5, 0, 4));
    gcBody_w* profile = squareAt(row.to, mgUnitVector_c(0, 0, 1), mgUnitVector_c(1, 0, 0));
    mgPoint_c onPath, hit;
    mgUnitVector_c tangent;
    ASSERT_EQ(gc_findGuideHitAlongPath(path, profile, guide, mgPoint_c(0.7, 0, 0), from, row.to,
                                       &onPath, &tangent, &hit),
              1);
    // The bracket closes to 1e-4 of the path's length.
    const double bracket = 2e-4 * row.to.z();
    EXPECT_NEAR(onPath.z(), row.end, bracket);
    EXPECT_NEAR(onPath.x(), 0, 1e-9);
    EXPECT_NEAR(tangent.z(), 1, 1e-9);
    EXPECT_LT(distanceToCurve(guide, hit), 1e-9);
    EXPECT_LT(distanceToCurve(path, onPath), 1e-9);
    EXPECT_NEAR((hit - onPath) % tangent, 0, bracket);
    // The profile is left at the last station tried, square to the path.
    mgBBox_c box;
    ASSERT_EQ(profile->getBBox(&box), 1);
    EXPECT_NEAR(box.getMin()[2], onPath.z(), 1e-7);
    EXPECT_NEAR(box.getMax()[2], onPath.z(), 1e-7);
    for (gcCurve_w* c : {path, guide}) c->destroy();
    profile->destroy(0);
  }
}

TEST_F(GeomTest, GuideHitRefusesAnEndOfTheGuideOrNoBracketAndMovesNothing) {
  const mgPoint_c from(0, 0, 0), to(0, 0, 10);
  gcCurve_w* path = gc_makeLineSegment(from, to);
  const mgPoint_c guideStart(0.1, 0, -0.4);
  gcCurve_w* guide = gc_makeLineSegment(guideStart, mgPoint_c(10.5, 0, 10));
  gcBody_w* profile = squareAt(to, mgUnitVector_c(0, 0, 1), mgUnitVector_c(1, 0, 0));
  struct Row {
    const char* what;
    mgPoint_c guidePoint, a, b;
  } rows[] = {{"guide point at the guide's end", guideStart, from, to},
              {"no bracket", mgPoint_c(0.5, 0, 0), to, to + mgVector_c(0, 0, 5e-7)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    mgPoint_c onPath(7, 7, 7);
    EXPECT_EQ(gc_findGuideHitAlongPath(path, profile, guide, row.guidePoint, row.a, row.b,
                                       &onPath, nullptr, nullptr),
              0);
    EXPECT_NEAR3(onPath, mgPoint_c(7, 7, 7), 0);
    mgBBox_c box;
    ASSERT_EQ(profile->getBBox(&box), 1);
    EXPECT_NEAR(box.getMin()[2], 10, 1e-9);
  }
  for (gcCurve_w* c : {path, guide}) c->destroy();
  profile->destroy(0);
}
