// The points a B-curve passes through as a spline, read back for export:
// an interpolated spline's own points, moved, reversed and copied with it,
// and the knot points of any other B-curve.
#include "geom_test_support.h"

#include "geometry/gcBcurve_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcSpline_w.h"
#include "platform/mgXform_c.h"

#include <vector>

using namespace geomtest;

namespace {

std::vector<mgPoint_c> splinePoints(gcCurve_w* c) {
  auto* b = static_cast<gcBcurve_w*>(c);
  const long n = b->getBcurveAsSplinePtsSize();
  std::vector<double> xyz(static_cast<std::size_t>(n));
  std::vector<mgPoint_c> out;
  if (n == 0 || b->getBcurveAsSplinePts(xyz.data()) != 1) return out;
  for (long i = 0; i + 3 <= n; i += 3) out.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
  return out;
}

void expectPoints(const std::vector<mgPoint_c>& got, const std::vector<mgPoint_c>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i].distance(want[i]), 0.0, 1e-9) << i;
}

}  // namespace

TEST_F(GeomTest, AnInterpolatedSplineGivesBackItsPointsAsItMoves) {
  std::vector<mgPoint_c> pts{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, 0, 2}};
  gcSpline_w* spline = gcSpline_w::make(5, pts.data(), nullptr, nullptr, 0);
  ASSERT_NE(spline, nullptr);
  expectPoints(splinePoints(spline), pts);

  gcCurve_w* copy = spline->copy();
  ASSERT_NE(copy, nullptr);
  expectPoints(splinePoints(copy), pts);

  mgXform_c shift;
  shift.setTranslation(mgVector_c(10, 0, -1));
  *copy *= shift;
  std::vector<mgPoint_c> moved;
  for (const mgPoint_c& p : pts) moved.emplace_back(p.x() + 10, p.y(), p.z() - 1);
  expectPoints(splinePoints(copy), moved);

  ASSERT_NE(spline->reverse(), nullptr);
  expectPoints(splinePoints(spline), std::vector<mgPoint_c>(pts.rbegin(), pts.rend()));
  // Four of them are knot points of the cubic, not all: the kept points are
  // what tells the second and fourth apart.
  EXPECT_EQ(static_cast<gcBcurve_w*>(static_cast<gcCurve_w*>(spline))
                ->getBcurveAsSplinePts(nullptr),
            0);
}

TEST_F(GeomTest, OtherBcurvesGiveTheirKnotPointsAndOtherCurvesNone) {
  std::vector<double> knots{0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
  std::vector<double> coords{0, 0, 0, 1, 2, 0, 2, 1, 1, 3, -1, 2, 4, 0, 0, 5, 1, 1};
  gcBcurve_w* b = gcBcurve_w::make(3, 4, 6, 0, knots.data(), coords.data());
  ASSERT_NE(b, nullptr);
  std::vector<mgPoint_c> want;
  for (double t : {0.0, 0.3, 0.6, 1.0}) {
    mgPoint_c p;
    ASSERT_EQ(b->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
    want.push_back(p);
  }
  expectPoints(splinePoints(b), want);
  gcLine_w* line = gcLine_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0));
  auto* asB = static_cast<gcBcurve_w*>(static_cast<gcCurve_w*>(line));
  EXPECT_EQ(asB->getBcurveAsSplinePtsSize(), 0);
  double sink[3] = {7, 7, 7};
  EXPECT_EQ(asB->getBcurveAsSplinePts(sink), 0);
  EXPECT_EQ(sink[0], 7);
}
