// Curves and surfaces made from surfaces: where two surfaces meet (INSUSU),
// iso-parameter curves (CRCPCU), B-surfaces of regions (OUBSSU), the blend
// the kernel refuses and the continuity switch.
#include "support/kernel_fixture.h"
#include "support/kernel_lists.h"
#include "surface_helpers.h"

#include <cmath>
#include <vector>

using namespace curvetest;
using namespace surftest;

namespace {

// Checks curves and B-surfaces that the kernel derives from analytic surfaces by evaluating the
// results and comparing them with known geometry. Intersections go through meet, which turns the
// kernel's result lists into vectors; the tests then sample each returned curve and measure its
// distance from both parents. Region tests feed the arrays from OUBSSU straight back into CRBSPS,
// so the rebuilt surface is what gets measured. Refusal tests look at the error code and at what
// was left in the output arguments.
constexpr double kPi = 3.14159265358979323846;

// Parallel results of one intersection: curve i has its kind in kinds[i] and its parameter
// interval in ranges[2 * i] and ranges[2 * i + 1], so ranges holds twice as many entries as
// curves.
struct Meet {
  std::vector<int> curves;
  std::vector<double> ranges;
  std::vector<int> kinds;
};

// INSUSU of a and b, held to the box lo..hi when given.
Meet meet(int a, int b, const double* box6 = nullptr) {
  // The value slot of the option carries a list tag, and 0 doubles as "no list made", which
  // decides the clean-up further down. With nopts at 0 the option arguments are still passed but
  // not counted.
  int nopts = 0, opt = SUSU_box, value = 0, ifail = -1;
  if (box6) {
    int list = 0;
    const int type = LIST_TYPE_real;
    CRLIST(&type, &list, &ifail);
    const int one = 1, six = 6;
    // List positions start at 1, so this writes the six box values from the first slot on: the low
    // corner, then the high corner.
    PTRLLI(&list, &one, &six, box6, &ifail);
    value = list;
    nopts = 1;
  }
  int curves = 0, ranges = 0, kinds = 0, count = -1;
  INSUSU(&a, &b, &nopts, &opt, &value, &curves, &ranges, &kinds, &count, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  if (value) DELENT(&value, &ifail);
  Meet m;
  m.curves.resize(static_cast<std::size_t>(count));
  m.kinds.resize(static_cast<std::size_t>(count));
  const int one = 1;
  // Surfaces that do not meet give a count of 0, and then there is nothing to copy; the lists
  // themselves are still deleted below.
  if (count > 0) {
    GTTGLI(&curves, &one, &count, m.curves.data(), &ifail);
    GTINLI(&kinds, &one, &count, m.kinds.data(), &ifail);
  }
  // Only the list goes here. The curves whose tags were copied out of it stay alive, and the
  // callers evaluate them afterwards.
  DELENT(&curves, &ifail);
  DELENT(&kinds, &ifail);
  m.ranges = noxtest::takeReals(ranges);
  return m;
}

// Removes from p - root its part along the axis and measures what is left. The axis must have unit
// length, or the projection is scaled wrongly. For p = (3, 0, 5) and the z axis through the origin
// the rest is (3, 0, 0), giving 3.
double axisDistance(const V& p, const V& root, const V& axis) {
  const V d = sub(p, root);
  return norm(sub(d, mul(axis, dot(d, axis))));
}

// Samples of the curve over its range [t0, t1].
std::vector<V> samples(int curve, double t0, double t1, int n = 16) {
  std::vector<V> out;
  // Both ends are included, so n steps give n + 1 points; the default of 16 gives 17.
  for (int i = 0; i <= n; ++i) out.push_back(at(curve, t0 + (t1 - t0) * i / n));
  return out;
}

// The curve starts at 0, so a 0 returned with an error says that no tag was handed out, not
// whether the kernel wrote to the argument.
int iso(int surface, int token, double value, int* ifail) {
  int curve = 0;
  CRCPCU(&surface, &token, &value, &curve, ifail);
  return curve;
}

}  // namespace

class SurfaceDerived : public noxtest::KernelTest {};

// The plane x = 1 cuts x² + y² = 4 at y = ±√3. Both surfaces are unbounded along z, so the box is
// what gives the lines finite ends: z runs from -5 to 5, a length of 10.
TEST_F(SurfaceDerived, PlaneAlongACylinderMeetsItInTwoLinesHeldToTheBox) {
  const int cyl = cylinder({0, 0, 0}, {0, 0, 1}, 2.0);
  const int pl = plane({1, 0, 0}, {1, 0, 0});
  const double box[6] = {-5, -5, -5, 5, 5, 5};
  Meet m = meet(cyl, pl, box);
  ASSERT_EQ(m.curves.size(), 2u);
  ASSERT_EQ(m.ranges.size(), 4u);
  std::vector<double> ys;
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(m.kinds[i], 3001);
    const double t0 = m.ranges[2 * i], t1 = m.ranges[2 * i + 1];
    // The line runs along the axis through the whole box height.
    EXPECT_NEAR(std::abs(t1 - t0), 10.0, 1e-9);
    for (const V& p : samples(m.curves[i], t0, t1)) {
      EXPECT_NEAR(p[0], 1.0, 1e-9);
      EXPECT_NEAR(std::abs(p[1]), std::sqrt(3.0), 1e-9);
      EXPECT_LE(std::abs(p[2]), 5.0 + 1e-9);
    }
    ys.push_back(at(m.curves[i], t0)[1]);
  }
  EXPECT_LT(ys[0] * ys[1], 0.0);  // one line on each side of the axis
}

