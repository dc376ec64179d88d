// Lofted surfaces through their sections and onto their guides: the guided
// loft of one profile, the conditioned loft with an apex or an end
// direction, and the segment loft that picks between them.
#include "geom_test_support.h"

#include "geometry/gcBcurveToolkit.h"
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcBsurface_w.h"
#include "platform/suObList.h"
#include "session/gcEntityList_c.h"
#include "geometry/gcLoftSurfaces.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// The count is fixed at 4, so poles must hold exactly four points. With each end knot at
// multiplicity 4, the order, the curve is one Bezier span that starts at the first pole and ends
// at the last, which lets the tests put profile and guide ends together exactly.
gcCurve_w* cubic(const std::vector<mgPoint_c>& poles) {
  gcBcurveRecord_c r;
  r.order = 4;
  r.count = 4;
  for (const mgPoint_c& p : poles) r.coords.insert(r.coords.end(), {p.x(), p.y(), p.z()});
  r.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  gcCurve_w* c = gc_makeBcurve(r);
  EXPECT_NE(c, nullptr);
  return c;
}

// A straight cubic from a to b, its parameter running evenly.
gcCurve_w* straight(const mgPoint_c& a, const mgPoint_c& b) {
  // Poles at the thirds of the chord make the cubic collapse to a + t * d. From (0, 0, 0) to (5,
  // 0, 0), for example, t = 0.5 gives (2.5, 0, 0).
  const mgVector_c d = b - a;
  return cubic({a, a + d * (1.0 / 3), a + d * (2.0 / 3), b});
}

// A closed cubic round the square of poles (+-r, +-r) at height z.
gcCurve_w* ring(double r, double z) {
  // A periodic record takes one knot more than it has poles, here five for four. The curve does
  // not pass through its poles, so the tests compare against curveAt and not against the corner
  // points.
  gcBcurveRecord_c rec;
  rec.order = 4;
  rec.count = 4;
  rec.periodic = 1;
  rec.coords = {r, -r, z, r, r, z, -r, r, z, -r, -r, z};
  rec.knots = {0, 0.25, 0.5, 0.75, 1};
  gcCurve_w* c = gc_makeBcurve(rec);
  EXPECT_NE(c, nullptr);
  return c;
}

mgPoint_c curveAt(gcCurve_w* c, double t) {
  mgPoint_c p;
  c->getParamPnt(t, &p, nullptr, nullptr, nullptr);
  return p;
}

mgPoint_c surfAt(gcSurface_w* s, double u, double v) {
  mgPoint_c p;
  EXPECT_EQ(s->evaluatePoint(u, v, &p), 1);
  return p;
}

mgVector_c dv(gcSurface_w* s, double u, double v) {
  // The evaluation asks for no u derivative and one v derivative, so the first three numbers of d
  // are read as the vector along v.
  double d[9];
  mgPoint_c p;
  s->evaluate(u, v, 0, 1, 0, &p, d, nullptr);
  return mgVector_c(d[0], d[1], d[2]);
}

}  // namespace

TEST_F(GeomTest, GuidedLoftOfOneProfileFollowsBothGuides) {
  gcCurve_w* profile =
      cubic({mgPoint_c(0, 0, 0), mgPoint_c(0, 0.5, 1), mgPoint_c(0, 1.5, 1), mgPoint_c(0, 2, 0)});
  // Each guide starts at an end of the profile, (0, 0, 0) and (0, 2, 0). The corners have to
  // agree, since the checks below want the surface to meet both guides and the profile at t = 0.
  gcCurve_w* guide1 = straight(mgPoint_c(0, 0, 0), mgPoint_c(5, 0, 0));
  gcCurve_w* guide2 =
      cubic({mgPoint_c(0, 2, 0), mgPoint_c(2, 2.5, 0), mgPoint_c(4, 2.5, 0.5), mgPoint_c(5, 2, 1)});
  gcSurface_w* s = gc_makeGuidedLoftSurface(profile, nullptr, guide1, guide2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->identity(), 4006);
  // The step 0.125 is exact in binary, so the loop reaches t = 1.0 itself and takes nine samples,
  // both ends among them.
  for (double t = 0.0; t <= 1.0; t += 0.125) {
    EXPECT_NEAR3(surfAt(s, 0.0, t), curveAt(guide1, t), 1e-9);  // the guides are the sides
    EXPECT_NEAR3(surfAt(s, 1.0, t), curveAt(guide2, t), 1e-9);
    EXPECT_NEAR3(surfAt(s, t, 0.0), curveAt(profile, t), 1e-9);  // the profile is the start
  }
  // The loft must leave its input curves to the caller.
  EXPECT_TRUE(alive(profile));
  EXPECT_EQ(gc_makeGuidedLoftSurface(nullptr, nullptr, guide1, guide2), nullptr);
}

