// Surfaces: evaluation of each analytic kind against closed forms,
// parameters of points, periodicity and boxes, transforms, the surfaces
// defined from other geometry, and how every maker refuses bad input.
#include "curve_helpers.h"
#include "surface_helpers.h"
#include "support/kernel_fixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace curvetest;
using namespace surftest;
using noxtest::KernelTest;

namespace {

const double kPi = 3.14159265358979323846;

// Result of one evalS call: the point, the two first derivatives, the normal and the failure code.
// The code is carried along rather than checked, so a caller can assert on it itself; the vectors
// mean something only when it is KERR_ok.
struct SEval {
  V p, su, sv, n;
  int code = -1;
};
// Asks ENPOPS for orders up to 1 in both parameters plus the normal. That fills (1 + 1) * (1 + 1)
// = 4 vectors, hence vals[12]: the point, Su and Sv are the first three, and the last one is not
// read here but still needs its room.
SEval evalS(int s, double u, double v) {
  SEval e;
  double vals[12], n[3];
  int nu = 1, nv = 1, want = 1;
  ENPOPS(&s, &u, &v, &nu, &nv, &want, vals, n, &e.code);
  e.p = {vals[0], vals[1], vals[2]};
  e.su = {vals[3], vals[4], vals[5]};
  e.sv = {vals[6], vals[7], vals[8]};
  e.n = {n[0], n[1], n[2]};
  return e;
}

struct Box {
  double u[2], v[2];
  int forms[2];
};
// Reads the parameter ranges and periodicity from ENSUPA. The call also makes two form lists that
// belong to the caller, so they are deleted here; otherwise each use of this helper would leave
// two entities behind.
Box box(int s) {
  Box b{};
  int ul = -1, vl = -1, nul = -1, nvl = -1, ifail = -1;
  ENSUPA(&s, b.u, b.v, b.forms, &ul, &nul, &vl, &nvl, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The form lists are checked with the forms of each kind.
  DELENT(&ul, &ifail);
  DELENT(&vl, &ifail);
  return b;
}

// The tolerance bounds the distance between the two points, not each coordinate. A NaN distance
// compares false with tol, so it fails the check as well.
void expectNear(const V& a, const V& b, double tol, const char* what) {
  EXPECT_LT(dist(a, b), tol) << what << ": (" << a[0] << ", " << a[1] << ", " << a[2]
                             << ") vs (" << b[0] << ", " << b[1] << ", " << b[2] << ")";
}

// A closed form: P, Su, Sv at (u, v) in the frame (o, x, y, z).
struct Frame {
  // o is the surface's origin, z its unit axis, x the direction where u = 0, and y = z cross x, so
  // the frame is right-handed. A Form relies on these being orthonormal.
  V o, x, y, z;
};
using Form = std::function<void(const Frame&, double, double, V*, V*, V*)>;

// One analytic surface with its expected formula. make creates a new entity on each call; origin
// and axis must agree with what make passes to the kernel, since frameOf builds the frame from
// them. The form takes the frame as an argument because x is known only once a surface exists.
struct Kind {
  const char* name;
  std::function<int()> make;
  V origin, axis;
  Form form;
};

// Combines the frame's directions without adding the origin, so the same helper serves
// derivatives, which are free vectors; the point formulas add f.o themselves.
V comb(const Frame& f, double a, double b, double c) {
  return add(add(mul(f.x, a), mul(f.y, b)), mul(f.z, c));
}

// The axis (1, 2, 2) / 3 is tilted and the origin is off zero, so a mix-up of coordinates shows in
// the results. The sizes are written twice, in make and in the form, and must be changed together.
// The sphere's maker takes no axis, so its entry states the z axis that its parameters are
// measured from.
std::vector<Kind> kinds() {
  const V o{1, -2, 3};
  const V z = unit(V{1, 2, 2});
  return {
      {"plane", [=] { return plane(o, z); }, o, z,
       [](const Frame& f, double u, double v, V* p, V* su, V* sv) {
         *p = add(f.o, comb(f, u, v, 0));
         *su = f.x;
         *sv = f.y;
       }},
      {"cylinder", [=] { return cylinder(o, z, 2.5); }, o, z,
       [](const Frame& f, double u, double v, V* p, V* su, V* sv) {
         *p = add(f.o, comb(f, 2.5 * std::cos(u), 2.5 * std::sin(u), v));
         *su = comb(f, -2.5 * std::sin(u), 2.5 * std::cos(u), 0);
         *sv = f.z;
       }},
      {"cone", [=] { return cone(o, z, 2.0, 0.3); }, o, z,
       [](const Frame& f, double u, double v, V* p, V* su, V* sv) {
         // v runs along the slanted side, not along the axis: at v = 1.2 the radius is 2 + 1.2 sin
         // 0.3 = 2.35 and the height 1.2 cos 0.3 = 1.15. The apex, at v = -2 / sin 0.3 = -6.77, is
         // far from the samples.
         double r = 2.0 + v * std::sin(0.3);
         *p = add(f.o, comb(f, r * std::cos(u), r * std::sin(u), v * std::cos(0.3)));
         *su = comb(f, -r * std::sin(u), r * std::cos(u), 0);
         *sv = comb(f, std::sin(0.3) * std::cos(u), std::sin(0.3) * std::sin(u), std::cos(0.3));
       }},
      {"sphere", [=] { return sphere(o, 3.0); }, o, V{0, 0, 1},
       [](const Frame& f, double u, double v, V* p, V* su, V* sv) {
         *p = add(f.o, comb(f, 3 * std::cos(v) * std::cos(u), 3 * std::cos(v) * std::sin(u),
                            3 * std::sin(v)));
         *su = comb(f, -3 * std::cos(v) * std::sin(u), 3 * std::cos(v) * std::cos(u), 0);
         *sv = comb(f, -3 * std::sin(v) * std::cos(u), -3 * std::sin(v) * std::sin(u),
                    3 * std::cos(v));
       }},
      {"torus", [=] { return torus(o, z, 5.0, 1.5); }, o, z,
       [](const Frame& f, double u, double v, V* p, V* su, V* sv) {
         // Distance of the point from the torus axis: 6.5 on the outer side at v = 0, and 3.5 on
         // the inner side at v = pi.
         double r = 5.0 + 1.5 * std::cos(v);
         *p = add(f.o, comb(f, r * std::cos(u), r * std::sin(u), 1.5 * std::sin(v)));
         *su = comb(f, -r * std::sin(u), r * std::cos(u), 0);
         *sv = comb(f, -1.5 * std::sin(v) * std::cos(u), -1.5 * std::sin(v) * std::sin(u),
                    1.5 * std::cos(v));
       }},
  };
}

// The frame's x axis is the kernel's choice; it is read from the surface
// (the direction from the axis to the point at u = 0) and then held fixed.
Frame frameOf(int s, const Kind& k) {
  // Only the x direction is taken from the kernel, and from a single point. Origin and axis come
  // from the Kind, so a surface put in the wrong place or tilted wrongly still fails against the
  // form.
  Frame f{k.origin, {}, {}, k.axis};
  SEval e = evalS(s, 0.0, 0.0);
  V r = sub(e.p, k.origin);
  // A plane's point at (0, 0) is the origin itself, which would leave a zero vector to normalise;
  // its Su gives the x direction instead.
  if (std::string(k.name) == "plane") r = e.su;
  f.x = unit(sub(r, mul(k.axis, dot(r, k.axis))));
  // This order of the cross product also fixes which way u must grow: a surface turning the other
  // way round its axis would miss the form at u = 0.7.
  f.y = cross(f.z, f.x);
  return f;
}

// The nonzero u values fall in the four quadrants, one in each, so a wrong sign of sine or cosine
// shows. The v values stay inside the sphere's -pi/2 to pi/2 and keep off its poles, where Su
// vanishes and the cross product gives no normal.
const double kSamples[][2] = {{0.0, 0.0}, {0.7, 0.4}, {2.5, -0.9}, {4.0, 1.2}, {5.9, -0.2}};

}  // namespace

// The expected normal is the unit cross product Su x Sv of the closed form, so its sense is
// checked along with its direction: outward on the sphere and torus, along the axis on the plane.
TEST_F(KernelTest, AnalyticSurfacesEvaluateAsTheirClosedForms) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    int s = k.make();
    Frame f = frameOf(s, k);
    for (auto& uv : kSamples) {
      SEval e = evalS(s, uv[0], uv[1]);
      ASSERT_EQ(e.code, KERR_ok);
      V p, su, sv;
      k.form(f, uv[0], uv[1], &p, &su, &sv);
      expectNear(e.p, p, 1e-9, "point");
      expectNear(e.su, su, 1e-9, "Su");
      expectNear(e.sv, sv, 1e-9, "Sv");
      expectNear(e.n, unit(cross(su, sv)), 1e-9, "normal");
    }
  }
}