// The plane passes through the origin on the cylinder's axis, so the ellipse is centred there and
// norm(p) is the distance from its centre. The x direction lies in the plane and square to the
// axis, which keeps the minor radius at 1.5; the major one is stretched to 1.5 / cos 30° ≈ 1.732.
TEST_F(SurfaceDerived, TiltedPlaneMeetsACylinderInAnEllipseOfTheRightRadii) {
  const double a = kPi / 6, r = 1.5;
  const int cyl = cylinder({0, 0, 0}, {0, 0, 1}, r);
  const V n = {0, std::sin(a), std::cos(a)};
  const int pl = plane({0, 0, 0}, n);
  Meet m = meet(cyl, pl);
  ASSERT_EQ(m.curves.size(), 1u);
  EXPECT_EQ(m.kinds[0], 3003);
  double far = 0.0, nearest = 1e9;
  // The radius checks need samples almost exactly on the ends of the ellipse's axes. Over a full
  // turn that starts at such an end, 64 steps put samples 0, 16, 32 and 48 there; a count not
  // divisible by 4 would miss some.
  for (const V& p : samples(m.curves[0], m.ranges[0], m.ranges[1], 64)) {
    EXPECT_NEAR(axisDistance(p, {0, 0, 0}, {0, 0, 1}), r, 1e-9);
    EXPECT_NEAR(dot(p, n), 0.0, 1e-9);
    far = std::max(far, norm(p));
    nearest = std::min(nearest, norm(p));
  }
  EXPECT_NEAR(far, r / std::cos(a), 1e-6);  // major radius
  EXPECT_NEAR(nearest, r, 1e-6);            // minor radius
}

// On both surfaces z² = 4 - y² with |y| at most 1, so |z| never drops below √3. The sign of z
// therefore tells the two loops apart without doubt.
TEST_F(SurfaceDerived, CylindersCrossingAtRightAnglesMeetInCurvesOnBoth) {
  const int thin = cylinder({0, 0, 0}, {0, 0, 1}, 1.0);
  const int thick = cylinder({0, 0, 0}, {1, 0, 0}, 2.0);
  Meet m = meet(thin, thick);
  // A lower bound only, since a loop may come back in several pieces; the above and below flags
  // make sure both sides are covered.
  ASSERT_GE(m.curves.size(), 2u);  // one loop on each side of the thick one's axis
  bool above = false, below = false;
  for (std::size_t i = 0; i < m.curves.size(); ++i) {
    for (const V& p : samples(m.curves[i], m.ranges[2 * i], m.ranges[2 * i + 1], 32)) {
      EXPECT_NEAR(axisDistance(p, {0, 0, 0}, {0, 0, 1}), 1.0, 1e-6);
      EXPECT_NEAR(axisDistance(p, {0, 0, 0}, {1, 0, 0}), 2.0, 1e-6);
      (p[2] > 0 ? above : below) = true;
    }
  }
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
}

