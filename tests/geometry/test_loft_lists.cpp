// Lists for the lofted-surface call: section parameters snapped to a
// guide's knots, apex control points, and end derivatives radial, towards
// another curve and tangent to faces.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcLoftLists.h"
#include "platform/suObList.h"
#include "session/gcEntityList_c.h"
#include "support/kernel_lists.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

gcCurve_w* bcurve(int order, int periodic, const std::vector<double>& coords,
                  const std::vector<double>& knots, int dim = 3) {
  gcBcurveRecord_c r;
  r.dim = dim;
  r.order = order;
  r.count = static_cast<int>(coords.size()) / dim;
  r.periodic = periodic;
  r.coords = coords;
  r.knots = knots;
  gcCurve_w* c = gc_makeBcurve(r);
  EXPECT_NE(c, nullptr);
  return c;
}

// Straight along x from 0 to 1, its parameter the x coordinate, knots at
// the quarters.
gcCurve_w* straightGuide() {
  return bcurve(2, 0, {0, 0, 0, 0.25, 0, 0, 0.5, 0, 0, 0.75, 0, 0, 1, 0, 0},
                {0, 0, 0.25, 0.5, 0.75, 1, 1});
}

// A closed cubic round the square of poles (+-1, +-1), knots 0 ... 1.
gcCurve_w* closedGuide() {
  return bcurve(4, 1, {1, -1, 0, 1, 1, 0, -1, 1, 0, -1, -1, 0}, {0, 0.25, 0.5, 0.75, 1});
}

std::vector<double> reals(int list) {
  EXPECT_NE(list, 0);
  return list ? noxtest::takeReals(list) : std::vector<double>{};
}

mgPoint_c at(gcCurve_w* c, double t) {
  mgPoint_c p;
  c->getParamPnt(t, &p, nullptr, nullptr, nullptr);
  return p;
}

}  // namespace