TEST_F(KernelTest, ParametersOfSurfacePointsRoundTrip) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    int s = k.make();
    Box b = box(s);
    for (auto& uv : kSamples) {
      // A torus has v from 0 to 2 pi, so a sample at v = -0.9 could only come back as 5.38.
      // Samples outside the range are skipped rather than wrapped.
      if (uv[1] < b.v[0] || uv[1] > b.v[1]) continue;
      SEval e = evalS(s, uv[0], uv[1]);
      double got[2] = {-1, -1};
      int ifail = -1;
      ENPAPS(&s, e.p.data(), got, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      EXPECT_NEAR(got[0], uv[0], 1e-7);
      EXPECT_NEAR(got[1], uv[1], 1e-7);
    }
    // Just before the seam of a periodic u the start is not reported; at the
    // seam the start is.
    if (b.forms[0] == TOKEN_FORM_periodic) {
      // The end of the u range is the same point in space as its start, so ENPAPS has two answers
      // to choose from and must give the start. v = 0.1 lies inside the v range of the periodic
      // kinds used here.
      SEval e = evalS(s, b.u[1], 0.1);
      double got[2];
      int ifail = -1;
      ENPAPS(&s, e.p.data(), got, &ifail);
      EXPECT_NEAR(got[0], b.u[0], 1e-7);
    }
  }
}