// Parallel planes one unit apart: meet also expects KERR_ok, so an empty intersection counts as
// success and not as an error.
TEST_F(SurfaceDerived, SurfacesThatDoNotMeetGiveNoCurve) {
  const int a = plane({0, 0, 0}, {0, 0, 1});
  const int b = plane({0, 0, 1}, {0, 0, 1});
  EXPECT_TRUE(meet(a, b).curves.empty());
}

TEST_F(SurfaceDerived, IsoCurvesLieOnTheirSurface) {
  struct Case {
    const char* name;
    int surface;
    int token;
    double value;
    double t0, t1;  // a stretch of the curve inside the surface's box
  } cases[] = {
      {"cylinder u", cylinder({0, 0, 0}, {0, 0, 1}, 2.0), TOKEN_ISO_const_u, 1.0, -3, 3},
      {"cylinder v", cylinder({0, 0, 0}, {0, 0, 1}, 2.0), TOKEN_ISO_const_v, 0.5, 0, 6},
      {"sphere u", sphere({1, 2, 3}, 2.0), TOKEN_ISO_const_u, 2.0, -1.5, 1.5},
      {"sphere v", sphere({1, 2, 3}, 2.0), TOKEN_ISO_const_v, 0.3, 0, 6},
      {"torus v", torus({0, 0, 0}, {0, 0, 1}, 3, 1), TOKEN_ISO_const_v, 1.0, 0, 6},
      {"cone u", cone({0, 0, 0}, {0, 0, 1}, 1.0, 0.4), TOKEN_ISO_const_u, 0.7, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ifail = -1;
    const int curve = iso(c.surface, c.token, c.value, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    for (int i = 0; i <= 8; ++i) {
      // The fixed parameter comes from the case and t runs along the other one. For "cylinder v"
      // at i = 4, t = 3, so the surface is evaluated at u = 3, v = 0.5.
      const double t = c.t0 + (c.t1 - c.t0) * i / 8;
      const double u = c.token == TOKEN_ISO_const_u ? c.value : t;
      const double v = c.token == TOKEN_ISO_const_u ? t : c.value;
      double values[3];
      const int zero = 0, no = 0;
      ENPOPS(&c.surface, &u, &v, &zero, &zero, &no, values, nullptr, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      // The curve's own parameter is the surface's other parameter.
      EXPECT_LT(dist(at(curve, t), {values[0], values[1], values[2]}), 1e-9) << t;
    }
  }
}

TEST_F(SurfaceDerived, IsoCurveOfABsurfaceBlendsTheRowsOfPoles) {
  // A bicubic patch over [0, 1]^2 whose poles rise row by row.
  std::vector<double> coords;
  // The u index i runs fastest, so pole (i, j) starts at coords[12 * j + 3 * i]. The column i = 0
  // is thus found at 12 * j, with heights 0, 0.5, 2 and 4.5.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) coords.insert(coords.end(), {double(i), double(j), j * j * 0.5});
  // Four poles of order 4 need 8 knots. Repeating each end knot four times makes the patch reach
  // its border poles' curve at u = 0, which is why the iso-curve there must have exactly those
  // poles.
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  const int dim = 3, order = 4, n = 4, nprops = 0;
  int surface = 0, ifail = -1;
  CRBSPS(&dim, &order, &order, &n, &n, coords.data(), knots, knots, &nprops, nullptr, &surface,
         &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // At u = 0 the iso-curve's poles are the first column itself.
  const int curve = iso(surface, TOKEN_ISO_const_u, 0.0, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int cc = 0, cdim = 0, corder = 0, ccount = 0, ck = 0, cp = 0, cnp = 0;
  OUBSPC(&curve, &cc, &cdim, &corder, &ccount, &ck, &cp, &cnp, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<double> poles = noxtest::takeReals(cc);
  noxtest::takeReals(ck);
  DELENT(&cp, &ifail);
  ASSERT_EQ(ccount, 4);
  for (int j = 0; j < 4; ++j)
    EXPECT_LT(dist({poles[3 * j], poles[3 * j + 1], poles[3 * j + 2]},
                   {coords[12 * j], coords[12 * j + 1], coords[12 * j + 2]}),
              1e-12);
}

TEST_F(SurfaceDerived, IsoCurveRefusesPolesWrongTokensAndValuesOutsideTheBox) {
  const int sph = sphere({0, 0, 0}, 1.0);
  const int cyl = cylinder({0, 0, 0}, {0, 0, 1}, 1.0);
  int ifail = -1;
  // At v = pi/2 the circle of latitude shrinks to a point. The value is still inside the sphere's
  // range, so the error is a geometry failure, unlike the 2.0 below, which is outside it.
  EXPECT_EQ(iso(sph, TOKEN_ISO_const_v, kPi / 2, &ifail), 0);
  EXPECT_EQ(ifail, KERR_geometry_failure);
  EXPECT_EQ(iso(cyl, 13717, 0.0, &ifail), 0);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(iso(sph, TOKEN_ISO_const_v, 2.0, &ifail), 0);  // beyond pi/2
  EXPECT_EQ(ifail, KERR_bad_argument);
  // A periodic parameter takes any value.
  EXPECT_NE(iso(cyl, TOKEN_ISO_const_u, 9.0, &ifail), 0);
  EXPECT_EQ(ifail, KERR_ok);
}

TEST_F(SurfaceDerived, RegionOfACylinderAsABsurfaceLiesOnTheCylinder) {
  const int cyl = cylinder({0, 0, 0}, {0, 0, 1}, 2.0);
  const double ur[2] = {0.0, kPi}, vr[2] = {-1.0, 3.0}, tol = 1e-6;
  const int none = 0;
  int coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0, kv = 0, props = 0, np = 0;
  int ifail = -1;
  OUBSSU(&cyl, ur, vr, &tol, &none, nullptr, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props,
         &np, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<double> c = noxtest::takeReals(coords), knu = noxtest::takeReals(ku),
                      knv = noxtest::takeReals(kv);
  DELENT(&props, &ifail);
  EXPECT_EQ(np, 0);
  int bs = 0;
  // The dimension is passed on as returned, because an exact circular arc needs rational poles and
  // so more than three numbers each.
  CRBSPS(&dim, &ou, &ov, &nu, &nv, c.data(), knu.data(), knv.data(), &np, nullptr, &bs, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  double box[2][2];
  int forms[2], ul = 0, nul = 0, vl = 0, nvl = 0;
  // The B-surface need not use the cylinder's angle and height as its parameters, so the sampling
  // range is asked from the new surface instead of reusing ur and vr.
  ENSUPA(&bs, box[0], box[1], forms, &ul, &nul, &vl, &nvl, &ifail);
  DELENT(&ul, &ifail);
  DELENT(&vl, &ifail);
  double zlo = 1e9, zhi = -1e9;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) {
      const double u = box[0][0] + (box[0][1] - box[0][0]) * i / 6;
      const double v = box[1][0] + (box[1][1] - box[1][0]) * j / 6;
      double p[3];
      const int zero = 0, no = 0;
      ENPOPS(&bs, &u, &v, &zero, &zero, &no, p, nullptr, &ifail);
      // Far tighter than the 1e-6 tolerance requested, so an approximation that merely met the
      // tolerance could fail here.
      EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-9);
      EXPECT_GE(p[1], -1e-9);  // the half with y >= 0: u in [0, pi]
      zlo = std::min(zlo, p[2]);
      zhi = std::max(zhi, p[2]);
    }
  EXPECT_NEAR(zlo, -1.0, 1e-9);
  EXPECT_NEAR(zhi, 3.0, 1e-9);
}

TEST_F(SurfaceDerived, RegionOfAWholeTurnStaysPeriodicOnlyWhenAsked) {
  const int cyl = cylinder({0, 0, 0}, {0, 0, 1}, 1.0);
  const double ur[2] = {0.0, 2 * kPi}, vr[2] = {0.0, 1.0}, tol = 1e-6;
  for (int keep : {0, 1}) {
    // The token is passed both times, but on the first pass its count is 0, so the same whole-turn
    // region must come back with no periodic property.
    const int token = TOKEN_BSSU_keep_periodic_u, nt = keep;
    int coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0, kv = 0, props = 0, np = 0;
    int ifail = -1;
    OUBSSU(&cyl, ur, vr, &tol, &nt, &token, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props,
           &np, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    std::vector<int> p(static_cast<std::size_t>(np));
    const int one = 1;
    if (np > 0) GTINLI(&props, &one, &np, p.data(), &ifail);
    EXPECT_EQ(p, keep ? std::vector<int>{TOKEN_BSURF_periodic_u} : std::vector<int>{});
    for (int t : {coords, ku, kv, props}) DELENT(&t, &ifail);
  }
}

TEST_F(SurfaceDerived, RegionOfAnOffsetIsApproximatedWithinTheTolerance) {
  const int sph = sphere({0, 0, 0}, 2.0);
  // Offsetting the sphere of radius 2 by 0.5 gives points 2.5 from the origin, the value measured
  // below.
  double d = 0.5;
  int off = 0, ifail = -1;
  CROFSU(&sph, &d, &off, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const double ur[2] = {0.0, 1.0}, vr[2] = {-0.5, 0.5}, tol = 1e-5;
  const int none = 0;
  int coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0, kv = 0, props = 0, np = 0;
  OUBSSU(&off, ur, vr, &tol, &none, nullptr, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props,
         &np, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<double> c = noxtest::takeReals(coords), knu = noxtest::takeReals(ku),
                      knv = noxtest::takeReals(kv);
  DELENT(&props, &ifail);
  int bs = 0;
  CRBSPS(&dim, &ou, &ov, &nu, &nv, c.data(), knu.data(), knv.data(), &np, nullptr, &bs, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (int i = 0; i <= 5; ++i)
    for (int j = 0; j <= 5; ++j) {
      // Taking the first and last knots as the parameter range relies on end knots repeated to
      // full order.
      const double u = knu.front() + (knu.back() - knu.front()) * i / 5;
      const double v = knv.front() + (knv.back() - knv.front()) * j / 5;
      double p[3];
      const int zero = 0, no = 0;
      ENPOPS(&bs, &u, &v, &zero, &zero, &no, p, nullptr, &ifail);
      EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 2.5, 2 * tol);
    }
}

TEST_F(SurfaceDerived, RegionRefusesBadRangesAndTolerances) {
  const int sph = sphere({0, 0, 0}, 1.0);
  struct Case {
    double ur[2], vr[2], tol;
  } cases[] = {
      {{0, 1}, {-2, 0}, 1e-6},   // v below the pole
      {{1, 1}, {0, 1}, 1e-6},    // empty u range
      {{0, 1}, {0, 1}, 0.0},     // no tolerance
      {{0, 7}, {0, 1}, 1e-6},    // more than a turn
  };
  for (const Case& c : cases) {
    const int none = 0;
    // The list outputs start at 5, so the zero sum below shows that a refused call clears them;
    // one left untouched would still add its 5.
    int coords = 5, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 5, kv = 5, props = 5, np = 0;
    int ifail = -1;
    OUBSSU(&sph, c.ur, c.vr, &c.tol, &none, nullptr, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv,
           &props, &np, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument);
    EXPECT_EQ(coords + ku + kv + props, 0);
  }
}

// Valid planes get KERR_unsupported, while an unknown tag gets KERR_bad_tag, so the tags are
// checked before the refusal. Starting blend at 7 shows that the refusal resets it to 0. The
// continuity switch is session state: the first reading expects 1, so nothing may have turned it
// off earlier in the same session.
TEST_F(SurfaceDerived, BlendSurfaceIsRefusedAndContinuitySwitchKeepsItsValue) {
  const int a = plane({0, 0, 0}, {0, 0, 1});
  const int b = plane({0, 0, 0}, {1, 0, 0});
  const double p[3] = {0, 0, 0};
  PK_SURF_create_blend_o_t o{};
  o.o_t_version = 1;
  PK_SURF_t blend = 7;
  EXPECT_EQ(PK_SURF_create_blend(a, 1.0, b, 1.0, p, p, &o, &blend), KERR_unsupported);
  EXPECT_EQ(blend, 0);
  EXPECT_EQ(PK_SURF_create_blend(a, 1.0, 999999, 1.0, p, p, &o, &blend), KERR_bad_tag);
  PK_LOGICAL_t on = -1;
  EXPECT_EQ(PK_SESSION_ask_check_continuity(&on), KERR_ok);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(PK_SESSION_set_check_continuity(0), KERR_ok);
  EXPECT_EQ(PK_SESSION_ask_check_continuity(&on), KERR_ok);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(PK_SESSION_set_check_continuity(2), KERR_bad_argument);
}