TEST_F(GeomTest, ConditionedLoftClosesOnItsApexAndFollowsAStartDirection) {
  gcCurve_w* base = ring(2.0, 0.0);
  gcCurve_w* sections[1] = {base};
  gcConditionedLoft_c l;
  l.n = 1;
  l.sections = sections;
  // Index 1 is the end of the loft, v = 1. Index 0 is left as constructed, so the surface starts
  // on the ring at v = 0.
  l.apex[1] = 1;
  l.apexPoints[1] = mgPoint_c(0, 0, 3);
  gcSurface_w* dome = gc_makeConditionedLoftSurface(l);
  ASSERT_NE(dome, nullptr);
  // Quarter steps fall on the ring's knots, with the seam taken twice, at u = 0 and u = 1. At v =
  // 1 the whole row has to shrink to the single apex point.
  for (double u = 0.0; u <= 1.0; u += 0.25) {
    EXPECT_NEAR3(surfAt(dome, u, 1.0), mgPoint_c(0, 0, 3), 1e-9);
    EXPECT_NEAR3(surfAt(dome, u, 0.0), curveAt(base, u), 1e-9);
  }
  // Two rings one apart with a start direction along the axis: the loft
  // leaves the first ring along the axis.
  gcCurve_w* top = ring(3.0, 1.0);
  gcCurve_w* two[2] = {base, top};
  // The first vector is for the start ring. The one for the end is zero, and no derivative is
  // checked there.
  mgVector_c dirs[2] = {mgVector_c(0, 0, 1), mgVector_c(0, 0, 0)};
  gcConditionedLoft_c c;
  c.n = 2;
  c.sections = two;
  c.directions = dirs;
  gcSurface_w* s = gc_makeConditionedLoftSurface(c);
  ASSERT_NE(s, nullptr);
  for (double u : {0.0, 0.25, 0.5, 0.75}) {  // the ring's knot points
    const mgVector_c d = dv(s, u, 0.0);
    EXPECT_NEAR(d.x(), 0.0, 1e-9) << u;
    EXPECT_NEAR(d.y(), 0.0, 1e-9) << u;
    // Only a clear length along the axis is asked for. The sign is left open by the absolute
    // value.
    EXPECT_GT(std::abs(d.z()), 0.5);
  }
  // The value 0.3 lies between the knots 0.25 and 0.5, so the end ring is matched there too and
  // not just at its knot points.
  EXPECT_NEAR3(surfAt(s, 0.3, 1.0), curveAt(top, 0.3), 1e-9);
  // The count stays 2 while the second section is null, and one null section is enough to refuse
  // the whole loft.
  gcCurve_w* withNull[2] = {base, nullptr};
  c.sections = withNull;
  EXPECT_EQ(gc_makeConditionedLoftSurface(c), nullptr);
}

TEST_F(GeomTest, SegmentLoftTakesTheGuidedLoftWithoutConditions) {
  gcCurve_w* profile =
      cubic({mgPoint_c(0, 0, 0), mgPoint_c(0, 0.5, 1), mgPoint_c(0, 1.5, 1), mgPoint_c(0, 2, 0)});
  gcCurve_w* guide1 = straight(mgPoint_c(0, 0, 0), mgPoint_c(0, 0, 4));
  gcCurve_w* guide2 = straight(mgPoint_c(0, 2, 0), mgPoint_c(1, 2, 4));
  gcCurve_w* sections[1] = {profile};
  int apex[2] = {0, 0};
  // One section, two guides, no apex and null for the remaining conditions is the input that leads
  // to the guided loft. The checks are therefore the side checks of that loft.
  gcSurface_w* s = gc_makeLoftSegmentSurface(1, sections, guide1, guide2, 0, 0, apex, nullptr,
                                             nullptr, nullptr);
  ASSERT_NE(s, nullptr);
  for (double t : {0.0, 0.4, 1.0}) {
    EXPECT_NEAR3(surfAt(s, 0.0, t), curveAt(guide1, t), 1e-9);
    EXPECT_NEAR3(surfAt(s, 1.0, t), curveAt(guide2, t), 1e-9);
  }
}

