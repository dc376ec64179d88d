// Where a Boolean or a face-face intersection makes two surfaces meet in a
// general curve, the curve is an intersection curve (class 3004): it lies on
// both surfaces, has no exact B-curve form, is no B-curve to the B-curve
// calls, and stays an intersection curve in a copy of the body. Sections
// that are lines or conics keep those kinds.
#include <cmath>
#include <vector>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

// A rod of radius 3 along x with a hole of radius 2 drilled through it
// along z: the rims lie on x^2 + y^2 = 4 and y^2 + z^2 = 9.
int drilledRod() {
  int rod = cylinder(3, 20, -10, 0, 0, 1, 0, 0), hole = cylinder(2, 20, 0, 0, -10);
  int nopts = 1, op = BOOL_subtract, list = 0, n = 0, code = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&rod, &hole, &nopts, &op, data, &list, &n, &code);
  EXPECT_EQ(code, KERR_ok);
  drop(list);
  return rod;
}

struct EdgeCurve {
  int curve = 0, type = 0;
  double t1 = 0, t2 = 0;
};

EdgeCurve curveOf(int edge) {
  EdgeCurve c;
  const int want = 1;
  double p1[3], p2[3];
  int sense = -1, ifail = -1;
  OUGEEF(&edge, &want, &c.curve, &c.type, p1, p2, &c.t1, &c.t2, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return c;
}

std::vector<int> edgesOfType(int body, int type) {
  std::vector<int> out;
  for (int e : ask(PK_BODY_ask_edges, body))
    if (curveOf(e).type == type) out.push_back(e);
  return out;
}

}  // namespace

TEST_F(KernelTest, DrilledRimsAreIntersectionCurvesOnBothCylinders) {
  const int rod = drilledRod();
  const std::vector<int> rims = edgesOfType(rod, PK_CLASS_icurve);
  ASSERT_EQ(rims.size(), 2u);
  // The rod's end circles stay circles.
  EXPECT_EQ(edgesOfType(rod, PK_CLASS_circle).size(), 2u);
  for (int rim : rims) {
    const EdgeCurve c = curveOf(rim);
    EXPECT_EQ(classOf(c.curve), PK_CLASS_icurve);
    for (int i = 0; i <= 8; ++i) {
      double p[3];
      ASSERT_EQ(PK_CURVE_eval(c.curve, c.t1 + (c.t2 - c.t1) * i / 8, 0, p), KERR_ok);
      EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-5);
      EXPECT_NEAR(std::hypot(p[1], p[2]), 3.0, 1e-5);
    }
    // No exact B-curve form, and no B-curve for the B-curve readers.
    double s[3], e[3];
    ASSERT_EQ(PK_CURVE_eval(c.curve, c.t1, 0, s), KERR_ok);
    ASSERT_EQ(PK_CURVE_eval(c.curve, 0.5 * (c.t1 + c.t2), 0, e), KERR_ok);
    int bc = -1, ifail = -1;
    const int option = -1;
    CRCUPC(&c.curve, s, e, &option, &bc, &ifail);
    EXPECT_EQ(ifail, KERR_curve_not_exact);
    EXPECT_EQ(bc, 0);
    int coords = 0, dim = 0, order = 0, n = 0, knots = 0, props = 0, nprops = 0;
    OUBSPC(&c.curve, &coords, &dim, &order, &n, &knots, &props, &nprops, &ifail);
    EXPECT_EQ(ifail, KERR_wrong_class);
  }

  // A copy's rims are intersection curves as well.
  int copy = 0, ifail = -1;
  COPYEN(&rod, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(edgesOfType(copy, PK_CLASS_icurve).size(), 2u);
  drop(copy);
  drop(rod);
}

TEST_F(KernelTest, FacesOfCrossingCylindersMeetInIntersectionCurves) {
  const int rod = cylinder(3, 20, -10, 0, 0, 1, 0, 0), peg = cylinder(2, 20, 0, 0, -10);
  auto sideOf = [](int body) {
    for (int f : ask(PK_BODY_ask_faces, body)) {
      PK_CLASS_t c = 0;
      EXPECT_EQ(PK_FACE_ask_surf_class(f, &c), KERR_ok);
      if (c == PK_CLASS_cyl) return f;
    }
    return 0;
  };
  int a = sideOf(rod), b = sideOf(peg), curves = 0, points = 0, nc = 0, np = 0, ifail = -1;
  INFAFA(&a, &b, &curves, &nc, &points, &np, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_GT(nc, 0);
  for (int piece : tagList(curves)) {
    ASSERT_EQ(classOf(piece), PK_CLASS_trcurve);
    int base = 0;
    double s[3], e[3], range[2];
    OUTRCU(&piece, &base, s, e, range, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(classOf(base), PK_CLASS_icurve);
    EXPECT_NEAR(std::hypot(s[0], s[1]), 2.0, 1e-5);
    EXPECT_NEAR(std::hypot(s[1], s[2]), 3.0, 1e-5);
    drop(piece);
  }
  drop(curves);
  if (points) drop(points);
  drop(rod);
  drop(peg);
}
