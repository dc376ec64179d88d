// Surface wrappers: kinds and linear directions, evaluation, parameters,
// clamping, transforms, and the readers and makers of the surface kinds.
#include "geom_test_support.h"

#include "geometry/gcCone_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcExtruSurface_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcOffsetSurface_w.h"
#include "geometry/gcPlaneDistance.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcRevSurface_w.h"
#include "geometry/gcSphere_w.h"
#include "geometry/gcTorus_w.h"
#include "platform/mgXformMakers.h"
#include "session/gcIntList_c.h"

#include <cmath>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

// Makes surfaces of several kinds and checks what their wrappers report. Surfaces come from the
// wrappers' own makers or, through the helpers here, from direct kernel calls whose tag
// kernelSurface wraps. The tests then go from identity and evaluation to parameter ranges,
// transforms, the readers of the single kinds, and planes. Many calls are repeated on the null
// handle from none<>(), and outputs are often preset to odd values such as 7 or 9 to show whether
// a call wrote to them.
gcSurface_w* kernelSurface(int tag) { return gc_wrap<gcSurface_w>(tag); }

gcSurface_w* cone(const mgPoint_c& p, const mgUnitVector_c& axis, double r, double a) {
  int tag = 0, ifail = -1;
  // The kernel routine takes its arguments by address and answers through a tag and a failure
  // code. The code is checked with EXPECT, since a function that returns a value cannot use
  // ASSERT.
  CRCOSU(p.data(), axis.data(), &r, &a, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kernelSurface(tag);
}
gcSurface_w* sphere(const mgPoint_c& c, double r) {
  int tag = 0, ifail = -1;
  CRSPSU(c.data(), &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kernelSurface(tag);
}
gcSurface_w* torus(const mgPoint_c& c, const mgUnitVector_c& axis, double R, double r) {
  int tag = 0, ifail = -1;
  CRTOSU(c.data(), axis.data(), &R, &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kernelSurface(tag);
}
gcSurface_w* offset(gcSurface_w* base, double d) {
  // The tag is put in a local because the kernel call needs its address. The base surface stays
  // alive and can be used again by the caller.
  int b = gc_tagOf(base), tag = 0, ifail = -1;
  CROFSU(&b, &d, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kernelSurface(tag);
}
gcSurface_w* extrusion(const mgUnitVector_c& dir) {
  gcCurve_w* profile = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  mgUnitVector_c d = dir;
  gcSurface_w* s = gcExtruSurface_w::make(profile, d);
  // The profile can go at once: the surface keeps a profile of its own, as the extrusion test
  // below confirms.
  profile->destroy();
  return s;
}

const mgUnitVector_c kZ = mgUnitVector_c::zAxis;

}  // namespace

TEST_F(GeomTest, SurfaceIdentityIsItsKindAndMinusOneForOtherEntities) {
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(), kZ, 1.0);
  struct Case {
    const char* name;
    // Held as const void* because the table also lists a line and a null, which are not surfaces.
    const void* entity;
    int kind;
  } cases[] = {
      {"plane", gcPlane_w::make(mgPoint_c(), kZ), 4001},
      {"cylinder", cyl, 4002},
      {"cone", cone(mgPoint_c(), kZ, 1, 0.3), 4003},
      {"sphere", sphere(mgPoint_c(), 1), 4004},
      {"torus", torus(mgPoint_c(), kZ, 3, 1), 4005},
      {"offset", offset(cyl, 0.5), 4008},
      {"extrusion", extrusion(kZ), 4009},
      {"line", gcLine_w::make(mgPoint_c(), kZ), -1},
      {"null", none<gcSurface_w>(), -1},
  };
  // The cast does not check the kind, so identity() has to look at the entity itself and answer -1
  // for the line and the null.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<const gcSurface_w*>(c.entity)->identity(), c.kind) << c.name;
  EXPECT_EQ(gcSurface_w::unknownType(), -1);
}

TEST_F(GeomTest, LinearDirectionAndCylindricalTestFollowTheKind) {
  const mgUnitVector_c dir = mgUnitVector_c(mgVector_c(0, 1, 1));
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(), dir, 1.0);
  gcSurface_w* ext = extrusion(dir);
  struct Case {
    const char* name;
    gcSurface_w* s;
    int allowPlane;
    // linear is the expected result of getLinearDirection and cylindricalAlongDir that of
    // isCylindricalInDir; isPlane is the flag both calls write. The offset of an extrusion stays
    // linear, while the offset of a cylinder does not count as linear here.
    int linear, cylindricalAlongDir, isPlane;
  } cases[] = {
      {"cylinder", cyl, 0, 1, 1, 0},
      {"extrusion", ext, 0, 1, 1, 0},
      {"offset of extrusion", offset(ext, 0.2), 0, 1, 1, 0},
      {"offset of cylinder", offset(cyl, 0.2), 0, 0, 0, 0},
      {"cone", cone(mgPoint_c(), dir, 1, 0.3), 0, 0, 0, 0},
      {"plane, no planes", gcPlane_w::make(mgPoint_c(), mgUnitVector_c::xAxis), 0, 0, 0, 0},
      // The plane x = 0 contains dir.
      {"plane containing dir", gcPlane_w::make(mgPoint_c(), mgUnitVector_c::xAxis), 1, 1, 1, 1},
      {"plane across dir", gcPlane_w::make(mgPoint_c(), dir), 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgUnitVector_c got;
    // Preset to -1 so that the comparison also fails when a call leaves the flag unwritten, even
    // for an expected 0.
    int isPlane = -1;
    EXPECT_EQ(c.s->getLinearDirection(&got, c.allowPlane, &isPlane), c.linear);
    EXPECT_EQ(isPlane, c.isPlane);
    // A plane contains many directions, so the one returned for it is not compared.
    if (c.linear && !c.isPlane) {
      // Between vectors % is the dot product. For unit vectors its size is 1 when they are
      // parallel, and fabs accepts either sense.
      EXPECT_NEAR(std::fabs(got % dir), 1.0, 1e-12);
    }
    isPlane = -1;
    EXPECT_EQ(c.s->isCylindricalInDir(dir, c.allowPlane, &isPlane), c.cylindricalAlongDir);
    EXPECT_EQ(isPlane, c.isPlane);
  }
}

TEST_F(GeomTest, EvaluateGivesPointDerivativesAndUnitNormal) {
  gcSurface_w* s = sphere(mgPoint_c(1, 2, 3), 2.0);
  mgPoint_c p;
  mgVector_c n;
  // Orders 1 and 1 make (1 + 1)(1 + 1) = 4 terms. The point goes to p, which leaves three vectors,
  // or nine doubles, with the u derivative first and the v derivative at d + 3.
  double d[9] = {};
  ASSERT_EQ(s->evaluate(0.5, 0.3, 1, 1, 1, &p, d, &n), 1);
  const double cu = std::cos(0.5), su = std::sin(0.5), cv = std::cos(0.3), sv = std::sin(0.3);
  // The sphere's axis is +z; its x axis is the kernel's, read at u = 0.
  mgPoint_c p0;
  ASSERT_EQ(s->evaluatePoint(0.0, 0.0, &p0), 1);
  // Between vectors * is the cross product, so y completes a right-handed frame from the axis and
  // the measured x direction.
  const mgVector_c x = mgUnitVector_c(p0 - mgPoint_c(1, 2, 3)), z(0, 0, 1), y = z * x;
  // Unit vector from the centre to the point at u = 0.5, v = 0.3. It serves three times: doubled
  // as the position, and as the expected normal of both evaluation calls.
  const mgVector_c radial = (x * cu + y * su) * cv + z * sv;
  EXPECT_PRED_FORMAT3(near3, p - mgPoint_c(1, 2, 3), radial * 2.0, 1e-12);
  // The u derivative shrinks towards the poles with cos v: its length here is 2 cos 0.3, about
  // 1.911, while the v derivative keeps length 2.
  EXPECT_PRED_FORMAT3(near3, mgVector_c(d), (x * -su + y * cu) * (2.0 * cv), 1e-12);
  EXPECT_PRED_FORMAT3(near3, mgVector_c(d + 3), (x * cu + y * su) * (-2.0 * sv) + z * (2.0 * cv),
                      1e-12);
  EXPECT_PRED_FORMAT3(near3, n, radial, 1e-12);
  mgPoint_c q;
  mgVector_c m;
  ASSERT_EQ(s->evaluateNormal(0.5, 0.3, &q, &m), 1);
  EXPECT_PRED_FORMAT3(near3, m, radial, 1e-12);
}

TEST_F(GeomTest, EvaluateWritesNoDerivativesForOrderZeroAndRefusesLargeOrders) {
  gcSurface_w* s = gcCylinder_w::make(mgPoint_c(), kZ, 1.0);
  double d[3] = {7, 7, 7};
  mgPoint_c p(9, 9, 9);
  // Order 0 in both directions asks for the point alone, so the array keeps its 7.
  ASSERT_EQ(s->evaluate(0.1, 0.2, 0, 0, 0, &p, d, nullptr), 1);
  EXPECT_EQ(d[0], 7);
  // (nu + 1)(nv + 1) = 12 exceeds what callers may ask: refused, nothing written.
  double big[40] = {};
  mgPoint_c q(9, 9, 9);
  EXPECT_EQ(s->evaluate(0.1, 0.2, 2, 3, 0, &q, big, nullptr), 0);
  EXPECT_EQ(q, mgPoint_c(9, 9, 9));
  // A negative order is refused like one that is too large, and q must still hold its preset value
  // at the end.
  EXPECT_EQ(s->evaluate(0.1, 0.2, -1, 0, 0, &q, big, nullptr), 0);
  // A failing kernel answer leaves the outputs too.
  EXPECT_EQ(none<gcSurface_w>()->evaluatePoint(0, 0, &q), 0);
  EXPECT_EQ(q, mgPoint_c(9, 9, 9));
}

TEST_F(GeomTest, ReverseEvaluateRoundTripsAndLeavesThePairOnFailure) {
  gcSurface_w* s = torus(mgPoint_c(0, 0, 1), mgUnitVector_c(mgVector_c(1, 1, 0)), 4, 1);
  // Each pair lies between 0 and 2 pi, and reverseEvaluate has to return these very numbers, not
  // equivalents a whole period away.
  const double cases[][2] = {{0.2, 0.3}, {3.0, 5.5}, {6.0, 1.0}};
  for (auto& c : cases) {
    mgPoint_c p;
    ASSERT_EQ(s->evaluatePoint(c[0], c[1], &p), 1);
    gcSurfaceParam_c uv;
    ASSERT_EQ(s->reverseEvaluate(p, &uv), 1);
    EXPECT_NEAR(uv.u(), c[0], 1e-8);
    EXPECT_NEAR(uv.v(), c[1], 1e-8);
  }
  // Preset pair for the failing call: a null surface must return 0 and leave both values alone.
  gcSurfaceParam_c keep(5.0, 6.0);
  EXPECT_EQ(none<gcSurface_w>()->reverseEvaluate(mgPoint_c(), &keep), 0);
  EXPECT_EQ(keep.u(), 5.0);
  EXPECT_EQ(keep.v(), 6.0);
}

TEST_F(GeomTest, ParameterizationAndPeriodicityPerKind) {
  struct Case {
    const char* name;
    gcSurface_w* s;
    int uPeriodic, vPeriodic;
    bool vSingularEnds;  // both ends of v are points (the poles)
  } cases[] = {
      {"plane", gcPlane_w::make(mgPoint_c(), kZ), 0, 0, false},
      {"cylinder", gcCylinder_w::make(mgPoint_c(), kZ, 1), 1, 0, false},
      {"sphere", sphere(mgPoint_c(), 1), 1, 0, true},
      {"torus", torus(mgPoint_c(), kZ, 3, 1), 1, 1, false},
      {"extrusion of a circle", extrusion(kZ), 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double ur[2], vr[2];
    int uf = 0, vf = 0, nu = -1, nv = -1;
    gcIntList_c ul, vl;
    ASSERT_EQ(c.s->parameterization(ur, vr, &uf, &vf, &ul, &nu, &vl, &nv), 1);
    // Both sides are truth values, so the check fails if the code is missing on a periodic surface
    // and also if it appears on one that is not.
    EXPECT_EQ(uf == 13701, c.uPeriodic == 1);
    EXPECT_EQ(vf == 13701, c.vPeriodic == 1);
    // The form lists: periodicity, closure, the two end forms (13741 a
    // singular end), and 13740 for an angle.
    EXPECT_EQ(nu, ul.count());
    EXPECT_EQ(nv, vl.count());
    // ASSERT, because the reads below use entries 0 to 3 and must not run on a shorter list.
    ASSERT_GE(nu, 4);
    ASSERT_GE(nv, 4);
    EXPECT_EQ(ul.getAt(0), uf);
    EXPECT_EQ(vl.getAt(0), vf);
    EXPECT_EQ(ul.getAt(1) == 13746, c.uPeriodic == 1);
    // For the sphere both v ends are poles, so entries 2 and 3 are both 13741. For the other kinds
    // at least one of them must differ.
    EXPECT_EQ(vl.getAt(2) == 13741 && vl.getAt(3) == 13741, c.vSingularEnds);
    // A fifth entry is expected just where u is an angle. The cylinder's u list is 13701, 13746,
    // two end forms and 13740, so nu is 5; the plane's must not have that shape.
    EXPECT_EQ(nu == 5 && ul.getAt(4) == 13740, c.uPeriodic == 1);
    EXPECT_LT(ur[0], ur[1]);
    if (c.uPeriodic) {
      EXPECT_NEAR(ur[1] - ur[0], 2 * kPi, 1e-12);
    }
    int up = -1, vp = -1;
    // The result is 1 if either direction is periodic: the cylinder gives 1 with up 1 and vp 0.
    EXPECT_EQ(c.s->isPeriodic(&up, &vp), c.uPeriodic || c.vPeriodic);
    EXPECT_EQ(up, c.uPeriodic);
    EXPECT_EQ(vp, c.vPeriodic);
  }
  int up = -1;
  // Unlike the evaluators, isPeriodic does write on failure: up goes from -1 to 0. The second
  // output may be null.
  EXPECT_EQ(none<gcSurface_w>()->isPeriodic(&up, nullptr), 0);
  EXPECT_EQ(up, 0);
}

TEST_F(GeomTest, CornerPointsAreTheBoxCorners) {
  gcSurface_w* s = sphere(mgPoint_c(), 2.0);
  mgPoint_c c[4];
  // The corners run through v as low, high, low, high. On a sphere those v ends are the poles,
  // where u has no effect, so the expected points do not depend on where u begins.
  s->getCornerPoints(&c[0], &c[1], &c[2], &c[3]);
  EXPECT_PRED_FORMAT3(near3, c[0] - mgPoint_c(), mgVector_c(0, 0, -2), 1e-12);
  EXPECT_PRED_FORMAT3(near3, c[1] - mgPoint_c(), mgVector_c(0, 0, 2), 1e-12);
  EXPECT_PRED_FORMAT3(near3, c[2] - mgPoint_c(), mgVector_c(0, 0, -2), 1e-12);
  EXPECT_PRED_FORMAT3(near3, c[3] - mgPoint_c(), mgVector_c(0, 0, 2), 1e-12);
}

TEST_F(GeomTest, ForceSpcurveClampsOnlyBoundedParametersAndWholeEntries) {
  gcSurface_w* s = sphere(mgPoint_c(), 1.0);  // u periodic, v in [-pi/2, pi/2]
  // Stride 3: two whole entries; the last value is a remainder.
  double pairs[7] = {-1.0, 5.0, 42.0, 9.0, -5.0, 42.0, 99.0};
  // The arguments are the array, its length in doubles, the stride and a flag that turns clamping
  // on. 7 / 3 gives two entries, (-1, 5) and (9, -5); just their v values are pulled to pi/2 and
  // -pi/2.
  ASSERT_EQ(s->forceSpcurveToSurface(pairs, 7, 3, 1), 1);
  EXPECT_EQ(pairs[0], -1.0);
  EXPECT_DOUBLE_EQ(pairs[1], kPi / 2);
  EXPECT_EQ(pairs[2], 42.0);
  EXPECT_EQ(pairs[3], 9.0);
  EXPECT_DOUBLE_EQ(pairs[4], -kPi / 2);
  EXPECT_EQ(pairs[6], 99.0);
  double same[2] = {-1.0, 5.0};
  // With the flag at 0 the call succeeds without touching the values, so v stays at 5, outside the
  // range.
  EXPECT_EQ(s->forceSpcurveToSurface(same, 2, 2, 0), 1);
  EXPECT_EQ(same[1], 5.0);
  EXPECT_EQ(s->forceSpcurveToSurface(same, 2, 1, 1), 0);  // no room for a pair
  EXPECT_EQ(none<gcSurface_w>()->forceSpcurveToSurface(same, 2, 2, 1), 0);
}

TEST_F(GeomTest, TransformMovesTheSurfaceWithItsPoints) {
  gcCylinder_w* s = gcCylinder_w::make(mgPoint_c(1, 0, 0), kZ, 2.0);
  const mgXform_c x = mg_RotateXform(mgPoint_c(0, 0, 0), mgUnitVector_c::xAxis, kPi / 2) *
                      mg_TranslateXform(mgVector_c(0, 5, 0));
  mgPoint_c before;
  ASSERT_EQ(s->evaluatePoint(0.7, 3.0, &before), 1);
  *s *= x;
  // Points are multiplied from the left, and the same x is applied to the surface and to the
  // point, so the two can be compared.
  const mgPoint_c moved = before * x;
  gcSurfaceParam_c uv;
  // The moved point is inverted and evaluated again instead of reusing (0.7, 3.0). The check is
  // that the point lies on the moved cylinder, not that its parameters stay the same.
  ASSERT_EQ(s->reverseEvaluate(moved, &uv), 1);
  mgPoint_c back;
  ASSERT_EQ(s->evaluatePoint(uv.u(), uv.v(), &back), 1);
  EXPECT_PRED_FORMAT3(near3, back - moved, mgVector_c(), 1e-9);
  EXPECT_PRED_FORMAT3(near3, s->origin() - mgPoint_c(), mgVector_c(mgPoint_c(1, 0, 0) * x - mgPoint_c()), 1e-9);
  // Rotation and translation keep lengths, so the radius must come through unchanged.
  EXPECT_NEAR(s->radius(), 2.0, 1e-12);
}

TEST_F(GeomTest, GetAxisForAxialKindsAndPlanes) {
  const mgUnitVector_c a(mgVector_c(1, 0, 1));
  struct Case {
    const char* name;
    gcSurface_w* s;
    int result;
    // Kept apart from result because a plane returns 0 yet still fills in its root and normal. A
    // result of 0 therefore does not mean that the outputs are untouched; for the sphere they are.
    bool written;
  } cases[] = {
      {"cylinder", gcCylinder_w::make(mgPoint_c(1, 2, 3), a, 1), 1, true},
      {"cone", cone(mgPoint_c(1, 2, 3), a, 1, 0.4), 1, true},
      {"torus", torus(mgPoint_c(1, 2, 3), a, 3, 1), 1, true},
      {"plane", gcPlane_w::make(mgPoint_c(1, 2, 3), a), 0, true},
      {"sphere", sphere(mgPoint_c(1, 2, 3), 1), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgPoint_c p(9, 9, 9);
    mgUnitVector_c d;
    EXPECT_EQ(c.s->getAxis(&p, &d), c.result);
    if (c.written) {
      EXPECT_EQ(p, mgPoint_c(1, 2, 3));
      EXPECT_PRED_FORMAT3(near3, d, a, 1e-12);
    } else {
      // The point must still hold its preset value; the direction is not checked in this case.
      EXPECT_EQ(p, mgPoint_c(9, 9, 9));
    }
  }
}

TEST_F(GeomTest, CurvatureAndPointEvaluationOfASphere) {
  gcSurface_w* s = sphere(mgPoint_c(), 4.0);
  double uv[2] = {0.3, 0.4}, k[2] = {0, 0}, out[11] = {};
  ASSERT_EQ(s->evaluateCurvature(uv, k), 1);
  // Both principal curvatures of a sphere are 1 / radius, here 1 / 4 = 0.25. Their sign depends on
  // which way the normal faces, hence fabs.
  EXPECT_NEAR(std::fabs(k[0]), 0.25, 1e-9);
  EXPECT_NEAR(std::fabs(k[1]), 0.25, 1e-9);
  ASSERT_EQ(s->evaluateAtPoint(uv, out), 1);
  // The first three doubles are the point, 4 from the origin where the sphere is centred; the next
  // three form a unit vector. The remaining five are not checked.
  EXPECT_NEAR(mgVector_c(out).length(), 4.0, 1e-12);
  EXPECT_NEAR(mgVector_c(out + 3).length(), 1.0, 1e-12);
  EXPECT_EQ(none<gcSurface_w>()->evaluateCurvature(uv, k), 0);
}

TEST_F(GeomTest, CopyIsIndependentAndDestroyDeletes) {
  gcSurface_w* s = torus(mgPoint_c(), kZ, 3, 1);
  gcSurface_w* c = s->copy();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, s);
  s->destroy();
  // After destroy the pointer serves merely as a handle to ask about; nothing may be read through
  // it.
  EXPECT_FALSE(alive(s));
  EXPECT_TRUE(alive(c));
  EXPECT_EQ(none<gcSurface_w>()->copy(), nullptr);
  // Destroying a null handle must simply return.
  none<gcSurface_w>()->destroy();
}

// ------------------------------------------------------------------ kinds

TEST_F(GeomTest, AnalyticReadersGiveTheValuesTheSurfacesWereMadeWith) {
  // Normalised to (0, 0.6, 0.8), an axis off the coordinate directions, so mixed-up components
  // would show.
  const mgUnitVector_c a(mgVector_c(0, 3, 4));
  gcCylinder_w* cyl = gcCylinder_w::make(mgPoint_c(1, 2, 3), a, 2.5);
  EXPECT_EQ(cyl->origin(), mgPoint_c(1, 2, 3));
  EXPECT_PRED_FORMAT3(near3, cyl->axis(), a, 1e-12);
  EXPECT_DOUBLE_EQ(cyl->radius(), 2.5);
  mgPoint_c p;
  mgUnitVector_c d;
  double r = 0;
  cyl->outputCylinder(&p, &d, r);
  EXPECT_EQ(p, cyl->origin());
  // A tolerance of 0: outputCylinder must give exactly what the single readers give.
  EXPECT_PRED_FORMAT3(near3, d, cyl->axis(), 0.0);
  EXPECT_EQ(r, cyl->radius());

  // The helper returns a general surface, so its tag is wrapped again as the specific kind to
  // reach that kind's readers. The sphere and torus below do the same.
  auto* co = gc_wrap<gcCone_w>(gc_tagOf(cone(mgPoint_c(0, 1, 0), a, 1.5, 0.35)));
  EXPECT_EQ(co->origin(), mgPoint_c(0, 1, 0));
  EXPECT_PRED_FORMAT3(near3, co->axis(), a, 1e-12);
  EXPECT_DOUBLE_EQ(co->radius(), 1.5);
  EXPECT_DOUBLE_EQ(co->halfAngle(), 0.35);

  auto* sp = gc_wrap<gcSphere_w>(gc_tagOf(sphere(mgPoint_c(4, 0, 0), 3)));
  EXPECT_EQ(sp->center(), mgPoint_c(4, 0, 0));
  EXPECT_DOUBLE_EQ(sp->radius(), 3);

  auto* to = gc_wrap<gcTorus_w>(gc_tagOf(torus(mgPoint_c(0, 0, 2), a, 5, 1.25)));
  EXPECT_EQ(to->center(), mgPoint_c(0, 0, 2));
  EXPECT_PRED_FORMAT3(near3, to->axis(), a, 1e-12);
  EXPECT_DOUBLE_EQ(to->majorRadius(), 5);
  EXPECT_DOUBLE_EQ(to->minorRadius(), 1.25);

  // A zero radius and an axis without direction are both refused with null instead of giving a
  // degenerate cylinder.
  EXPECT_EQ(gcCylinder_w::make(mgPoint_c(), a, 0.0), nullptr);
  EXPECT_EQ(gcCylinder_w::make(mgPoint_c(), mgUnitVector_c(mgVector_c()), 1.0), nullptr);
  EXPECT_EQ(none<gcCylinder_w>()->radius(), 0.0);
}

TEST_F(GeomTest, ExtrusionReportsItsProfileAndAUnitDirection) {
  gcCurve_w* profile = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  // A direction of another length: the kernel takes its direction only.
  mgUnitVector_c d = mgUnitVector_c::yAxis;
  auto* s = gcExtruSurface_w::make(profile, d);
  ASSERT_NE(s, nullptr);
  gcCurve_w* got = nullptr;
  mgUnitVector_c dir;
  int flag = -1;
  s->getData(&got, &dir, &flag);
  // The surface hands back a profile of its own, not the caller's curve.
  EXPECT_NE(got, profile);
  EXPECT_EQ(got->identity(), gcEnt_w::lineType());
  EXPECT_PRED_FORMAT3(near3, dir, mgVector_c(0, 1, 0), 1e-15);
  EXPECT_EQ(flag, 0);
  mgUnitVector_c e;
  s->getExtruDirection(&e);
  EXPECT_PRED_FORMAT3(near3, e, dir, 0.0);
  EXPECT_EQ(gcExtruSurface_w::make(none<gcCurve_w>(), d), nullptr);
  // Starts out non-null on purpose. The plane below is wrapped as an extrusion, and getData has to
  // notice the wrong kind and clear the pointer.
  gcCurve_w* p2 = profile;
  gc_wrap<gcExtruSurface_w>(gc_tagOf(gcPlane_w::make(mgPoint_c(), kZ)))->getData(&p2, &dir, &flag);
  EXPECT_EQ(p2, nullptr);
}

TEST_F(GeomTest, OffsetSurfaceReportsItsBaseAndDistance) {
  gcSurface_w* base = sphere(mgPoint_c(), 2);
  // The offset surface is wrapped again under its own kind because offset() returns the general
  // type.
  auto* s = gc_wrap<gcOffsetSurface_w>(gc_tagOf(offset(base, 0.5)));
  gcSurface_w* got = nullptr;
  double dist = 0;
  int flag = -1;
  s->getData(&got, &dist, &flag);
  // The base is recognised by its kind alone; the test does not ask whether it is the same entity
  // as the one passed in.
  EXPECT_EQ(got->identity(), gcEnt_w::sphereType());
  EXPECT_EQ(dist, 0.5);
  EXPECT_EQ(flag, 0);
}

TEST_F(GeomTest, RevolvedSurfaceReportsItsRangeOnlyWhenMadeWithOne) {
  gcCurve_w* profile = gcLine_w::make(mgPoint_c(2, 0, 0), kZ);
  mgPoint_c o;
  mgUnitVector_c axis = kZ;
  auto* full = gcRevSurface_w::make(profile, o, axis, nullptr);
  double range[2] = {0.25, 1.5};
  auto* part = gcRevSurface_w::make(profile, o, axis, range);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(part, nullptr);
  // Taken once both surfaces exist, so the growth measured below comes from the two getData calls
  // alone.
  const int live = liveEntities();

  gcCurve_w* got = nullptr;
  mgPoint_c p;
  mgUnitVector_c a;
  int indicator = -1, second = -1;
  double r[2] = {7, 7};
  // Without a range the indicator is 0 and r keeps its 7s, so callers must look at the indicator
  // before they use r.
  full->getData(&got, &p, &a, &indicator, r, &second);
  EXPECT_EQ(indicator, 0);
  EXPECT_EQ(r[0], 7);
  EXPECT_EQ(got->identity(), gcEnt_w::lineType());
  EXPECT_PRED_FORMAT3(near3, a, kZ, 1e-15);
  part->getData(&got, &p, &a, &indicator, r, &second);
  // Indicator 2 goes with a filled range, which comes back exactly as it was given to make.
  EXPECT_EQ(indicator, 2);
  EXPECT_EQ(r[0], 0.25);
  EXPECT_EQ(r[1], 1.5);
  // The range list the kernel hands out does not outlive the reader; the
  // profiles it made are the surfaces' own.
  EXPECT_EQ(liveEntities(), live + 2);
  int up = -1;
  part->isPeriodic(&up, nullptr);
  // The part covers 1.25 of a full turn's 2 pi, so u does not close on itself.
  EXPECT_EQ(up, 0);
  // An empty range, with start equal to end, is refused.
  double bad[2] = {1.0, 1.0};
  EXPECT_EQ(gcRevSurface_w::make(profile, o, axis, bad), nullptr);
}

// ------------------------------------------------------------------ planes

TEST_F(GeomTest, PlaneReadersUseTheOrientedNormal) {
  gcPlane_w* pl = gcPlane_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c(mgVector_c(0, 0, 2)));
  EXPECT_EQ(pl->rootPoint(), mgPoint_c(1, 2, 3));
  EXPECT_PRED_FORMAT3(near3, pl->normal(), kZ, 1e-15);
  EXPECT_EQ(pl->oppositeSense(), 0);
  int plane = gc_tagOf(pl), ifail = -1;
  // The kernel turns the surface by its tag, without going through the wrapper. The reads that
  // follow must therefore reflect the kernel's present state, not values from before the call.
  NEGENT(&plane, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(pl->oppositeSense(), 1);
  EXPECT_PRED_FORMAT3(near3, pl->normal(), -kZ, 1e-15);
  // The value plane faces the way the turned surface does.
  const mgPlane_c value = pl->getPlane();
  EXPECT_EQ(value.getRoot(), mgPoint_c(1, 2, 3));
  EXPECT_PRED_FORMAT3(near3, value.getNormal(), -kZ, 1e-15);
  // The distance is signed along the normal: (0, 0, 5) lies 2 above the root, and the normal now
  // points down, so the result is -2.
  EXPECT_NEAR(value.distance(mgPoint_c(0, 0, 5)), -2.0, 1e-12);
  gcPlane_w* copy = gcPlane_w::make(*pl);
  // The copy is made from the oriented normal: it faces down by construction and so has sense 0,
  // while the original faces down because it was turned.
  EXPECT_EQ(copy->oppositeSense(), 0);
  EXPECT_PRED_FORMAT3(near3, copy->normal(), pl->normal(), 1e-15);
  // The point is 1e-7 off the plane, within the tolerance of 1e-6; the next one is 0.1 off.
  EXPECT_EQ(copy->isPointOn(mgPoint_c(5, 5, 3.0000001), 1e-6), 1);
  EXPECT_EQ(copy->isPointOn(mgPoint_c(5, 5, 3.1), 1e-6), 0);
  EXPECT_EQ(gcPlane_w::make(mgPoint_c(), mgUnitVector_c(mgVector_c())), nullptr);
  EXPECT_EQ(gcPlane_w::make(*none<gcPlane_w>()), nullptr);
}

TEST_F(GeomTest, PlaneProjectionAlongADirection) {
  gcPlane_w* pl = gcPlane_w::make(mgPoint_c(0, 0, 1), kZ);
  mgPoint_c p(2, 3, 5);
  // Without a direction the point drops along the plane's normal, from z = 5 to z = 1.
  EXPECT_EQ(pl->projectionPoint(p, nullptr), mgPoint_c(2, 3, 1));
  mgVector_c slanted(1, 0, 1);
  // The line may be followed backwards: z has to fall by 4, so the step is -4 times (1, 0, 1),
  // which takes (2, 3, 5) to (-2, 3, 1).
  EXPECT_PRED_FORMAT3(near3, pl->projectionPoint(p, &slanted) - mgPoint_c(), mgVector_c(-2, 3, 1), 1e-12);
  mgVector_c inPlane(1, 1, 0);
  // A direction within the plane cannot reach it, and the point comes back unchanged.
  EXPECT_EQ(pl->projectionPoint(p, &inPlane), p);
}

TEST_F(GeomTest, RotatePointOntoPlaneLandsOnThePlaneAndTheCircle) {
  struct Case {
    const char* name;
    mgPoint_c root;
    mgUnitVector_c normal;
    mgPoint_c p;
    double hint;
    mgPoint_c expected;
    // In the first case P is at pi/2 and the hint turns it to about 0.971. The crossing is at
    // pi/3, about 1.047, so the arc is about 0.076, and it is given as -0.076 because the hint is
    // negative.
    double angle;
  };
  // Half the chord where x = 5 cuts the circle of radius 10: the square root of 100 - 25, about
  // 8.66.
  const double s75 = std::sqrt(75.0);
  std::vector<Case> cases = {
      // Axis z through the origin. Plane x = 5 cuts P's circle of radius 10
      // at (5, +-sqrt 75); the hint picks the side. The angle is the arc
      // from P turned by the hint to the result, with the hint's sign.
      {"radius along the plane", mgPoint_c(5, 0, 0), mgUnitVector_c::xAxis, mgPoint_c(0, 10, 0),
       -0.6, mgPoint_c(5, s75, 0), -(0.6 - kPi / 6)},
      // Hinted past the far side: the nearer crossing is (5, -sqrt 75), at
      // 5 pi / 3, reached from the hinted point at pi / 2 + 2 going on.
      {"other side", mgPoint_c(5, 0, 0), mgUnitVector_c::xAxis, mgPoint_c(0, 10, 0), 2.0,
       mgPoint_c(5, -s75, 0), 5 * kPi / 3 - kPi / 2 - 2.0},
      // Plane y = 0 through P's circle of radius 1, hinted near the quarter
      // turn; the angle is the arc from the hinted point.
      {"quarter turn", mgPoint_c(), mgUnitVector_c::yAxis, mgPoint_c(0, 1, 3), 1.5,
       mgPoint_c(-1, 0, 3), kPi / 2 - 1.5},
      {"already on the plane", mgPoint_c(), mgUnitVector_c::yAxis, mgPoint_c(4, 0, 1), 1.0,
       mgPoint_c(4, 0, 1), 0},
      {"axis along the normal", mgPoint_c(), kZ, mgPoint_c(1, 0, 2), 1.0, mgPoint_c(1, 0, 2), 0},
      {"circle misses the plane", mgPoint_c(20, 0, 0), mgUnitVector_c::xAxis,
       mgPoint_c(0, 10, 0), 1.0, mgPoint_c(20, 10, 0), 0},
  };
  // The last three cases give angle 0 without a turn. With the axis along the normal the point
  // comes back as it was, still 2 off the plane. When the circle misses, the result is P dropped
  // onto the plane, (20, 10, 0).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcPlane_w* pl = gcPlane_w::make(c.root, c.normal);
    mgPoint_c p = c.p, axisPoint;
    mgUnitVector_c axis = kZ;
    // Preset to an impossible value so that the cases expecting 0 also show that the angle was
    // written.
    double angle = -99;
    const mgPoint_c got = pl->rotatePointTo(p, c.hint, axisPoint, axis, &angle);
    EXPECT_PRED_FORMAT3(near3, got - mgPoint_c(), c.expected - mgPoint_c(), 1e-9);
    EXPECT_NEAR(angle, c.angle, 1e-9);
    EXPECT_TRUE(std::isfinite(angle));
  }
  // A zero hint gives a finite angle.
  gcPlane_w* pl = gcPlane_w::make(mgPoint_c(), mgUnitVector_c::yAxis);
  mgPoint_c p(0, 1, 0), o;
  mgUnitVector_c axis = kZ;
  double angle = -99;
  // With no hint both crossings, (1, 0, 0) and (-1, 0, 0), are a quarter turn away, and the angle
  // is reported as positive.
  pl->rotatePointTo(p, 0.0, o, axis, &angle);
  EXPECT_NEAR(angle, kPi / 2, 1e-9);
}

TEST_F(GeomTest, DistanceBetweenParallelKernelPlanes) {
  gcPlane_w* a = gcPlane_w::make(mgPoint_c(0, 0, 1), kZ);
  gcPlane_w* b = gcPlane_w::make(mgPoint_c(3, 4, 6), -kZ);
  gcPlane_w* c = gcPlane_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  // Measured along the normal, from z = 1 to z = 6. The sideways shift of 3 and 4 between the
  // roots does not count, nor do the opposite normals or the order of the arguments.
  EXPECT_DOUBLE_EQ(gc_calcDistanceBetweenParallelPlanes(a, b), 5.0);
  EXPECT_DOUBLE_EQ(gc_calcDistanceBetweenParallelPlanes(b, a), 5.0);
  // Planes that are not parallel and null planes both give 0, so a caller cannot tell these cases
  // from planes that coincide.
  EXPECT_EQ(gc_calcDistanceBetweenParallelPlanes(a, c), 0.0);
  EXPECT_EQ(gc_calcDistanceBetweenParallelPlanes(a, none<gcPlane_w>()), 0.0);
  EXPECT_EQ(gc_calcDistanceBetweenParallelPlanes(none<gcPlane_w>(), a), 0.0);
}

TEST_F(GeomTest, TransverseDirectionCrossesTheCurveInTheDerivativeFrame) {
  // A skew extrusion: Su along the x axis, Sv along (1, 0, 1), not
  // perpendicular.
  gcCurve_w* xLine = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  mgUnitVector_c skew(mgVector_c(1, 0, 1));
  gcSurface_w* s = gcExtruSurface_w::make(xLine, skew);
  const mgPoint_c p(2, 0, 0);
  // Without a curve the answer is the direction of the first derivative.
  EXPECT_PRED_FORMAT3(near3, s->getTransverseDirection(p, nullptr), mgVector_c(1, 0, 0), 1e-12);
  // Along the first derivative: the second direction.
  EXPECT_PRED_FORMAT3(near3, s->getTransverseDirection(p, xLine), skew, 1e-12);
  // Along the second: the first.
  gcCurve_w* skewLine = gcLine_w::make(p, skew);
  EXPECT_PRED_FORMAT3(near3, s->getTransverseDirection(p, skewLine), mgVector_c(1, 0, 0), 1e-12);

  // On a plane the frame is orthonormal: a diagonal curve gets the other
  // diagonal.
  gcPlane_w* pl = gcPlane_w::make(mgPoint_c(), kZ);
  double d[9];
  // The point and the normal are not needed here and are passed as null; just the two first
  // derivatives are read from d.
  ASSERT_EQ(pl->evaluate(0, 0, 1, 1, 0, nullptr, d, nullptr), 1);
  const mgVector_c e1(d), e2(d + 3);
  // The curve runs along e1 + e2, equal parts of both derivatives, so the expected crossing is e1
  // - e2, which is at right angles to it in an orthonormal frame.
  gcCurve_w* diag = gcLine_w::make(mgPoint_c(), mgUnitVector_c(e1 + e2));
  EXPECT_PRED_FORMAT3(near3, pl->getTransverseDirection(mgPoint_c(), diag),
                      mgUnitVector_c(e1 - e2), 1e-12);
  // A null surface gives the zero vector, which has no direction, so callers must test for it
  // before normalising.
  EXPECT_PRED_FORMAT3(near3, none<gcSurface_w>()->getTransverseDirection(p, nullptr),
                      mgVector_c(), 0.0);
}