TEST_F(GeomTest, ReloftOfAStripReproducesTheSurfaceItWasCutFrom) {
  // Cubic across u, linear in v (z rises with v), on four v knots.
  std::vector<double> c;
  const double bump[4] = {0, 0.8, -0.4, 0.2};
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 4; ++i) c.insert(c.end(), {i / 3.0, j / 5.0, bump[i] + 0.5 * j / 5.0});
  double ku[8] = {0, 0, 0, 0, 1, 1, 1, 1}, kv[10] = {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1};
  // Three coordinates, order 4 both ways, 4 poles in u and 6 in v. The u index runs fastest in c,
  // as the inner loop above fills it, and the knot counts are 4 + 4 = 8 and 6 + 4 = 10.
  gcBsurface_w* whole = gcBsurface_w::make(3, 4, 4, 4, 6, c.data(), ku, kv, 0, 0);
  ASSERT_NE(whole, nullptr);
  // The two strips share the line u = 0.5 and both keep the full v range.
  double left[2] = {0.0, 0.5}, right[2] = {0.5, 1.0}, all[2] = {0.0, 1.0};
  gcSurface_w* strip[2] = {whole->getBsplineSurfaceInRegion(left, all, 0, 0, 1e-9),
                           whole->getBsplineSurfaceInRegion(right, all, 0, 0, 1e-9)};
  ASSERT_NE(strip[0], nullptr);
  ASSERT_NE(strip[1], nullptr);
  gcSurface_w* r = gc_reloftBsurfaces(2, strip, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(r, nullptr);
  // Both surfaces are evaluated at the same (u, v), so the reloft has to restore the parameters as
  // well as the shape. The samples at u = 0.5 lie on the join.
  for (double u = 0.0; u <= 1.0; u += 0.125)
    for (double v = 0.0; v <= 1.0; v += 0.25)
      EXPECT_NEAR3(surfAt(r, u, v), surfAt(whole, u, v), 1e-7) << u << " " << v;
  EXPECT_TRUE(alive(strip[0]));
  EXPECT_EQ(gc_reloftBsurfaces(0, strip, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(GeomTest, ConditionedLoftLeavesAFaceAlongItsTangentPlane) {
  double box[9] = {5, 5, 0, 0, 0, 1, 10, 10, 10};
  gcBody_w* body = gcBody_w::createBodyFromBox(box);
  ASSERT_NE(body, nullptr);
  gcEntityList_c all;
  body->getFaces(&all);
  suObList top;
  for (int i = 0; i < all.count(); ++i) {
    auto* f = static_cast<gcFace_w*>(all.getAt(i));
    // The point (5, 5, 10) is the middle of the top, away from every edge, so no side face can
    // pass the test as well.
    if (f->isPointOn(mgPoint_c(5, 5, 10), 1e-6)) top.AddTail(f);
  }
  ASSERT_EQ(top.GetCount(), 1);
  gcCurve_w* onFace = straight(mgPoint_c(0, 5, 10), mgPoint_c(10, 5, 10));
  gcCurve_w* above = straight(mgPoint_c(0, 5, 15), mgPoint_c(10, 5, 15));
  gcCurve_w* sections[2] = {onFace, above};
  gcConditionedLoft_c l;
  l.n = 2;
  l.sections = sections;
  l.startFaces = &top;
  gcSurface_w* s = gc_makeConditionedLoftSurface(l);
  ASSERT_NE(s, nullptr);
  for (double u : {0.0, 1.0}) {  // the section's knot points
    const mgVector_c d = dv(s, u, 0.0);
    EXPECT_NEAR(d.z(), 0.0, 1e-9) << u;  // in the face's tangent plane
    // The length 5 equals the distance between the sections, from z = 10 to z = 15.
    EXPECT_NEAR(d.length(), 5.0, 1e-9) << u;
  }
  EXPECT_NEAR3(surfAt(s, 0.5, 1.0), mgPoint_c(5, 5, 15), 1e-9);
  EXPECT_TRUE(alive(onFace));
  EXPECT_TRUE(alive(above));
}