// In Case, kind holds the tag of the surface made, not a class. Directions without a natural end
// run to KSURF_half_range. The cone's v starts where its radius 1 + v sin 0.5 reaches zero, at v =
// -1 / sin 0.5 = -2.09.
TEST_F(KernelTest, SurfaceBoxesAndPeriodicityFollowTheKind) {
  struct Case {
    int kind;
    double u0, u1, v0, v1;
    int uForm, vForm;
  };
  const double H = KSURF_half_range;
  const int P = TOKEN_FORM_periodic, N = TOKEN_FORM_not_periodic;
  std::vector<Case> cases = {
      {plane({0, 0, 0}, {0, 0, 1}), -H, H, -H, H, N, N},
      {cylinder({0, 0, 0}, {0, 0, 1}, 1), 0, 2 * kPi, -H, H, P, N},
      // One nappe: from the apex up.
      {cone({0, 0, 0}, {0, 0, 1}, 1, 0.5), 0, 2 * kPi, -1 / std::sin(0.5), H, P, N},
      {sphere({0, 0, 0}, 1), 0, 2 * kPi, -kPi / 2, kPi / 2, P, N},
      {torus({0, 0, 0}, {0, 0, 1}, 3, 1), 0, 2 * kPi, 0, 2 * kPi, P, P},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(classOf(c.kind));
    Box b = box(c.kind);
    EXPECT_NEAR(b.u[0], c.u0, 1e-12);
    EXPECT_NEAR(b.u[1], c.u1, 1e-12);
    EXPECT_NEAR(b.v[0], c.v0, 1e-12);
    EXPECT_NEAR(b.v[1], c.v1, 1e-12);
    EXPECT_EQ(b.forms[0], c.uForm);
    EXPECT_EQ(b.forms[1], c.vForm);
    // The same periodicity is asked through the PK interface, so the two interfaces cannot drift
    // apart unnoticed.
    PK_SURF_params_t params{};
    ASSERT_EQ(PK_SURF_ask_params(c.kind, &params), KERR_ok);
    EXPECT_EQ(params.periodic[0] != PK_PARAM_periodic_no_c, c.uForm == P);
    EXPECT_EQ(params.periodic[1] != PK_PARAM_periodic_no_c, c.vForm == P);
  }
}

