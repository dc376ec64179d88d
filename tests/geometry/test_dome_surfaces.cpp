// Dome surfaces checked against their analytic shapes: spheres and
// spheroids over a round base, surfaces of scaled control polygons, and a
// B-surface pushed through an apex with its boundary kept.
#include "geom_test_support.h"

#include "brep/gcWire_w.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcDomeSurfaces.h"
#include "geometry/gcSphere_w.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// Fills a new kernel list with all of v in one call, starting at position 1. The list belongs to
// the caller, and disc deletes its two after use.
int realList(const std::vector<double>& v) {
  int list = 0, ifail = -1;
  const int type = LIST_TYPE_real, one = 1, n = static_cast<int>(v.size());
  CRLIST(&type, &list, &ifail);
  PTRLLI(&list, &one, &n, v.data(), &ifail);
  return list;
}

// A round sheet of radius r in the plane z = 0 about the origin, bounded by
// one circle: a cone so flat (its half angle short of a right angle by
// 1e-7) that it lies within 1e-6 of the plane.
gcWire_w* disc(double r) {
  const double root[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, zero = 1e-3;
  const double angle = kPi / 2 - 1e-7;
  int cone = 0, ifail = -1;
  CRCOSU(root, axis, &zero, &angle, &cone, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The radius at slant distance v is zero + v * sin(angle). v0 makes that 0, the cone's apex, and
  // v1 makes it r, so the sheet is a full disc without a hole.
  const double v0 = -zero / std::sin(angle), v1 = (r - zero) / std::sin(angle);
  int lists[2] = {realList({0, 2 * kPi}), realList({v0, v1})};
  const int opts[2] = {15801, 15802}, nopts = 2;
  int body = 0;
  CRBYGE(&cone, &nopts, opts, lists, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  for (int l : lists) DELENT(&l, &ifail);
  return gc_wrap<gcWire_w>(body);
}

mgPoint_c surfAt(gcSurface_w* s, double u, double v) {
  mgPoint_c p;
  EXPECT_EQ(s->evaluatePoint(u, v, &p), 1);
  return p;
}

// Points over the whole parameter box.
std::vector<mgPoint_c> samples(gcSurface_w* s) {
  double ur[2], vr[2];
  s->parameterization(ur, vr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::vector<mgPoint_c> out;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j)
      out.push_back(surfAt(s, ur[0] + (ur[1] - ur[0]) * i / 6, vr[0] + (vr[1] - vr[0]) * j / 6));
  return out;
}

}  // namespace

TEST_F(GeomTest, DomesOverACircleAreTheSpheresAndSpheroidsThroughTheApex) {
  struct Case {
    const char* name;
    double apexHeight;
    // With 0 the base circle is the equator, centred at z = 0, and the height sets b. With 1 a
    // sphere goes through base and apex: for base radius 10 and height 5, a = (100 + 25) / 10 =
    // 12.5 and zc = 5 - 12.5 = -7.5.
    int spherical;
    // (x^2 + y^2) / a^2 + (z - zc)^2 / b^2 = 1
    double a, b, zc;
  } cases[] = {
      {"hemisphere", 10, 0, 10, 10, 0},
      {"spherical cap", 5, 1, 12.5, 12.5, -7.5},
      {"half spheroid", 5, 0, 10, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcWire_w* sheet = disc(10.0);
    const mgPoint_c apex(0, 0, c.apexHeight);
    gcSurface_w* s = gcBsurface_w::createEllipsolidSurface(sheet, apex, c.spherical, nullptr,
                                                           nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(alive(sheet));  // taken over
    for (const mgPoint_c& p : samples(s)) {
      const double f = (p.x() * p.x() + p.y() * p.y()) / (c.a * c.a) +
                       (p.z() - c.zc) * (p.z() - c.zc) / (c.b * c.b);
      // f has no unit: a point d off a sphere of radius 10 moves it by about 2 * d / 10, so 1e-5
      // allows about 5e-5 of length.
      EXPECT_NEAR(f, 1.0, 1e-5);
    }
    // The samples show that the surface lies on the shape, not how far it reaches; these points
    // show that it covers the apex and the base edge.
    for (const mgPoint_c& q : {apex, mgPoint_c(10, 0, 0), mgPoint_c(0, -10, 0)}) {
      mgPoint_c on;
      double d = -1.0;
      ASSERT_EQ(s->closestPointOn(q, &on, nullptr, &d, nullptr), 1);
      EXPECT_LT(q.distance(on), 1e-4);  // through the apex and the base edge
    }
  }
  // An apex on the sheet: nothing, and the sheet is still the caller's.
  gcWire_w* sheet = disc(10.0);
  // The point (1, 1, 0) lies inside the disc, so there is no height to build on. The sheet changes
  // hands on success only, as the liveness checks here and above show.
  EXPECT_EQ(gcBsurface_w::createEllipsolidSurface(sheet, mgPoint_c(1, 1, 0), 1, nullptr, nullptr),
            nullptr);
  EXPECT_TRUE(alive(sheet));
}

TEST_F(GeomTest, ScaledControlPolygonRowsConvergeOnTheirPoints) {
  gcBcurveRecord_c r;
  r.order = 2;
  r.count = 3;
  r.coords = {0, 0, 0, 2, 0, 0, 2, 2, 0};
  r.knots = {0, 0, 0.5, 1, 1};
  auto* boundary = static_cast<gcBcurve_w*>(gc_makeBcurve(r));
  ASSERT_NE(boundary, nullptr);
  mgPoint_c refs[3] = {mgPoint_c(0, 0, 0), mgPoint_c(0.5, 0.5, 1), mgPoint_c(1, 1, 2)};
  // Scale 1 keeps the boundary's polygon as row 0, and scale 0 draws row 2 together at refs[2].
  // The triple knots at both ends make the surface meet its first and last rows at v = 0 and v =
  // 1.
  double scales[3] = {1.0, 0.5, 0.0}, knotsV[6] = {0, 0, 0, 1, 1, 1}, weights[3] = {1, 1, 1};
  gcBsurface_w* s = gcBsurface_w::createScaledCntrlPtsSurf(boundary, refs, scales, 0, 3, 3,
                                                           knotsV, weights, 0);
  ASSERT_NE(s, nullptr);
  for (double u : {0.0, 0.3, 0.5, 1.0}) {
    mgPoint_c onBoundary;
    boundary->getParamPnt(u, &onBoundary, nullptr, nullptr, nullptr);
    EXPECT_NEAR3(surfAt(s, u, 0.0), onBoundary, 1e-12);  // row 0 is the boundary
    EXPECT_NEAR3(surfAt(s, u, 1.0), refs[2], 1e-12);     // the collapsed row, an apex
  }
}

TEST_F(GeomTest, ForcedThroughTheApexKeepsTheBoundary) {
  std::vector<double> c;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) c.insert(c.end(), {i / 4.0, j / 4.0, 0.0});
  // Five control points of order 4 need nine knots. The points are evenly spaced but the knots are
  // clamped, so x is not equal to u in general, and the side checks below compare the two surfaces
  // at equal parameters.
  double k[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  gcBsurface_w* flat = gcBsurface_w::make(3, 4, 4, 5, 5, c.data(), k, k, 0, 0);
  ASSERT_NE(flat, nullptr);
  const mgPoint_c apex(0.5, 0.5, 0.7);
  gcBsurface_w* dome = flat->forceBsurfaceThroughApex(apex);
  ASSERT_NE(dome, nullptr);
  gcSurfaceParam_c uv(0, 0);
  ASSERT_EQ(dome->reverseEvaluate(apex, &uv), 1);
  mgPoint_c on;
  dome->evaluatePoint(uv.u(), uv.v(), &on);
  EXPECT_NEAR3(on, apex, 1e-8);
  for (double t : {0.0, 0.3, 0.7, 1.0}) {
    // On this clamped grid a side depends on its outer row of control points alone, so the 3 by 3
    // inner points can move without disturbing the boundary or its parameters.
    EXPECT_NEAR3(surfAt(dome, t, 0.0), surfAt(flat, t, 0.0), 1e-12);
    EXPECT_NEAR3(surfAt(dome, 0.0, t), surfAt(flat, 0.0, t), 1e-12);
    EXPECT_NEAR3(surfAt(dome, t, 1.0), surfAt(flat, t, 1.0), 1e-12);
    EXPECT_NEAR3(surfAt(dome, 1.0, t), surfAt(flat, 1.0, t), 1e-12);
  }
  // Already through it: a copy.
  gcBsurface_w* same = flat->forceBsurfaceThroughApex(mgPoint_c(0.5, 0.5, 0));
  ASSERT_NE(same, nullptr);
  EXPECT_NE(same, flat);
}

TEST_F(GeomTest, FourSidedDomeIsBoundedByItsFourSides) {
  // A cubic with its inner control points at the thirds, so it runs evenly along the chord while
  // rising to 0.75 * lift at the middle: 0.375 for a lift of 0.5.
  auto side = [](const mgPoint_c& a, const mgPoint_c& b, double lift) {
    const mgVector_c d = b - a;
    gcBcurveRecord_c r;
    r.order = 4;
    r.count = 4;
    const mgPoint_c p[4] = {a, a + d * (1.0 / 3) + mgVector_c(0, 0, lift),
                            a + d * (2.0 / 3) + mgVector_c(0, 0, lift), b};
    for (const mgPoint_c& q : p) r.coords.insert(r.coords.end(), {q.x(), q.y(), q.z()});
    r.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    gcCurve_w* c = gc_makeBcurve(r);
    EXPECT_NE(c, nullptr);
    return c;
  };
  const mgPoint_c k1(0, 0, 0), k2(2, 0, 0), k3(0, 2, 0), k4(2, 2, 0);
  gcCurve_w* c[4] = {side(k1, k2, 0.5), side(k4, k3, 0.5), side(k1, k3, 0.3), side(k2, k4, 0.3)};
  gcDomeWires_c w;
  w.side1 = static_cast<gcWire_w*>(c[0]->makeEwire());
  w.side2 = static_cast<gcWire_w*>(c[1]->makeEwire());  // given the other way round
  w.side3 = static_cast<gcWire_w*>(c[2]->makeEwire());
  w.side4 = static_cast<gcWire_w*>(c[3]->makeEwire());
  gcSurface_w* s = gc_makeDomeSurfaceFromWires(w);
  ASSERT_NE(s, nullptr);
  // Sides 1 and 2 are expected at v = 0 and v = 1, sides 3 and 4 at u = 0 and u = 1. The second
  // probe runs from k3 to k4, against the curve handed in, because the surface must run side 2 the
  // same way as side 1.
  gcCurve_w* probe[4] = {side(k1, k2, 0.5), side(k3, k4, 0.5), side(k1, k3, 0.3),
                         side(k2, k4, 0.3)};
  for (double t : {0.0, 0.25, 0.5, 1.0}) {
    mgPoint_c p[4];
    for (int i = 0; i < 4; ++i) probe[i]->getParamPnt(t, &p[i], nullptr, nullptr, nullptr);
    EXPECT_NEAR3(surfAt(s, t, 0.0), p[0], 1e-9);
    EXPECT_NEAR3(surfAt(s, t, 1.0), p[1], 1e-9);
    EXPECT_NEAR3(surfAt(s, 0.0, t), p[2], 1e-9);
    EXPECT_NEAR3(surfAt(s, 1.0, t), p[3], 1e-9);
  }
}