TEST_F(GeomTest, SectionPointsTakeTheValueOfTheKnotTheyLieAt) {
  gcCurve_w* guide = straightGuide();
  struct Case {
    const char* name;
    mgPoint_c p;
    double q;
  } cases[] = {
      {"1.5e-6 off a knot point", mgPoint_c(0.25, 1.5e-6, 0), 0.25},
      {"1.5e-4 off a knot point", mgPoint_c(0.5, 0, 1.5e-4), 0.5},
      {"between knots", mgPoint_c(0.6, 0, 0), 0.5},
      {"near the start, never the first knot", mgPoint_c(0.05, 0, 0), 0.25},
      {"at the end", mgPoint_c(1, 0, 0), 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgPoint_c p = c.p;
    EXPECT_EQ(reals(gc_makeBcurveParamList(guide, 1, &p, 0, nullptr)), std::vector<double>{c.q});
  }
  mgPoint_c off(0.6, 1e-5, 0);
  const int before = liveEntities();
  EXPECT_EQ(gc_makeBcurveParamList(guide, 1, &off, 0, nullptr), 0);
  EXPECT_EQ(liveEntities(), before);
  EXPECT_EQ(reals(gc_makeBcurveParamList(guide, 0, nullptr, 0, nullptr)),
            (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

TEST_F(GeomTest, SectionsOnAClosedGuideStartAtTheSeamAndEndWithTheLastKnot) {
  gcCurve_w* guide = closedGuide();
  mgPoint_c p[3] = {at(guide, 0.997), at(guide, 0.25), at(guide, 0.5)};
  int reversed = 0;
  EXPECT_EQ(reals(gc_makeBcurveParamList(guide, 3, p, 1, &reversed)),
            (std::vector<double>{0, 0.25, 0.5, 1}));
  EXPECT_EQ(reversed, 0);
  // No place for the order test: the closing value still comes.
  mgPoint_c q[2] = {at(guide, 0.25), at(guide, 0.5)};
  EXPECT_EQ(reals(gc_makeBcurveParamList(guide, 2, q, 1, nullptr)),
            (std::vector<double>{0.25, 0.5, 1}));
  // Against the guide's direction.
  mgPoint_c back[2] = {at(guide, 0.5), at(guide, 0.25)};
  EXPECT_EQ(gc_makeBcurveParamList(guide, 2, back, 1, &reversed), 0);
  EXPECT_EQ(reversed, 1);
}

TEST_F(GeomTest, ApexListPutsEveryControlPointAtTheApexKeepingWeights) {
  gcCurve_w* arc = bcurve(3, 0, {1, 0, 0, 1, 1, 1, 0, 0.7071067811865476, 0, 1, 0, 1},
                          {0, 0, 0, 1, 1, 1}, 4);
  std::vector<double> v = reals(gc_makeApexCtrlPointList(arc, mgPoint_c(3, 4, 5)));
  ASSERT_EQ(v.size(), 12u);
  const double weights[3] = {1, 0.7071067811865476, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[4 * i], 3);
    EXPECT_EQ(v[4 * i + 1], 4);
    EXPECT_EQ(v[4 * i + 2], 5);
    EXPECT_NEAR(v[4 * i + 3], weights[i], 1e-15);
  }
  EXPECT_EQ(gc_makeApexCtrlPointList(none<gcCurve_w>(), mgPoint_c()), 0);
}

TEST_F(GeomTest, RadialAndOffsetDerivativesPerKnotPoint) {
  gcCurve_w* guide = straightGuide();
  // Across the x axis from a centre on it: the knot points lie on the axis.
  std::vector<double> v =
      reals(gc_makeRadialDerivList(guide, mgPoint_c(-1, 0, 0), mgVector_c(1, 0, 0), 1, 0));
  ASSERT_EQ(v.size(), 15u);
  for (double x : v) EXPECT_NEAR(x, 0.0, 1e-15);
  // Along z with the length from the centre, turned with s, then negated.
  v = reals(gc_makeRadialDerivList(guide, mgPoint_c(0, 0, 1), mgVector_c(0, 0, 2), 0, 1));
  ASSERT_EQ(v.size(), 15u);
  for (int i = 0; i < 5; ++i) {
    const double x = 0.25 * i;
    EXPECT_NEAR(v[3 * i + 2], std::sqrt(1 + x * x), 1e-12);  // s.z < 0: -|s|, negated
    EXPECT_NEAR(v[3 * i], 0.0, 1e-15);
  }
  // Towards a parallel curve 2 along y: |s| = 2 along +y turned to -y.
  gcCurve_w* other = bcurve(2, 0, {0, 2, 0, 1, 2, 0}, {0, 0, 1, 1});
  v = reals(gc_makeCurveOffsetDerivList(guide, other, mgVector_c(0, 3, 0), 0));
  ASSERT_EQ(v.size(), 15u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR3(mgVector_c(&v[3 * i]), mgVector_c(0, -2, 0), 1e-12);
  // A periodic section of 8 distinct knots: the seam once, 7 vectors.
  gcCurve_w* ring = bcurve(4, 1,
                           {1, 0, 0, 0.7, 0.7, 0, 0, 1, 0, -0.7, 0.7, 0, -1, 0, 0, -0.7, -0.7, 0,
                            0, -1, 0},
                           {0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(reals(gc_makeRadialDerivList(ring, mgPoint_c(), mgVector_c(0, 0, 1), 1, 0)).size(),
            21u);
}

TEST_F(GeomTest, FaceTangentDerivativesLieInTheFaceAndPointAwayFromTheCentre) {
  double box[9] = {5, 5, 0, 0, 0, 1, 10, 10, 10};
  gcBody_w* body = gcBody_w::createBodyFromBox(box);
  ASSERT_NE(body, nullptr);
  gcEntityList_c all;
  body->getFaces(&all);
  suObList top;
  for (int i = 0; i < all.count(); ++i) {
    auto* f = static_cast<gcFace_w*>(all.getAt(i));
    if (f->isPointOn(mgPoint_c(5, 5, 10), 1e-6)) top.AddTail(f);
  }
  ASSERT_EQ(top.GetCount(), 1);
  // Along the top front edge, knots at its ends and middle.
  gcCurve_w* section = bcurve(2, 0, {0, 0, 10, 5, 0, 10, 10, 0, 10}, {0, 0, 0.5, 1, 1});
  std::vector<double> v =
      reals(gc_makeFaceTangentDerivList(section, &top, mgPoint_c(5, -5, 10), 0));
  ASSERT_EQ(v.size(), 9u);
  const double x[3] = {0, 5, 10};
  for (int i = 0; i < 3; ++i) {
    const double length = std::hypot(x[i] - 5, 5);
    EXPECT_NEAR3(mgVector_c(&v[3 * i]), mgVector_c(0, length, 0), 1e-9);
  }
  // Towards a curve of the same knot count, and refused for another count.
  gcCurve_w* inside = bcurve(2, 0, {0, 3, 10, 5, 3, 10, 10, 3, 10}, {0, 0, 0.5, 1, 1});
  v = reals(gc_makeFaceTangentDerivListToCurve(section, &top, inside, 1, 1.0));
  ASSERT_EQ(v.size(), 9u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR3(mgVector_c(&v[3 * i]), mgVector_c(0, 3, 0), 1e-9);
  gcCurve_w* fewer = bcurve(2, 0, {0, 3, 10, 10, 3, 10}, {0, 0, 1, 1});
  EXPECT_EQ(gc_makeFaceTangentDerivListToCurve(section, &top, fewer, 0, 1.0), 0);
  // A knot point on none of the faces.
  gcCurve_w* above = bcurve(2, 0, {0, 0, 11, 10, 0, 11}, {0, 0, 1, 1});
  const int before = liveEntities();
  EXPECT_EQ(gc_makeFaceTangentDerivList(above, &top, mgPoint_c(), 0), 0);
  EXPECT_EQ(liveEntities(), before);
}
