// Rebuilding the kernel's conic B-curves: the closed eight-point layout and
// the open arc without its middle control point stay on the conic.
#include "geom_test_support.h"

#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcConicRebuild.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// Every test shape is the unit circle stretched by a and b and moved to the centre. An affine map
// moves the control points of a rational curve but leaves its weights alone, so put serves circles
// and ellipses alike, and offConic can undo the map. Neither a nor b may be zero, because offConic
// divides by them.
struct Conic {
  double cx, cy, z, a, b;  // centre, semi-axes along x and y, plane z
};

// Control data x, y (unit circle) mapped onto the conic; weight kept.
void put(std::vector<double>* c, const Conic& k, double x, double y, double w) {
  // Points go in as plain x, y, z followed by the weight, not multiplied by it. For the third
  // entry of kConics, (1, 2) with weight 1/3 is stored as 5, 5, -1, 1/3.
  c->insert(c->end(), {k.cx + k.a * x, k.cy + k.b * y, k.z, w});
}

// The kernel's full conic: two semicircles as rational cubics.
gcBcurve_w* fullConic(const Conic& k) {
  std::vector<double> c;
  const double t = 1.0 / 3.0;
  put(&c, k, 1, 0, 1);
  put(&c, k, 1, 2, t);
  put(&c, k, -1, 2, t);
  put(&c, k, -1, 0, 1);
  put(&c, k, -1, -2, t);
  put(&c, k, 1, -2, t);
  // The curve is periodic, so the start point is not repeated and there is one knot more than
  // control points: 7 for 6. The triple knot at 0.5 makes the cubic pass through (-1, 0), where
  // the semicircles meet.
  double knots[] = {0, 0.5, 0.5, 0.5, 1, 1, 1};
  return gcBcurve_w::make(4, 4, 6, 1, knots, c.data());
}

// The kernel's open arc from angle 0 to theta: two halves, each a rational
// quadratic raised to a cubic.
gcBcurve_w* openArc(const Conic& k, double theta) {
  std::vector<double> c;
  // As a quadratic, an arc of angle h has the middle weight cos(h / 2) and its middle point at
  // distance 1 / cos(h / 2). Halving theta first keeps that cosine positive for arcs short of a
  // full turn: for 6.0 it is cos(1.5), about 0.07, where a single piece would need cos(3), which
  // is negative.
  const double h = theta / 2, om = std::cos(h / 2), e = 1.0 / om;
  for (int half = 0; half < 2; ++half) {
    const double s = half * h;
    const double q0[2] = {std::cos(s), std::sin(s)};
    const double q1[2] = {e * std::cos(s + h / 2), e * std::sin(s + h / 2)};
    const double q2[2] = {std::cos(s + h), std::sin(s + h)};
    // Raising the degree turns the weights 1, om, 1 into 1, w, w, 1. For theta of pi, om is 0.7071
    // and w is 0.8047.
    const double w = (1 + 2 * om) / 3;
    // The second half starts where the first ended, so its start is skipped and the total is 7
    // points, not 8.
    if (half == 0) put(&c, k, q0[0], q0[1], 1);
    put(&c, k, (q0[0] + 2 * om * q1[0]) / (1 + 2 * om), (q0[1] + 2 * om * q1[1]) / (1 + 2 * om), w);
    put(&c, k, (q2[0] + 2 * om * q1[0]) / (1 + 2 * om), (q2[1] + 2 * om * q1[1]) / (1 + 2 * om), w);
    put(&c, k, q2[0], q2[1], 1);
  }
  double knots[] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1};
  return gcBcurve_w::make(4, 4, 7, 0, knots, c.data());
}

// Largest departure from the conic's equation (as a radius of the unit
// circle it maps from) over samples of the curve's range.
double offConic(const gcCurve_w* c, const Conic& k, double t0, double t1) {
  double worst = 0.0;
  for (int i = 0; i <= 200; ++i) {
    mgPoint_c p;
    EXPECT_EQ(c->getParamPnt(t0 + (t1 - t0) * i / 200, &p, nullptr, nullptr, nullptr), 1);
    const double x = (p.x() - k.cx) / k.a, y = (p.y() - k.cy) / k.b;
    worst = std::max({worst, std::fabs(std::hypot(x, y) - 1.0), std::fabs(p.z() - k.z)});
  }
  return worst;
}

mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

const Conic kConics[] = {{0, 0, 0, 1, 1}, {2, -1, 3, 5, 5}, {1, 2, -1, 4, 1.5}};

}  // namespace

TEST_F(GeomTest, ClosedConicRebuildGivesEightPointsOnTheSameCircleOrEllipse) {
  const double w = 1.5 * std::pow((5 + std::sqrt(7.0)) / 9, 2) / (1 - (5 - std::sqrt(7.0)) / 9);
  for (const Conic& k : kConics) {
    gcBcurve_w* in = fullConic(k);
    ASSERT_NE(in, nullptr);
    EXPECT_LT(offConic(in, k, 0, 1), 1e-12);  // the input layout itself
    gcCurve_w* out = gc_rebuildClosedConicBcurve(in);
    ASSERT_NE(out, in);
    gcBcurveRecord_c r;
    ASSERT_TRUE(gc_readBcurve(out, &r, true));
    EXPECT_EQ(r.count, 8);
    EXPECT_EQ(r.periodic, 1);
    EXPECT_EQ(r.knots.size(), 9u);
    const double weights[] = {1, 1, 1 / w, 1 / w, 1, 1, 1 / w, 1 / w};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(r.coords[i * 4 + 3], weights[i], 1e-12) << i;
    // The range is read from the rebuilt knots instead of being assumed to be 0 to 1.
    EXPECT_LT(offConic(out, k, r.knots.front(), r.knots.back()), 1e-12) << k.a << " " << k.b;
    out->destroy();
    in->destroy();
  }
}

TEST_F(GeomTest, OpenArcLosesItsMiddlePointAndStaysOnTheArc) {
  for (const Conic& k : kConics) {
    for (double theta : {1.0, kPi, 4.7, 6.0}) {
      gcBcurve_w* in = openArc(k, theta);
      ASSERT_NE(in, nullptr);
      ASSERT_LT(offConic(in, k, 0, 1), 1e-12);
      gcCurve_w* out = gc_removeMiddleBcurveCtrlPoint(in);
      ASSERT_NE(out, in);
      gcBcurveRecord_c r;
      ASSERT_TRUE(gc_readBcurve(out, &r, false));
      EXPECT_EQ(r.count, 6);
      EXPECT_EQ(r.knots.size(), 10u);
      EXPECT_LT(offConic(out, k, 0, 1), 1e-12) << theta;
      // offConic measures the distance to the whole conic and would accept the wrong stretch of
      // it, so the ends are compared as well.
      EXPECT_LT(at(out, 0).distance(at(in, 0)), 1e-12);
      EXPECT_LT(at(out, 1).distance(at(in, 1)), 1e-12);
      out->destroy();
      in->destroy();
    }
  }
}

