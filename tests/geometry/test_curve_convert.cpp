// Curves into B-curves, pieces between points, wire bodies and part files,
// checked on the curves' own points.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcSpline_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/CString.h"
#include "platform/utStatus_c.h"
#include "session/gcSession.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

gcCircle_w* circle(double r) {
  return gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c::zAxis, r, nullptr);
}

// How far the curve strays from the circle of radius r about the z axis.
double offCircle(const gcCurve_w* c, double r) {
  double range[2] = {0, 1}, worst = 0.0;
  c->getEndParams(range, nullptr);
  for (int i = 0; i <= 50; ++i) {
    mgPoint_c p;
    c->getParamPnt(range[0] + (range[1] - range[0]) * i / 50, &p, nullptr, nullptr, nullptr);
    worst = std::max(worst, std::fabs(std::hypot(p.x(), p.y()) - r) + std::fabs(p.z()));
  }
  return worst;
}

}  // namespace

TEST_F(GeomTest, BsplineForm_KeepsWhatTheCallerAllowsAndConvertsTheRest) {
  gcCircle_w* c = circle(2.0);
  const double range[2] = {0.5, 2.0};
  gcCurve_w* arc = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c::zAxis, 2.0, range);
  EXPECT_EQ(c->makeBsplineCurve(1.0, 0, 1, 0, 0, 0), c);
  EXPECT_EQ(arc->makeBsplineCurve(1.0, 0, 1, 0, 0, 0), arc);
  EXPECT_EQ(c->makeBsplineCurve(0.001, 0, 0, 0, 0, 0), nullptr);  // 1e-8 is below the floor
  for (gcCurve_w* curve : {static_cast<gcCurve_w*>(c), arc}) {
    gcCurve_w* b = curve->makeBsplineCurve(1.0, 0, 0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b, curve);
    EXPECT_EQ(b->identity(), gcCurve_w::splineCurveType());
    double r[2] = {0, 0};
    b->getEndParams(r, nullptr);
    EXPECT_NEAR(r[0], 0.0, 1e-12);
    EXPECT_NEAR(r[1], 1.0, 1e-12);
    EXPECT_LT(offCircle(b, 2.0), 1e-12);  // the exact rational form
    // A B-curve stays unless an option asks for it again.
    EXPECT_EQ(b->makeBsplineCurve(1.0, 0, 0, 0, 0, 0), b);
    gcCurve_w* again = b->makeBsplineCurve(1.0, 0, 0, 0, 1, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, b);
    again->destroy();
    b->destroy();
  }
}

TEST_F(GeomTest, Approximation_OfTheIntervalOnZeroToOneExactOnlyWhenTheKernelSaysSo) {
  gcCircle_w* c = circle(2.0);
  const double piece[2] = {0.5, 2.0}, whole[2] = {0.0, 2 * kPi};
  // option1 asks for a polynomial form, option2 for cubic spans: a circle is
  // then only approximated, within the kernel tolerance.
  struct Case {
    const char* name;
    int option1, option2;
    const double* interval;
    const double* expected;
    int exact;
    double off;
  } cases[] = {
      {"rational piece", 0, 0, piece, piece, 1, 1e-12},
      {"polynomial piece", 1, 0, piece, piece, 0, 1e-6},
      {"cubic polynomial piece", 1, 1, piece, piece, 0, 1e-6},
      {"whole curve", 0, 0, nullptr, whole, 1, 1e-12},
  };
  for (const Case& k : cases) {
    int exact = -1;
    gcCurve_w* b = c->approximateByBcurve(k.option1, k.option2, 1e-6, k.interval, &exact);
    ASSERT_NE(b, nullptr) << k.name;
    EXPECT_EQ(b->identity(), gcCurve_w::splineCurveType()) << k.name;
    EXPECT_EQ(exact, k.exact) << k.name;
    double r[2] = {-1, -1};
    b->getEndParams(r, nullptr);
    EXPECT_NEAR(r[0], 0.0, 1e-12) << k.name;
    EXPECT_NEAR(r[1], 1.0, 1e-12) << k.name;
    EXPECT_LT(offCircle(b, 2.0), k.off) << k.name;
    mgPoint_c s, e;
    b->getEndPts(&s, &e);
    const mgPoint_c want0(2 * std::cos(k.expected[0]), 2 * std::sin(k.expected[0]), 0);
    const mgPoint_c want1(2 * std::cos(k.expected[1]), 2 * std::sin(k.expected[1]), 0);
    EXPECT_LT(s.distance(want0), 1e-6) << k.name;
    EXPECT_LT(e.distance(want1), 1e-6) << k.name;
    b->destroy();
  }
  // The source stays as it was.
  double r[2] = {0, 0};
  c->getEndParams(r, nullptr);
  EXPECT_NEAR(r[1] - r[0], 2 * kPi, 1e-12);

  const double empty[2] = {1.0, 1.0};
  int exact = -1;
  EXPECT_EQ(c->approximateByBcurve(0, 0, 1e-6, empty, &exact), nullptr);
  EXPECT_EQ(c->approximateByBcurve(0, 0, 0.0, piece, &exact), nullptr);
  gcCircle_w* dead = circle(1.0);
  dead->destroy();
  EXPECT_EQ(dead->approximateByBcurve(0, 0, 1e-6, piece, &exact), nullptr);
  EXPECT_EQ(exact, -1);  // a failure tells nothing about exactness
}

