// The smallest radii of curvature of surfaces, with their signs, and the
// parameter boxes the search is given.
#include <cmath>
#include <vector>

#include "body_helpers.h"
#include "support/kernel_lists.h"
#include "surface_helpers.h"

namespace {

using namespace bodytest;
using noxtest::KernelTest;

constexpr double kPi = 3.14159265358979323846;

struct Radii {
  int code = -1, n = -1;
  double r[2] = {0, 0}, points[6] = {0}, params[4] = {0};
};

Radii radiiOf(int surface, double u0, double v0, double u1, double v1) {
  Radii out;
  const double box[4] = {u0, v0, u1, v1};
  out.code = PK_SURF_find_min_radii(surface, box, &out.n, out.r, out.points, out.params);
  return out;
}

// The distance of a point from the surface's point at (u, v).
double offSurface(int surface, const double* p, const double* uv) {
  double q[3];
  const int zero = 0, no = 0;
  int ifail = -1;
  ENPOPS(&surface, &uv[0], &uv[1], &zero, &zero, &no, q, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct RadiiCase {
  const char* name;
  int (*surface)();
  double box[4];
  int n;
  double r0, r1;
};

const RadiiCase kCases[] = {
    {"plane", [] { return surftest::plane({0, 0, 0}, {0, 0, 1}); }, {-1, -1, 1, 1}, 0, 0, 0},
    {"cylinder", [] { return surftest::cylinder({0, 0, 0}, {0, 0, 1}, 2.0); }, {0, -1, 2 * kPi, 4},
     1, 2.0, 0},
    {"sphere", [] { return surftest::sphere({1, 2, 3}, 3.0); }, {0, -1, 6, 1}, 2, 3.0, 3.0},
    // The tube bends away from its normal everywhere (radius 1.5); round the
    // axis the tightest bend is at the inner equator, towards the normal.
    {"torus", [] { return surftest::torus({0, 0, 0}, {0, 0, 1}, 6.0, 1.5); },
     {0, 0, 2 * kPi, 2 * kPi}, 2, 1.5, -4.5},
    // Only the outer half: round the axis the tightest bend is at the outer
    // equator, away from the normal.
    {"outer torus", [] { return surftest::torus({0, 0, 0}, {0, 0, 1}, 6.0, 1.5); },
     {0, -1, 1, 1}, 2, 1.5, 7.5},
};

TEST_F(KernelTest, MinRadiiOfAnalyticSurfacesAreTheirRadiiWithTheSignOfTheirBend) {
  for (const RadiiCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const int s = c.surface();
    const Radii r = radiiOf(s, c.box[0], c.box[1], c.box[2], c.box[3]);
    ASSERT_EQ(r.code, KERR_ok);
    ASSERT_EQ(r.n, c.n);
    if (c.n > 0) {
      EXPECT_NEAR(r.r[0], c.r0, 1e-9);
    }
    if (c.n > 1) {
      EXPECT_NEAR(r.r[1], c.r1, 1e-6);
    }
    for (int i = 0; i < r.n; ++i) EXPECT_LT(offSurface(s, &r.points[3 * i], &r.params[2 * i]), 1e-9);
  }
}

TEST_F(KernelTest, MinRadiiOfAFreeFormSphereAreFoundBySampling) {
  // A patch of a sphere of radius 3 as a B-surface: its curvature is that of
  // the sphere, found by sampling and refining.
  const int sphere = surftest::sphere({0, 0, 0}, 3.0);
  const double ur[2] = {0.2, 2.0}, vr[2] = {-0.7, 0.9}, tol = 1e-7;
  const int none = 0;
  int coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0, kv = 0, props = 0, np = 0;
  int ifail = -1;
  OUBSSU(&sphere, ur, vr, &tol, &none, nullptr, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props,
         &np, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<double> c = noxtest::takeReals(coords), knu = noxtest::takeReals(ku),
                      knv = noxtest::takeReals(kv);
  drop(props);
  int bs = 0;
  CRBSPS(&dim, &ou, &ov, &nu, &nv, c.data(), knu.data(), knv.data(), &np, nullptr, &bs, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  double box[4];
  ASSERT_EQ(PK_SURF_ask_uvbox(bs, box), KERR_ok);
  const Radii r = radiiOf(bs, box[0], box[1], box[2], box[3]);
  ASSERT_EQ(r.code, KERR_ok);
  ASSERT_EQ(r.n, 2);
  // The B-surface's normal may run either way; the size is the sphere's.
  EXPECT_NEAR(std::abs(r.r[0]), 3.0, 1e-5);
  EXPECT_NEAR(std::abs(r.r[1]), 3.0, 1e-5);
  EXPECT_EQ(r.r[0] > 0, r.r[1] > 0);
}

TEST_F(KernelTest, UvBoxesOfFacesAndSurfacesAndRefusedBoxes) {
  const int cyl = cylinder(2.0, 5.0);
  int side = 0;
  for (int f : ask(PK_BODY_ask_faces, cyl)) {
    PK_CLASS_t k = 0;
    PK_FACE_ask_surf_class(f, &k);
    if (k == PK_CLASS_cyl) side = f;
  }
  ASSERT_NE(side, 0);
  double box[4] = {0, 0, 0, 0};
  ASSERT_EQ(PK_FACE_find_uvbox(side, box), KERR_ok);
  EXPECT_NEAR(box[2] - box[0], 2 * kPi, 1e-9);
  EXPECT_NEAR(box[3] - box[1], 5.0, 1e-9);
  int surface = 0, sense = 0, ifail = -1;
  IDSOFF(&side, &surface, &sense, &ifail);
  double sbox[4] = {0, 0, 0, 0};
  ASSERT_EQ(PK_SURF_ask_uvbox(surface, sbox), KERR_ok);
  EXPECT_NEAR(sbox[2] - sbox[0], 2 * kPi, 1e-9);
  EXPECT_GT(sbox[3], 1e99);  // unbounded along the axis
  EXPECT_LT(sbox[1], -1e99);
  // The face's box within the surface's: the cylinder's radius.
  const Radii r = radiiOf(surface, box[0], box[1], box[2], box[3]);
  ASSERT_EQ(r.code, KERR_ok);
  ASSERT_EQ(r.n, 1);
  EXPECT_NEAR(r.r[0], 2.0, 1e-12);
  // Unbounded, empty and inverted boxes are refused.
  EXPECT_EQ(radiiOf(surface, sbox[0], sbox[1], sbox[2], sbox[3]).code, KERR_bad_argument);
  EXPECT_EQ(radiiOf(surface, 0, 1, 0, 2).code, KERR_bad_argument);
  EXPECT_EQ(radiiOf(surface, 0, 2, 1, 1).code, KERR_bad_argument);
  EXPECT_EQ(PK_FACE_find_uvbox(cyl, box), KERR_wrong_class);
  EXPECT_EQ(PK_SURF_find_min_radii(surface, box, nullptr, nullptr, nullptr, nullptr),
            KERR_null_argument);
}

}  // namespace