TEST_F(GeomTest, ConicRebuildsLeaveOtherLayoutsAndNullAlone) {
  // Six points, as many as the full conic has, but with three coordinates and no weight, so the
  // count alone must not trigger a rebuild.
  double cubicKnots[] = {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
  double cubic[] = {0, 0, 0, 1, 2, 0, 2, 1, 1, 3, -1, 2, 4, 0, 0, 5, 1, 1};
  gcBcurve_w* poly = gcBcurve_w::make(3, 4, 6, 0, cubicKnots, cubic);  // not rational
  double oneSpan[] = {0, 0, 0, 1, 1, 1};
  double quad[] = {1, 0, 0, 1, 1, 1, 0, 0.7071067811865476, 0, 1, 0, 1};
  gcBcurve_w* arc = gcBcurve_w::make(4, 3, 3, 0, oneSpan, quad);  // too few points
  gcBcurve_w* full = fullConic(kConics[0]);
  ASSERT_NE(poly, nullptr);
  ASSERT_NE(arc, nullptr);
  // Counted once the inputs exist, so an equal count at the end shows that the refused calls left
  // no extra curve behind.
  const int before = liveEntities();
  for (gcCurve_w* c : {static_cast<gcCurve_w*>(poly), static_cast<gcCurve_w*>(arc)}) {
    EXPECT_EQ(gc_rebuildClosedConicBcurve(c), c);
    EXPECT_EQ(gc_removeMiddleBcurveCtrlPoint(c), c);
  }
  EXPECT_EQ(gc_removeMiddleBcurveCtrlPoint(full), full);  // periodic: not an open arc
  gcCurve_w* nil = none<gcCurve_w>();
  EXPECT_EQ(gc_rebuildClosedConicBcurve(nil), nil);
  EXPECT_EQ(gc_removeMiddleBcurveCtrlPoint(nil), nil);
  EXPECT_EQ(liveEntities(), before);
  poly->destroy();
  arc->destroy();
  full->destroy();
}

// The kernel's own conversion gives the layouts above, control point for
// control point, so the rebuilds hold on it too.
TEST_F(GeomTest, KernelConversionOfConicsGivesTheRebuildLayouts) {
  const Conic k{1, 2, -1, 4, 1.5};
  const mgPoint_c centre(k.cx, k.cy, k.z);
  gcEllipse_w* e = gcEllipse_w::make(centre, k.a, k.b, mgUnitVector_c(1, 0, 0),
                                     mgUnitVector_c(0, 1, 0));
  ASSERT_NE(e, nullptr);
  // A failed ASSERT inside the lambda leaves the lambda and not the test, so the lines after a
  // call to same still run.
  auto same = [](gcCurve_w* a, gcCurve_w* b, bool periodic) {
    gcBcurveRecord_c ra, rb;
    ASSERT_TRUE(gc_readBcurve(a, &ra, true));
    ASSERT_TRUE(gc_readBcurve(b, &rb, true));
    EXPECT_EQ(ra.periodic, periodic ? 1 : 0);
    EXPECT_EQ(ra.periodic, rb.periodic);
    EXPECT_EQ(ra.dim, 4);
    ASSERT_EQ(ra.count, rb.count);
    ASSERT_EQ(ra.knots.size(), rb.knots.size());
    for (std::size_t i = 0; i < ra.knots.size(); ++i) EXPECT_NEAR(ra.knots[i], rb.knots[i], 1e-15);
    for (std::size_t i = 0; i < ra.coords.size(); ++i) EXPECT_NEAR(ra.coords[i], rb.coords[i], 1e-12) << i;
  };
  // Whole ellipse: equal ends.
  mgPoint_c ends[2] = {at(e, 0), at(e, 0)};
  gcCurve_w* full = e->getBcurveFromGeneralCurve(ends);
  ASSERT_NE(full, nullptr);
  gcBcurve_w* byHand = fullConic(k);
  same(full, byHand, true);
  gcCurve_w* rebuilt = gc_rebuildClosedConicBcurve(full);
  ASSERT_NE(rebuilt, full);
  EXPECT_LT(offConic(rebuilt, k, 0, 1), 1e-12);
  for (gcCurve_w* c : {rebuilt, full, static_cast<gcCurve_w*>(byHand)}) c->destroy();
  // Open arcs from parameter 0.
  for (double theta : {1.0, kPi, 4.7, 6.0}) {
    // theta is an angle on the unit circle, not the direction seen from the centre: on this
    // ellipse 1.0 gives the offset (2.16, 1.26), which lies at about 0.53 radians.
    mgPoint_c arcEnds[2] = {at(e, 0), at(e, theta)};
    gcCurve_w* arc = e->getBcurveFromGeneralCurve(arcEnds);
    ASSERT_NE(arc, nullptr);
    gcBcurve_w* hand = openArc(k, theta);
    same(arc, hand, false);
    gcCurve_w* out = gc_removeMiddleBcurveCtrlPoint(arc);
    ASSERT_NE(out, arc);
    EXPECT_LT(offConic(out, k, 0, 1), 1e-12) << theta;
    for (gcCurve_w* c : {out, arc, static_cast<gcCurve_w*>(hand)}) c->destroy();
  }
  e->destroy();
}