TEST_F(KernelTest, TransformedSurfaceHoldsTheTransformedPoints) {
  // A rotation about (1, 1, 0) by 0.8 with scale 2 and a translation, and a
  // reflection in the plane x = 1.
  std::vector<std::array<double, 16>> maps(2);
  {
    // The kernel builds the rotation and OUTRAN gives its 16 numbers by rows. Only the numbers are
    // needed, so the transform entity is removed at once.
    int rot = 0, ifail = -1;
    double p[3] = {0, 0, 0}, a[3] = {1, 1, 0}, ang = 0.8;
    CREROT(p, a, &ang, &rot, &ifail);
    OUTRAN(&rot, maps[0].data(), &ifail);
    remove(rot);
    // Only the 3 x 3 part is doubled. Entries 3, 7 and 11 are the translation, set afterwards and
    // so not scaled, and the last row is left alone.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) maps[0][4 * i + j] *= 2.0;
    maps[0][3] = 3;
    maps[0][7] = -1;
    maps[0][11] = 4;
    // Maps x to 2 - x, so x = 0.5 goes to 1.5. Its determinant is negative, which covers a
    // transform that changes handedness.
    maps[1] = {-1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  }
  for (const auto& m : maps) {
    int t = 0, ifail = -1;
    CRETFM(m.data(), &t, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // Applies the matrix by plain arithmetic, so the expected points do not depend on the kernel's
    // own transform code.
    auto image = [&](const V& p) {
      V r;
      for (int i = 0; i < 3; ++i)
        r[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
      return r;
    };
    for (const Kind& k : kinds()) {
      SCOPED_TRACE(k.name);
      int s = k.make();
      std::vector<V> before;
      // APPTRA changes the surface in place, so the sample points have to be taken before it.
      for (auto& uv : kSamples) before.push_back(evalS(s, uv[0], uv[1]).p);
      APPTRA(&s, &t, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      EXPECT_EQ(classOf(s), classOf(k.make()));
      for (const V& p : before) {
        V q = image(p);
        double uv[2];
        // The parameters of the image are asked for afresh instead of reusing the sample's, as the
        // test does not require a moved surface to keep its parametrization. Evaluating there must
        // give the image back, which shows that it lies on the surface.
        ENPAPS(&s, q.data(), uv, &ifail);
        ASSERT_EQ(ifail, KERR_ok);
        expectNear(evalS(s, uv[0], uv[1]).p, q, 1e-8, "image on surface");
      }
    }
  }
}

TEST_F(KernelTest, NonUniformScaleIsRefusedAndLeavesTheSurface) {
  // Doubles x alone. Round the z axis this would turn the cylinder's circular section into an
  // ellipse, which the cylinder class cannot hold.
  double m[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int t = 0, ifail = -1;
  CRETFM(m, &t, &ifail);
  int s = cylinder({0, 0, 0}, {0, 0, 1}, 1.0);
  V before = evalS(s, 0.3, 0.2).p;
  APPTRA(&s, &t, &ifail);
  EXPECT_EQ(ifail, KERR_geometry_failure);
  expectNear(evalS(s, 0.3, 0.2).p, before, 1e-15, "unchanged");
  EXPECT_EQ(classOf(s), PK_CLASS_cyl);
}

TEST_F(KernelTest, OutsurReportsTheDataOfEachAnalyticKind) {
  struct Case {
    int s, kind;
    V point, dir;
    double r1, r2;
  };
  // The makers are given directions that are not unit vectors, such as (0, 0, 5) and (0, 1, 1),
  // while the expected values are normalised: OUTSUR reports unit directions.
  const V z = unit(V{0, 1, 1});
  std::vector<Case> cases = {
      {plane({1, 2, 3}, {0, 0, 5}), PK_CLASS_plane, {1, 2, 3}, {0, 0, 1}, 0, 0},
      {cylinder({1, 0, 0}, {0, 1, 1}, 2), PK_CLASS_cyl, {1, 0, 0}, z, 2, 0},
      {cone({0, 0, 1}, {0, 1, 1}, 1.5, 0.4), PK_CLASS_cone, {0, 0, 1}, z, 1.5, 0.4},
      {sphere({0, 4, 0}, 3), PK_CLASS_sphere, {0, 4, 0}, {0, 0, 1}, 3, 0},
      {torus({0, 0, 0}, {0, 1, 1}, 4, 1), PK_CLASS_torus, {0, 0, 0}, z, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int type = 0, sense = -1, ifail = -1;
    // r1 and r2 start at 0, so a kind that expects 0 there passes whether or not OUTSUR writes
    // them. The expected pairs are radius alone, radius and half angle for the cone, and major and
    // minor radius for the torus.
    double p[3], d[3], r1 = 0, r2 = 0;
    OUTSUR(&c.s, &type, p, d, &r1, &r2, &sense, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(type, c.kind);
    EXPECT_EQ(sense, 1);
    expectNear({p[0], p[1], p[2]}, c.point, 1e-12, "point");
    expectNear({d[0], d[1], d[2]}, c.dir, 1e-12, "direction");
    EXPECT_NEAR(r1, c.r1, 1e-12);
    EXPECT_NEAR(r2, c.r2, 1e-12);
  }
}

// Negating leaves the stored direction alone and turns the sense from 1 to 0. A reader of OUTSUR
// must therefore combine the two to get the normal, which evaluates as (0, 0, -1).
TEST_F(KernelTest, NegatedPlaneKeepsItsDirectionWithSenseZero) {
  int s = plane({0, 0, 0}, {0, 0, 1});
  int ifail = -1;
  NEGENT(&s, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int type = 0, sense = -1;
  double p[3], d[3], r1, r2;
  OUTSUR(&s, &type, p, d, &r1, &r2, &sense, &ifail);
  EXPECT_EQ(sense, 0);
  expectNear({d[0], d[1], d[2]}, {0, 0, 1}, 1e-15, "direction");
  expectNear(evalS(s, 0.2, 0.3).n, {0, 0, -1}, 1e-12, "normal");
}

// Removing the original while the copy is still evaluated shows that the copy does not lean on it.
TEST_F(KernelTest, SurfaceCopyIsIndependentAndKeepsItsGeometry) {
  int s = torus({1, 1, 1}, {0, 0, 1}, 3, 1);
  int c = 0, ifail = -1;
  COPYEN(&s, &c, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NE(c, s);
  EXPECT_EQ(classOf(c), PK_CLASS_torus);
  expectNear(evalS(c, 1.0, 2.0).p, evalS(s, 1.0, 2.0).p, 1e-15, "same point");
  remove(s);
  EXPECT_TRUE(alive(c));
  EXPECT_EQ(evalS(c, 0.0, 0.0).code, KERR_ok);
}

TEST_F(KernelTest, EvaluationRefusesOrdersBeyondItsBufferAndUndefinedNormals) {
  int s = sphere({0, 0, 0}, 1);
  double vals[3 * KSURF_max_eval_vectors], n[3];
  // The cases count (nu + 1) * (nv + 1) vectors: orders (3, 3) make 16 and are taken, while (4, 3)
  // make 20 and (0, 16) make 17 and are refused. A negative order is refused too.
  struct Case {
    int nu, nv, want, code;
  } cases[] = {{-1, 0, 0, KERR_bad_argument}, {3, 3, 0, KERR_ok},  {4, 3, 0, KERR_bad_argument},
               {0, 16, 0, KERR_bad_argument}, {2, 0, 1, KERR_ok}};
  for (const Case& c : cases) {
    double u = 0.5, v = 0.5;
    int ifail = -1;
    ENPOPS(&s, &u, &v, &c.nu, &c.nv, &c.want, vals, n, &ifail);
    EXPECT_EQ(ifail, c.code) << c.nu << "," << c.nv;
  }
  // The pole has a limit normal.
  SEval pole = evalS(s, 0.0, kPi / 2);
  // At v = pi/2 Su shrinks to zero, so Su x Sv gives no direction there; the evaluator must still
  // succeed and return the normal that nearby points tend to.
  EXPECT_EQ(pole.code, KERR_ok);
  expectNear(pole.n, {0, 0, 1}, 1e-9, "pole normal");
}

TEST_F(KernelTest, SphereCurvatureIsTheInverseRadius) {
  int s = sphere({0, 0, 0}, 4);
  double uv[2] = {0.3, 0.2}, k1 = 0, k2 = 0, n[3];
  ASSERT_EQ(PK_SURF_eval_curvature(s, uv, n, nullptr, nullptr, &k1, &k2), KERR_ok);
  EXPECT_NEAR(k1, -0.25, 1e-9);  // bending away from the outward normal
  EXPECT_NEAR(k1, k2, 1e-9);
  // A cylinder bends by 1 / 2 round the axis and not at all along it. Comparing the larger and
  // smaller magnitudes leaves open which of k1 and k2 holds which, and the sign.
  int c = cylinder({0, 0, 0}, {0, 0, 1}, 2);
  ASSERT_EQ(PK_SURF_eval_curvature(c, uv, n, nullptr, nullptr, &k1, &k2), KERR_ok);
  EXPECT_NEAR(std::max(std::fabs(k1), std::fabs(k2)), 0.5, 1e-9);
  EXPECT_NEAR(std::min(std::fabs(k1), std::fabs(k2)), 0.0, 1e-9);
}

TEST_F(KernelTest, ExtrudedSurfaceReportsItsProfileAndUnitDirection) {
  int prof = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  double dir[3] = {0, 0, 3};
  int flag = 0, s = 0, ifail = -1;
  CREXSU(&prof, dir, &flag, &s, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(s), PK_CLASS_swept);
  remove(prof);  // the surface holds its own copy
  int got = 0, f = -1;
  double d[3];
  OUEXSU(&s, &got, d, &f, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(got), PK_CLASS_circle);
  expectNear({d[0], d[1], d[2]}, {0, 0, 1}, 1e-15, "direction");
  EXPECT_EQ(f, 0);
  // Asking again returns the same profile tag instead of making another entity. The surface owns
  // that profile, which is why it is gone at the end once the surface is removed.
  int again = 0;
  OUEXSU(&s, &again, d, &f, &ifail);
  EXPECT_EQ(again, got);
  // v is a length along the unit direction, although the direction given had length 3: v = 1.5
  // rises by 1.5, not 4.5.
  SEval e = evalS(s, 0.0, 1.5);
  expectNear(e.p, add(at(got, 0.0), V{0, 0, 1.5}), 1e-12, "point");
  Box b = box(s);
  EXPECT_EQ(b.forms[0], TOKEN_FORM_periodic);
  EXPECT_EQ(b.forms[1], TOKEN_FORM_not_periodic);
  remove(s);
  EXPECT_FALSE(alive(got));
}

TEST_F(KernelTest, OffsetSurfaceReportsItsBaseAndDistance) {
  int cyl = cylinder({0, 0, 0}, {0, 0, 1}, 2);
  double d = 0.5;
  int s = 0, ifail = -1;
  CROFSU(&cyl, &d, &s, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(s), PK_CLASS_offset);
  // At (0, 0) the cylinder's point is at height 0 and distance 2 from the axis, so its unit vector
  // times 2.5 is that point moved 0.5 along the outward normal.
  expectNear(evalS(s, 0.0, 0.0).p, mul(unit(evalS(cyl, 0.0, 0.0).p), 2.5), 1e-12, "offset point");
  int base = 0, flag = -1;
  double dist = 0;
  OUOFSU(&s, &base, &dist, &flag, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NE(base, cyl);
  EXPECT_EQ(classOf(base), PK_CLASS_cyl);
  EXPECT_DOUBLE_EQ(dist, 0.5);
  // The base changes with its offset surface only.
  double m[16] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int t = 0;
  CRETFM(m, &t, &ifail);
  APPTRA(&base, &t, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  APPTRA(&s, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The base handed out before went with the change; asking again gives
  // the moved one.
  EXPECT_FALSE(alive(base));
  OUOFSU(&s, &base, &dist, &flag, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int type = 0, sense = 0;
  double p[3], dd[3], r1, r2;
  OUTSUR(&base, &type, p, dd, &r1, &r2, &sense, &ifail);
  // The base started with its axis point at the origin, so x = 1 shows that the shift applied to
  // the offset surface reached its base.
  EXPECT_NEAR(p[0], 1.0, 1e-12);
}

TEST_F(KernelTest, RevolvedSurfaceKeepsItsRangeOnlyWhenGiven) {
  int prof = line({3, 0, 0}, {0, 0, 1});
  double p[3] = {0, 0, 0}, a[3] = {0, 0, 1};
  int list = 0, ifail = -1, type = LIST_TYPE_real;
  CRLIST(&type, &list, &ifail);
  // The range token is allowed beside the full-turn token here because the list is still empty.
  // The same call is repeated at the end of the test with two values in the list, so this one has
  // to come before they are stored.
  int full = 0, tokens2[2] = {KSURF_REV_range, KSURF_REV_full}, n2 = 2;
  CRRVSU(&prof, p, a, &n2, tokens2, &list, &full, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(full), PK_CLASS_spun);
  EXPECT_EQ(box(full).forms[0], TOKEN_FORM_periodic);

  double r[2] = {0.5, 2.0};
  int start = 1, count = 2;
  PTRLLI(&list, &start, &count, r, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int part = 0, tokens1[1] = {KSURF_REV_range}, n1 = 1;
  CRRVSU(&prof, p, a, &n1, tokens1, &list, &part, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  Box b = box(part);
  EXPECT_EQ(b.forms[0], TOKEN_FORM_not_periodic);
  EXPECT_DOUBLE_EQ(b.u[0], 0.5);
  EXPECT_DOUBLE_EQ(b.u[1], 2.0);
  // Turning u about the z axis: the point at (u, v) is at angle u, height v.
  expectNear(evalS(part, 1.0, 2.0).p, {3 * std::cos(1.0), 3 * std::sin(1.0), 2.0}, 1e-12, "pt");

  int got = 0, flag = -1, nrange = -1, rl = -1;
  double ap[3], ad[3];
  // A full turn reports no range: a count of 0 and no list. Both variables start at -1, so the
  // zeros are known to come from the call.
  OURVSU(&full, &got, ap, ad, &flag, &nrange, &rl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(nrange, 0);
  EXPECT_EQ(rl, 0);
  EXPECT_EQ(classOf(got), PK_CLASS_line);
  OURVSU(&part, &got, ap, ad, &flag, &nrange, &rl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(nrange, 2);
  // For a partial turn the reader makes a list that the caller deletes. The limits are compared
  // exactly, as they must come back just as they were given.
  double back[2] = {0, 0};
  GTRLLI(&rl, &start, &count, back, &ifail);
  EXPECT_EQ(back[0], 0.5);
  EXPECT_EQ(back[1], 2.0);
  remove(rl);

  // A range with the full-turn token, or of the wrong length, is refused.
  int bad = -1;
  // Same tokens as for the full surface, but the list now holds 0.5 and 2.0, which contradicts a
  // full turn.
  CRRVSU(&prof, p, a, &n2, tokens2, &list, &bad, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(bad, 0);
}

TEST_F(KernelTest, SurfaceMakersRefuseBadInput) {
  const double nan = std::nan("");
  const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1}, zero[3] = {0, 0, 0}, bad[3] = {nan, 0, 0};
  // Named variables because the makers take their numbers by address. The cone's half angle is
  // tried at both excluded ends: 0 would be a cylinder and pi/2 a plane. The value 2 serves as a
  // minor radius against a major radius of 1.
  const double r1 = 1, r0 = 0, rneg = -1, a0 = 0, aHalfPi = kPi / 2, a3 = 0.3, big = 2;
  int line0 = line({0, 0, 0}, {1, 0, 0});
  int surf = plane({0, 0, 0}, {0, 0, 1});
  const int flag0 = 0, flag1 = 1;
  struct Case {
    const char* what;
    std::function<void(int*, int*)> call;
    int code;
  } cases[] = {
      {"plane zero normal", [&](int* s, int* f) { CRPLSU(o, zero, s, f); }, KERR_bad_argument},
      {"plane nan root", [&](int* s, int* f) { CRPLSU(bad, z, s, f); }, KERR_bad_argument},
      {"plane null", [&](int* s, int* f) { CRPLSU(nullptr, z, s, f); }, KERR_null_argument},
      {"cylinder radius 0", [&](int* s, int* f) { CRCYSU(o, z, &r0, s, f); }, KERR_bad_argument},
      {"cylinder zero axis", [&](int* s, int* f) { CRCYSU(o, zero, &r1, s, f); }, KERR_bad_argument},
      {"cone angle 0", [&](int* s, int* f) { CRCOSU(o, z, &r1, &a0, s, f); }, KERR_bad_argument},
      {"cone angle pi/2", [&](int* s, int* f) { CRCOSU(o, z, &r1, &aHalfPi, s, f); },
       KERR_bad_argument},
      {"cone radius < 0", [&](int* s, int* f) { CRCOSU(o, z, &rneg, &a3, s, f); },
       KERR_bad_argument},
      {"sphere radius < 0", [&](int* s, int* f) { CRSPSU(o, &rneg, s, f); }, KERR_bad_argument},
      {"torus minor > major", [&](int* s, int* f) { CRTOSU(o, z, &r1, &big, s, f); },
       KERR_bad_argument},
      {"extrusion of a surface", [&](int* s, int* f) { CREXSU(&surf, z, &flag0, s, f); },
       KERR_wrong_class},
      {"extrusion zero dir", [&](int* s, int* f) { CREXSU(&line0, zero, &flag0, s, f); },
       KERR_bad_argument},
      {"extrusion flag 1", [&](int* s, int* f) { CREXSU(&line0, z, &flag1, s, f); },
       KERR_bad_argument},
      {"offset of a curve", [&](int* s, int* f) { CROFSU(&line0, &r1, s, f); }, KERR_wrong_class},
      {"offset nan", [&](int* s, int* f) { double d = nan; CROFSU(&surf, &d, s, f); },
       KERR_bad_argument},
  };
  for (const Case& c : cases) {
    // The tag starts at -1, so reading 0 afterwards proves that the maker cleared it on refusal.
    // The lambdas hold references to the locals above, so they can be called only within this
    // test.
    int s = -1, ifail = -1;
    c.call(&s, &ifail);
    EXPECT_EQ(ifail, c.code) << c.what;
    EXPECT_EQ(s, 0) << c.what;
  }
}

TEST_F(KernelTest, SurfaceReadersRefuseOtherEntities) {
  int l = line({0, 0, 0}, {1, 0, 0});
  int pl = plane({0, 0, 0}, {0, 0, 1});
  int type, sense, ifail = -1, prof = -1, flag;
  double p[3], d[3], r1, r2, uv[2];
  OUTSUR(&l, &type, p, d, &r1, &r2, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  OUEXSU(&pl, &prof, d, &flag, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  EXPECT_EQ(prof, 0);
  // A tag well past the few made in this test, so it names no entity. That has its own code, apart
  // from a live tag of the wrong class.
  int dead = pl + 1000;
  ENPAPS(&dead, p, uv, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
}

TEST_F(KernelTest, ParametersOfPointsRoundTripOnSurfacesMadeFromOtherGeometry) {
  int prof = ellipse({0, 0, 0}, {0, 0, 1}, 3.0, {1, 0, 0}, 1.0);
  // The direction leans away from the ellipse's normal, so finding u and v has to cope with an
  // oblique sweep.
  double dir[3] = {0.2, 0.1, 1};
  int flag = 0, ext = 0, ifail = -1;
  CREXSU(&prof, dir, &flag, &ext, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // A piece of a unit circle centred 4 from the z axis: revolved about that axis it stays between
  // 3 and 5 away from it, so the surface has no point where u is undefined.
  int arc = trim(circle({4, 0, 0}, {0, 1, 0}, 1.0), 0.2, 2.5);
  double p[3] = {0, 0, 0}, a[3] = {0, 0, 1};
  int rev = 0, none = 0, n0 = 0;
  // With no options and no range list the maker turns the profile fully, as the periodic u checked
  // below confirms.
  CRRVSU(&arc, p, a, &n0, nullptr, &none, &rev, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Swept from a piece of a circle, v is not periodic.
  EXPECT_EQ(box(rev).forms[0], TOKEN_FORM_periodic);
  EXPECT_EQ(box(rev).forms[1], TOKEN_FORM_not_periodic);
  int arcExt = 0;
  // In an extrusion the profile runs along u, while in a revolved surface it runs along v and u is
  // the angle. The same open arc therefore makes u not periodic here.
  CREXSU(&arc, dir, &flag, &arcExt, &ifail);
  EXPECT_EQ(box(arcExt).forms[0], TOKEN_FORM_not_periodic);
  int tor = torus({0, 0, 0}, {0, 0, 1}, 5, 1);
  // Negative means against the outward normal: the tube's radius goes from 1 to 0.6.
  double d = -0.4;
  int off = 0;
  CROFSU(&tor, &d, &off, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  struct Case {
    const char* name;
    int s;
    double u, v;
  } cases[] = {{"extrusion", ext, 1.0, 2.5},       {"extrusion far", ext, 4.0, -300.0},
               {"revolved", rev, 2.0, 1.0},         {"revolved", rev, 5.5, 2.2},
               {"offset torus", off, 0.4, 3.0},     {"offset torus", off, 6.1, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SEval e = evalS(c.s, c.u, c.v);
    ASSERT_EQ(e.code, KERR_ok);
    double uv[2];
    ENPAPS(&c.s, e.p.data(), uv, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_NEAR(uv[0], c.u, 1e-7);
    EXPECT_NEAR(uv[1], c.v, 1e-7);
  }
  // A trimmed profile handed out goes with its surface, base and all.
  int before = 0;
  {
    // A point made and deleted just to learn where tag numbering stands. Entities made from here
    // on are expected to take the tags that follow, which the last loop looks through.
    int probe = 0;
    CRCAPO(p, &probe, &ifail);
    before = probe;
    remove(probe);
  }
  int got = 0, nr = 0, rl = 0, fl = 0;
  double ap[3], ad[3];
  OURVSU(&rev, &got, ap, ad, &fl, &nr, &rl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(got), PK_CLASS_trcurve);
  remove(got);  // deleting the handed-out piece alone is allowed
  // After a move the profile asked again is the moved one: S(0, v) = C(v).
  double m[16] = {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
  int t = 0;
  // The matrix is a quarter turn about z followed by a shift by (1, 2, 3): (4, 0, 0) goes to (1,
  // 6, 3).
  CRETFM(m, &t, &ifail);
  APPTRA(&rev, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  OURVSU(&rev, &got, ap, ad, &fl, &nr, &rl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  expectNear(at(got, 1.0), evalS(rev, 0.0, 1.0).p, 1e-12, "profile on surface");
  // The transform was made after the probe, so its tag may lie in the span checked below; left
  // alive, it would fail the loop.
  remove(t);
  remove(rev);
  EXPECT_FALSE(alive(got));
  // Looks past the profile's own tag: a trimmed curve has a base curve with a tag of its own, and
  // that must not outlive the surface either.
  for (int k = before; k < before + 12; ++k) EXPECT_FALSE(alive(k)) << k;
}