TEST_F(GeomTest, TrimmedBspline_BetweenPointsAndAcrossTheSeamWhenTheThirdPointSaysSo) {
  gcCircle_w* c = circle(1.0);
  const mgPoint_c a(1, 0, 0), b(0, 1, 0), above(-1, 0, 0);
  struct Case {
    const char* name;
    mgPoint_c* p3;
    double length;
  } cases[] = {
      {"quarter", nullptr, kPi / 2},
      {"quarter, third point on it", const_cast<mgPoint_c*>(&above), 3 * kPi / 2},
  };
  // p3 = (-1, 0) lies off the quarter from a to b: the rest of the circle.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gcCurve_w* piece = c->makeTrimmedBsplineCurve(a, b, k.p3);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->identity(), gcCurve_w::splineCurveType());
    EXPECT_LT(offCircle(piece, 1.0), 1e-12);
    EXPECT_NEAR(piece->getLength(nullptr), k.length, 1e-3);
    piece->destroy();
  }
  // A B-curve asked for between its own ends is itself.
  std::vector<mgPoint_c> pts = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  gcSpline_w* s = gcSpline_w::make(4, pts.data(), nullptr, nullptr, 0);
  mgPoint_c s0, s1;
  s->getEndPts(&s0, &s1);
  EXPECT_EQ(s->makeTrimmedBsplineCurve(s0, s1, nullptr), s);
  EXPECT_EQ(c->makeTrimmedBsplineCurve(a, a + mgVector_c(0, 1e-9, 0), nullptr), nullptr);
}

TEST_F(GeomTest, WireBodyAndEdge_CarryTheCurveItselfAndSaveWritesAPartFile) {
  gcEllipse_w* e = gcEllipse_w::make(mgPoint_c(0, 0, 0), 3.0, 1.0, mgUnitVector_c::xAxis,
                                     mgUnitVector_c::yAxis);
  // Its perimeter by Simpson's rule on the speed of 3 cos t, sin t.
  double whole = 0.0;
  {
    const int n = 20000;
    auto speed = [](double t) { return std::hypot(3.0 * std::sin(t), std::cos(t)); };
    const double h = 2 * kPi / n;
    double sum = speed(0) + speed(2 * kPi);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * speed(i * h);
    whole = sum * h / 3.0;
  }
  char name[] = "ellipse";
  EXPECT_EQ(e->save(name), 1);
  EXPECT_TRUE(alive(e));  // saving leaves the curve as it was
  utStatus_c status;
  gcBody_w* back = gcBody_w::restore(CString("ellipse"), 0, &status);
  ASSERT_NE(back, nullptr);
  int n = 0;
  gcEdge_w** edges = nullptr;
  back->getEdges(&n, &edges);
  ASSERT_EQ(n, 1);
  double length = 0.0;
  ASSERT_EQ(edges[0]->getLength(&length, 0.999999, nullptr), 1);
  EXPECT_NEAR(length, whole, 1e-5);
  gc_MemoryFree(edges);
  back->destroy(0);

  gcEdge_w* edge = e->makeEdge();
  ASSERT_NE(edge, nullptr);
  gcCurve_w* carried = nullptr;
  ASSERT_EQ(edge->getCurveData(&carried, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr),
            1);
  EXPECT_EQ(carried, e);
  edge->getBody()->destroy(0);
  EXPECT_FALSE(alive(e));  // the body took it
}
