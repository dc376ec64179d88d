// The ellipses a plane cuts from cylinders and cones in closed form, checked
// by their points lying on both surfaces, and edges whose general curves
// lie where their surfaces meet in analytic curves.
#include "session/attrib_test_support.h"

#include "brep/detail/gcSurfacePairEllipse.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcCone_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcPlane_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"

#include <cmath>

namespace {

class SurfacePairTest : public enginetest::EngineTest {};

constexpr double kPi = 3.14159265358979323846;

// The radius is 1 at z = 0 and grows with z, so the apex lies at z = -1 / tan(halfAngle), about
// -1.73 for 30 degrees. offCone relies on the same placement.
gcCone_w* cone(double halfAngle) {
  const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  const double r = 1.0;
  int s = 0, ifail = -1;
  CRCOSU(o, z, &r, &halfAngle, &s, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcCone_w>(s);
}

// Distance of p from the cone about z through radius 1 at z = 0.
double offCone(const mgPoint_c& p, double halfAngle) {
  // The value is the signed radial gap at the height of p, positive outside the cone. Below the
  // apex the subtracted radius turns negative, so points on the other nappe do not pass as lying
  // on the cone.
  const double apex = -1.0 / std::tan(halfAngle);
  return std::hypot(p.x(), p.y()) - (p.z() - apex) * std::tan(halfAngle);
}

}  // namespace

TEST_F(SurfacePairTest, APlaneCutsACylinderInTheTiltedEllipse) {
  gcCylinder_w* cyl = gcCylinder_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c(0, 0, 1), 2.0);
  ASSERT_NE(cyl, nullptr);
  // x + z = 3: 45 degrees to the axis.
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 3), mgUnitVector_c(1, 0, 1));
  mgPoint_c c;
  mgUnitVector_c a1, a2;
  double r1 = 0, r2 = 0;
  ASSERT_EQ(gc_planeCylinderEllipse(plane, cyl, &c, &a1, &a2, &r1, &r2), 1);
  // The axis x = y = 1 meets x + z = 3 at z = 2, which is the centre. The long radius is 2 / cos
  // 45 = 2.83 and the short one stays the cylinder's radius.
  EXPECT_NEAR(c.distance(mgPoint_c(1, 1, 2)), 0.0, 1e-12);
  EXPECT_NEAR(r1, 2.0 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(r2, 2.0, 1e-12);
  // The ends of both axes lie on the cylinder and in the plane.
  for (const mgPoint_c& p : {c + a1 * r1, c - a1 * r1, c + a2 * r2, c - a2 * r2}) {
    EXPECT_NEAR(std::hypot(p.x() - 1, p.y() - 1), 2.0, 1e-12);
    EXPECT_NEAR(p.x() + p.z(), 3.0, 1e-12);
  }
  // Nearly along the axis: no ellipse.
  const double k = 0.005;
  // The unit normal has an axial part of 0.005, so the plane is about 0.3 degrees off the axis.
  // The ellipse would be 2 / 0.005 = 400 long in its major radius, and the function declines it.
  gcPlane_w* steep =
      gcPlane_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(std::sqrt(1 - k * k), 0, k));
  EXPECT_EQ(gc_planeCylinderEllipse(steep, cyl, &c, &a1, &a2, &r1, &r2), 0);
}

TEST_F(SurfacePairTest, APlaneCutsAConeInAnEllipseOnlyAcrossTheNappe) {
  const double alpha = kPi / 6;
  gcCone_w* k = cone(alpha);
  struct Case {
    const char* what;
    mgUnitVector_c normal;
    int ellipse;
  };
  // With a half angle of 30 degrees the cut is closed as long as the normal leans less than 60
  // degrees from the axis. So 20 degrees gives an ellipse and 1.2 radians, about 69 degrees, does
  // not. Turning the normal over must not alter the answer.
  const Case cases[] = {
      {"across the axis: a circle", mgUnitVector_c(0, 0, 1), 1},
      {"tilted 20 degrees", mgUnitVector_c(std::sin(kPi / 9), 0, std::cos(kPi / 9)), 1},
      {"normal turned down", mgUnitVector_c(std::sin(kPi / 9), 0, -std::cos(kPi / 9)), 1},
      {"steeper than the generators", mgUnitVector_c(std::sin(1.2), 0, std::cos(1.2)), 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 2), t.normal);
    mgPoint_c c;
    mgUnitVector_c a1, a2;
    double r1 = 0, r2 = 0;
    ASSERT_EQ(gc_planeConeEllipse(plane, k, &c, &a1, &a2, &r1, &r2), t.ellipse);
    if (!t.ellipse) continue;
    for (const mgPoint_c& p : {c + a1 * r1, c - a1 * r1, c + a2 * r2, c - a2 * r2}) {
      EXPECT_NEAR(offCone(p, alpha), 0.0, 1e-9);
      // The plane passes through (0, 0, 2), so the offset from that point has no part along the
      // normal when p lies in the plane.
      EXPECT_NEAR((p - mgPoint_c(0, 0, 2)) % t.normal, 0.0, 1e-9);
    }
  }
}

TEST_F(SurfacePairTest, GeneralCurvesBetweenCylindersAreAnalyticOnlyForEqualCrossingOnes) {
  struct Case {
    const char* what;
    double radius;  // of the second cylinder; the first is 1
    int analytic;
  };
  // Two cylinders of equal radius whose axes cross meet in plane ellipses. With radii 1 and 0.7
  // the common curve is a true space curve and has no such form.
  const Case cases[] = {{"equal radii, axes crossing", 1.0, 1}, {"radii differ", 0.7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cylinders are 6 long and centred on the origin, so each passes right through the other.
    const double base1[3] = {0, 0, -3}, z[3] = {0, 0, 1};
    const double base2[3] = {-3, 0, 0}, x[3] = {1, 0, 0};
    double r1 = 1.0, r2 = c.radius, h = 6.0;
    int a = 0, b = 0, ifail = -1;
    CRCYSO(base1, z, &r1, &h, &a, &ifail);
    CRCYSO(base2, x, &r2, &h, &b, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    gcBody_w* target = gc_wrap<gcBody_w>(a);
    int count = 0;
    target->unite(gc_wrap<gcBody_w>(b), &count, 1);
    int general = 0;
    for (gcTopEnt_w* t : attribtest::edgesOf(target)) {
      gcEdge_w* e = reinterpret_cast<gcEdge_w*>(t);
      // Edges that already carry an analytic curve, such as the end circles, have nothing to
      // improve and must give 0. This branch also shows that the kinds may be left out.
      if (e->curveType() != PK_CLASS_bcurve && e->curveType() != PK_CLASS_icurve) {
        EXPECT_EQ(e->hasGoodGeomBadType(nullptr), 0);
        continue;
      }
      int kinds[2] = {0, 0};
      const int got = e->hasGoodGeomBadType(kinds);
      // Only edges between the two cylinder walls are of interest, so those bordering an end face
      // are skipped.
      if (kinds[0] != PK_CLASS_cyl || kinds[1] != PK_CLASS_cyl) continue;
      EXPECT_EQ(got, c.analytic);
      ++general;
    }
    // For equal radii the union may already hold analytic edges and leave no general one to test,
    // so a count is demanded just for the other case.
    if (c.radius != 1.0) {
      EXPECT_GT(general, 0);
    }
  }
}
