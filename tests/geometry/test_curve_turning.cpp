// Which way closed planar curves turn seen from +z, and curves that meet
// themselves, on circles in tilted planes and B-curves drawn to cross.
#include "geom_test_support.h"

#include "geometry/gcBcurve_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcLine_w.h"

#include <vector>

using namespace geomtest;

namespace {

struct Data {
  int order, count, periodic;
  std::vector<double> knots, coords;
};

gcBcurve_w* make(Data d) {
  return gcBcurve_w::make(3, d.order, d.count, d.periodic, d.knots.data(), d.coords.data());
}

// A periodic cubic on a bow-tie polygon: a figure eight crossing itself at
// the origin, in the middle of its second and fourth spans.
const Data kFigureEight{4, 4, 1, {0, 1, 2, 3, 4}, {2, 1, 0, 2, -1, 0, -2, 1, 0, -2, -1, 0}};
// An open cubic whose polygon folds back: one loop, crossing near (2, 1.7).
const Data kLoop{4, 4, 0, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 6, 4, 0, -2, 4, 0, 4, 0, 0}};
// The same ends with a polygon that does not fold: a plain arch.
const Data kArch{4, 4, 0, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 2, 0, 3, 2, 0, 4, 0, 0}};
// A periodic loop round the z axis rising and falling: closed, not planar.
const Data kWavyRing{4, 6, 1, {0, 1, 2, 3, 4, 5, 6},
                     {1, 0, 0, 0.5, 0.9, 0.4, -0.5, 0.9, 0, -1, 0, 0.5, -0.5, -0.9, 0, 0.5,
                      -0.9, 0.3}};

gcCircle_w* circle(const mgUnitVector_c& normal) {
  return gcCircle_w::make(mgPoint_c(1, 2, 3), normal, 2.0, nullptr);
}

}  // namespace

TEST_F(GeomTest, CirclesTurnCounterClockwiseExactlyWhenTheirNormalPointsUp) {
  struct Case {
    const char* what;
    mgUnitVector_c normal;
    int ccw;
  };
  const Case cases[] = {
      {"seen from +z", mgUnitVector_c(0, 0, 1), 1},
      {"seen from -z", mgUnitVector_c(0, 0, -1), 0},
      {"tilted up", mgUnitVector_c(0, 1, 1), 1},
      {"tilted down", mgUnitVector_c(1, 0, -1), 0},
      {"edge-on", mgUnitVector_c(0, 1, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gcCircle_w* k = circle(c.normal);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->isCounterClockWise(), c.ccw);
  }
  // A square polygon's B-curve run both ways round.
  const Data square{2, 5, 0, {0, 0, 1, 2, 3, 4, 4},
                    {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0}};
  Data backwards = square;
  backwards.coords = {0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(make(square)->isCounterClockWise(), 1);
  EXPECT_EQ(make(backwards)->isCounterClockWise(), 0);
  // Open, and closed but not planar: no region to turn round.
  EXPECT_EQ(make(kArch)->isCounterClockWise(), 0);
  EXPECT_EQ(make(kWavyRing)->isCounterClockWise(), 0);
  const double range[2] = {0.0, 3.0};
  gcCircle_w* arc = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 1.0, range);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->isCounterClockWise(), 0);
}

TEST_F(GeomTest, CurvesThatCrossThemselvesAreFoundAndOthersNot) {
  struct Case {
    const char* what;
    gcCurve_w* curve;
    int crosses;
  };
  const Case cases[] = {
      {"figure eight", make(kFigureEight), 1},
      {"open loop", make(kLoop), 1},
      {"arch", make(kArch), 0},
      {"closed ring, seam and all", make(kWavyRing), 0},
      {"circle", circle(mgUnitVector_c(0, 0, 1)), 0},
      {"line", gcLine_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.curve, nullptr);
    EXPECT_EQ(c.curve->isSelfIntersecting(), c.crosses);
  }
  // The figure eight meets itself once, at the origin, from two parameters.
  gcCurve_w* eight = cases[0].curve;
  int n = 0;
  double* params = nullptr;
  ASSERT_EQ(PK_CURVE_find_self_int(gc_tagOf(eight), &n, &params), KERR_ok);
  ASSERT_EQ(n, 1);
  for (int i = 0; i < 2; ++i) {
    mgPoint_c p;
    ASSERT_EQ(eight->getParamPnt(params[i], &p, nullptr, nullptr, nullptr), 1);
    EXPECT_NEAR(p.distance(mgPoint_c(0, 0, 0)), 0.0, 1e-7);
  }
  EXPECT_NEAR(params[1] - params[0], 2.0, 1e-6);
  PK_MEMORY_free(params);
}
