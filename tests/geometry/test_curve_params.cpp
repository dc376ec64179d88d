// Ranges, periodicity and parameters of points, across seams included.
#include "geom_test_support.h"

#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"

#include <cmath>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

// Checks how curves report their parameter range and how a point is turned back into a parameter,
// chiefly where a circle closes on itself. Expected positions come from this helper, worked out
// without the kernel. A whole circle reports its closing point as 0, while an arc across that
// point keeps counting past 2 pi, so parameters always fit the range that getEndParams gives for
// the same curve. Failing calls are checked with marker values that must survive.
mgPoint_c onUnitCircle(double t) { return mgPoint_c(std::cos(t), std::sin(t), 0.0); }

}  // namespace

TEST_F(GeomTest, EndParams_GiveRangeAndPeriodicFlagOfEachKind) {
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  gcCurve_w* ellipse =
      gcEllipse_w::make(mgPoint_c(), 2.0, 1.0, mgUnitVector_c::xAxis, mgUnitVector_c::yAxis);
  // The end pi / 4 lies before the start, so the stored range runs on to 9 pi / 4. An arc is not
  // periodic even though its base circle is.
  gcCurve_w* across = gcTrimmedCurve_w::makeNoBaseCopy(circle, 3 * kPi / 2, kPi / 4);
  ASSERT_TRUE(line && circle && ellipse && across);
  struct Case {
    std::string name;
    const gcCurve_w* curve;
    double lo, hi;
    int periodic;
  };
  const std::vector<Case> cases = {
      {"line", line, -KCURVE_line_half_range, KCURVE_line_half_range, 0},
      {"circle", circle, 0.0, 2 * kPi, 1},
      {"ellipse", ellipse, 0.0, 2 * kPi, 1},
      {"arc across the seam", across, 3 * kPi / 2, 2 * kPi + kPi / 4, 0},
  };
  for (const Case& c : cases) {
    // Neither -1 is an expected answer, so a value left unwritten fails the comparison.
    double range[2] = {-1, -1};
    int periodic = -1;
    c.curve->getEndParams(range, &periodic);
    EXPECT_NEAR(range[0], c.lo, 1e-12) << c.name;
    EXPECT_NEAR(range[1], c.hi, 1e-12) << c.name;
    EXPECT_EQ(periodic, c.periodic) << c.name;
    c.curve->getEndParams(range, nullptr);  // the flag is optional
  }
  double range[2] = {-1, -1};
  int periodic = -1;
  // On a null curve the range is left alone, but the flag is still written, as 0.
  none<gcCurve_w>()->getEndParams(range, &periodic);
  EXPECT_EQ(range[0], -1.0);
  EXPECT_EQ(periodic, 0);
}

// The point (1, 0, 0) has a different answer on each curve: 0 on the whole circle and on the upper
// half, which start there, but 2 pi on the lower half, which ends there, and on the arc that
// passes through it.
TEST_F(GeomTest, PtParam_OnPeriodicCurvesReportsSeamAtStartAndRunsOnAcrossIt) {
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  ASSERT_NE(circle, nullptr);
  gcCurve_w* across = gcTrimmedCurve_w::makeNoBaseCopy(circle, 3 * kPi / 2, kPi / 4);
  gcCurve_w* upper = gcTrimmedCurve_w::makeNoBaseCopy(circle, 0.0, kPi);
  gcCurve_w* lower = gcTrimmedCurve_w::makeNoBaseCopy(circle, kPi, 2 * kPi);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c(3, 4, 0));
  ASSERT_TRUE(across && upper && lower && line);
  struct Case {
    std::string name;
    const gcCurve_w* curve;
    mgPoint_c point;
    double want;
  };
  // Near the seam a point 5e-9 before the end snaps to 0, while one 1e-7 before it keeps its own
  // parameter. On the line the unit direction is (0.6, 0.8, 0): the offset (1.2, 1.6, 0) gives 2,
  // and (-4, 3, 7) gives -2.4 + 2.4 = 0.
  const std::vector<Case> cases = {
      {"circle start", circle, onUnitCircle(0.0), 0.0},
      {"circle seam from the end", circle, onUnitCircle(2 * kPi), 0.0},
      {"circle 5e-9 before the end", circle, onUnitCircle(2 * kPi - 5e-9), 0.0},
      {"circle 1e-7 before the end", circle, onUnitCircle(2 * kPi - 1e-7), 2 * kPi - 1e-7},
      {"circle inside", circle, onUnitCircle(2.0), 2.0},
      {"across: start", across, onUnitCircle(3 * kPi / 2), 3 * kPi / 2},
      {"across: before the seam", across, onUnitCircle(1.9 * kPi), 1.9 * kPi},
      {"across: at the seam", across, onUnitCircle(0.0), 2 * kPi},
      {"across: after the seam", across, onUnitCircle(kPi / 8), 2 * kPi + kPi / 8},
      {"across: end", across, onUnitCircle(kPi / 4), 2 * kPi + kPi / 4},
      {"upper half: start on the seam", upper, onUnitCircle(0.0), 0.0},
      {"upper half: end", upper, onUnitCircle(kPi), kPi},
      {"lower half: end on the seam", lower, onUnitCircle(2 * kPi), 2 * kPi},
      {"line: distance from the root", line, mgPoint_c(1 + 3 * 0.4, 1 + 4 * 0.4, 0), 2.0},
      {"line: off the line, the foot", line, mgPoint_c(1 - 4, 1 + 3, 7), 0.0},
  };
  for (const Case& c : cases) {
    double t = -99.0;
    ASSERT_EQ(c.curve->getPtParam(c.point, &t), 1) << c.name;
    EXPECT_NEAR(t, c.want, 2e-8) << c.name;
  }
}

TEST_F(GeomTest, PtParam_FailsOnTheAxisOrANullCurveAndLeavesTheParameter) {
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  ASSERT_NE(circle, nullptr);
  double t = 42.0;
  // A point on the axis is equally far from the whole circle, so it has no angle; the call returns
  // 0 and t keeps its 42.
  EXPECT_EQ(circle->getPtParam(mgPoint_c(0, 0, 3), &t), 0);
  EXPECT_EQ(t, 42.0);
  EXPECT_EQ(none<gcCurve_w>()->getPtParam(mgPoint_c(), &t), 0);
  EXPECT_EQ(t, 42.0);
  EXPECT_EQ(circle->getPtParam(mgPoint_c(1, 0, 0), nullptr), 0);
}

TEST_F(GeomTest, PutParamInRange_MovesRangesIntoThePeriodOfPeriodicCurvesOnly) {
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  ASSERT_TRUE(circle && line);
  // Both values are shifted by the same period, to about 0.717 and 1.717, so the length of the
  // interval stays 1.
  double a = 7.0, b = 8.0;
  EXPECT_EQ(circle->putParamInRange(&a, &b), 1);
  EXPECT_NEAR(a, 7.0 - 2 * kPi, 1e-12);
  EXPECT_NEAR(b, 8.0 - 2 * kPi, 1e-12);
  a = 6.0, b = 1.0;  // across the seam: the end runs on past the period
  EXPECT_EQ(circle->putParamInRange(&a, &b), 1);
  EXPECT_NEAR(a, 6.0, 1e-12);
  EXPECT_NEAR(b, 1.0 + 2 * kPi, 1e-12);
  // The line is given the same values as the circle was, to show that it returns 0 and changes
  // neither.
  a = 7.0, b = 8.0;
  EXPECT_EQ(line->putParamInRange(&a, &b), 0);
  EXPECT_EQ(a, 7.0);
  EXPECT_EQ(b, 8.0);
}
