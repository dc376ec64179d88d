// Exact B-curves of lines and circles from their end points, and of general
// curves between two points: the same points, the same direction.
#include "geom_test_support.h"

#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcLine_w.h"

#include <cmath>

using namespace geomtest;

namespace {

mgPoint_c pointAt(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// Largest distance from a point of the B-curve to where it should lie, over
// samples of [0, 1].
template <class OnCurve>
double departure(const gcCurve_w* b, OnCurve distanceOff) {
  double worst = 0.0;
  for (int i = 0; i <= 50; ++i) worst = std::max(worst, distanceOff(pointAt(b, i / 50.0)));
  return worst;
}

}  // namespace

TEST_F(GeomTest, LineConvertsToATwoPointBcurveBetweenItsEnds) {
  const mgPoint_c a(1, 2, 3), b(4, -2, 3);
  gcBcurve_w* c = gcLine_w::convertToBcurve(a, b);
  ASSERT_NE(c, nullptr);
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(c, &r, true));
  EXPECT_EQ(r.order, 2);
  EXPECT_EQ(r.count, 2);
  // Arc length maps linearly onto [0, 1].
  for (int i = 0; i <= 10; ++i) {
    const double f = i / 10.0;
    // With b - a = (3, -4, 0), the sample at f = 0.5 has to be (2.5, 0, 3).
    EXPECT_NEAR3(pointAt(c, f), a + (b - a) * f, 1e-12);
  }
  c->destroy();
  const int before = liveEntities();
  EXPECT_EQ(gcLine_w::convertToBcurve(a, a), nullptr);
  EXPECT_EQ(liveEntities(), before);  // the line made on the way is gone
}

TEST_F(GeomTest, CircleConvertsToTheArcFromStartToEndOrTheWholeTurn) {
  const mgPoint_c centre(1, 1, 2);
  const mgUnitVector_c normal(0, 0, 1);
  struct Case {
    // Case two starts at pi, where atan2 jumps to -pi, and case three has equal ends, which stand
    // for the whole turn.
    double a0, a1;  // angles of the start and end about the centre
    int count;
  } cases[] = {{0.0, kPi / 2, 7}, {kPi, 2.5 * kPi, 7}, {1.0, 1.0, 6}};
  for (const Case& k : cases) {
    const double radius = 2.5;
    const mgPoint_c s(centre.x() + radius * std::cos(k.a0), centre.y() + radius * std::sin(k.a0), 2);
    const mgPoint_c e(centre.x() + radius * std::cos(k.a1), centre.y() + radius * std::sin(k.a1), 2);
    const int before = liveEntities();
    gcBcurve_w* c = gcCircle_w::convertToBcurve(centre, normal, s, e);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(liveEntities(), before + 1);  // only the result stays
    gcBcurveRecord_c r;
    ASSERT_TRUE(gc_readBcurve(c, &r, false));
    EXPECT_EQ(r.count, k.count);
    EXPECT_NEAR3(pointAt(c, 0), s, 1e-9);
    EXPECT_NEAR3(pointAt(c, 1), e, 1e-9);
    // On the circle, and counter-clockwise: the angle grows with t.
    double last = k.a0 - 1e-9;
    double sweep = k.a1 - k.a0;
    // Equal ends give 0, which becomes 2 pi; the other two cases already have positive sweeps, pi
    // / 2 and 1.5 pi.
    if (sweep <= 0) sweep += 2 * kPi;
    for (int i = 1; i <= 50; ++i) {
      const mgPoint_c p = pointAt(c, i / 50.0);
      EXPECT_NEAR(std::hypot(p.x() - centre.x(), p.y() - centre.y()), radius, 1e-12);
      EXPECT_NEAR(p.z(), 2, 1e-12);
      // atan2 answers within -pi to pi, so whole turns are added until the angle catches up with
      // the last one: in case two a point at -pi / 2 counts as 1.5 pi.
      double ang = std::atan2(p.y() - centre.y(), p.x() - centre.x());
      while (ang < last - 1e-9) ang += 2 * kPi;
      EXPECT_GT(ang, last) << i;
      last = ang;
    }
    // A curve run backwards would gain nearly a whole turn at each step and still pass the growth
    // check; the total, compared with the sweep, gives it away.
    EXPECT_NEAR(last - k.a0, sweep, 1e-9);
    c->destroy();
  }
}

TEST_F(GeomTest, GeneralCurvesConvertBetweenTwoPointsOrRefuse) {
  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 3.0, nullptr);
  ASSERT_NE(circle, nullptr);
  const double range[] = {0.5, 2.0};
  gcCircle_w* arc = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 3.0, range);
  ASSERT_NE(arc, nullptr);
  // Parameters 0.5 and 2.0 are also the limits of arc, so one pair of points serves both curves
  // and the same stretch is expected from each.
  mgPoint_c ends[2] = {pointAt(circle, 0.5), pointAt(circle, 2.0)};
  for (gcCurve_w* c : {static_cast<gcCurve_w*>(circle), static_cast<gcCurve_w*>(arc)}) {
    gcCurve_w* b = c->getBcurveFromGeneralCurve(ends);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->identity(), gcCurve_w::splineCurveType());
    EXPECT_LT(departure(b, [&](const mgPoint_c& p) {
                const double ang = std::atan2(p.y(), p.x());
                // Adds the error in radius to any angle outside 0.5 to 2.0. A point on the circle
                // at angle 2.5 scores 0.5, so a curve that took the long way round would fail.
                return std::fabs(std::hypot(p.x(), p.y()) - 3.0) + std::max(0.0, 0.5 - ang) +
                       std::max(0.0, ang - 2.0);
              }),
              1e-9);
    // The departure is blind to direction, so the ends are checked in order.
    EXPECT_NEAR3(pointAt(b, 0), ends[0], 1e-9);
    EXPECT_NEAR3(pointAt(b, 1), ends[1], 1e-9);
    b->destroy();
  }
  EXPECT_EQ(circle->getBcurveFromGeneralCurve(nullptr), nullptr);
  EXPECT_EQ(none<gcCurve_w>()->getBcurveFromGeneralCurve(ends), nullptr);
  arc->destroy();
  circle->destroy();
}
