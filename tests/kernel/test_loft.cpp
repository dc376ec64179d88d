// Lofted surfaces (CRLFPS) through real sections, with parameters, apex
// ends, end derivatives and periodic closure, and the B-curve matching
// they rest on (PK_BCURVE_make_matched).
#include "support/kernel_fixture.h"
#include "support/kernel_lists.h"
#include "surface_helpers.h"

#include <cmath>
#include <vector>

using namespace curvetest;

namespace {

// Stores the values from position 1 on and returns the list's tag. An empty vector skips the put,
// which leaves the new list without values.
int realList(const std::vector<double>& v) {
  int list = 0, ifail = -1;
  const int type = LIST_TYPE_real, one = 1, n = static_cast<int>(v.size());
  CRLIST(&type, &list, &ifail);
  if (n > 0) PTRLLI(&list, &one, &n, v.data(), &ifail);
  return list;
}

// One CRLFPS option. The value is the tag of a real list where the option needs data, such as the
// parameters, and 0 for periodic and cubic here.
struct Opt {
  int token;
  int value;
};

// Splits the pairs into the two parallel arrays CRLFPS takes. The failure code goes back unchecked
// so that refusals can be tested; those tests also expect 0 as the surface.
int loft(const std::vector<int>& sections, const std::vector<Opt>& opts, int* ifail) {
  std::vector<int> tokens, values;
  for (const Opt& o : opts) {
    tokens.push_back(o.token);
    values.push_back(o.value);
  }
  const int n = static_cast<int>(sections.size()), nopts = static_cast<int>(opts.size());
  int s = 0;
  CRLFPS(&n, sections.data(), &nopts, tokens.data(), values.data(), &s, ifail);
  return s;
}

// Both derivative orders are zero, so three doubles hold the whole answer. EXPECT is used because
// a fatal assertion cannot stand in a function that returns a value.
V point(int surface, double u, double v) {
  double p[3];
  const int zero = 0, no = 0;
  int ifail = -1;
  ENPOPS(&surface, &u, &v, &zero, &zero, &no, p, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {p[0], p[1], p[2]};
}

// One derivative order in v and none in u: the position fills p[0] to p[2], and the v derivative
// starts at 3 * 1 = 3.
V dv(int surface, double u, double v) {
  double p[12];
  const int one = 1, zero = 0, no = 0;
  int ifail = -1;
  ENPOPS(&surface, &u, &v, &zero, &one, &no, p, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {p[3], p[4], p[5]};  // (0, 1): index 0 + 1 (nu + 1) = 1
}

// The pole count follows from the coordinates: 12 numbers at dim 4 make 3 poles, each with its
// weight last. nprops decides whether prop counts.
int bcurve(int dim, int order, const std::vector<double>& coords, const std::vector<double>& knots,
           bool periodic = false) {
  const int count = static_cast<int>(coords.size()) / dim, nprops = periodic ? 1 : 0;
  const int prop = TOKEN_BCURVE_periodic;
  int c = 0, ifail = -1;
  CRBSPC(&dim, &order, &count, coords.data(), knots.data(), &nprops, &prop, &c, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return c;
}

const double kW = std::sqrt(0.5);

// A quarter circle of radius r at height z, rational.
int quarter(double r, double z) {
  // Poles hold the plain position followed by the weight, not multiplied by it. At t = 0.5 with r
  // = 1, x is (0.25 + 0.5 kW) / (0.5 + 0.5 kW) = 0.7071 and y the same, so the point lies on the
  // circle.
  return bcurve(4, 3, {r, 0, z, 1, r, r, z, kW, 0, r, z, 1}, {0, 0, 0, 1, 1, 1});
}

}  // namespace

class Loft : public noxtest::KernelTest {};

TEST_F(Loft, TwoEqualParallelCirclesGiveACylinderPatch) {
  const int a = circle({0, 0, 0}, {0, 0, 1}, 2.0), b = circle({0, 0, 3}, {0, 0, 1}, 2.0);
  int ifail = -1;
  const int s = loft({a, b}, {}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int cls = 0;
  PK_ENTITY_ask_class(s, &cls);
  EXPECT_EQ(cls, 4006);
  // No parameters were given, so the sections are expected at v = 0 and v = 1; j = 2 must give z =
  // 1.5.
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 4; ++j) {
      const V p = point(s, i / 10.0, j / 4.0);
      EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-9);
      EXPECT_NEAR(p[2], 3.0 * j / 4.0, 1e-9);  // a straight rule between the rows
    }
}

TEST_F(Loft, RowsLieOnTheSurfaceAtTheirParameters) {
  const int a = circle({0, 0, 0}, {0, 0, 1}, 1.0), b = circle({0, 0, 1}, {0, 0, 1}, 2.0);
  const int c = bcurve(3, 4, {1, 0, 2, 1, 1, 2, -1, 1, 2, -1, -1, 2}, {0, 0, 0, 0, 1, 1, 1, 1});
  const int params = realList({0.0, 0.4, 1.0});
  int ifail = -1;
  const int s = loft({a, b, c}, {{TOKEN_LOFT_parameters, params}, {TOKEN_LOFT_cubic, 0}}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The circles keep their point sets (their B-curve form runs at another
  // speed), the B-curve its parametrisation mapped onto [0, 1].
  const double radius[2] = {1.0, 2.0};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i <= 8; ++i) {
      const V p = point(s, i / 8.0, k == 0 ? 0.0 : 0.4);
      EXPECT_NEAR(std::hypot(p[0], p[1]), radius[k], 1e-9);
      EXPECT_NEAR(p[2], double(k), 1e-9);
    }
  for (int i = 0; i <= 8; ++i) EXPECT_LT(dist(point(s, i / 8.0, 1.0), at(c, i / 8.0)), 1e-9);
}

TEST_F(Loft, ApexEndsCloseToThePoint) {
  const int a = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  // The first three reals are the apex point. One section is enough, as the apex supplies the
  // other end.
  const int apex = realList({0, 0, 5, 1});
  int ifail = -1;
  const int s = loft({a}, {{TOKEN_LOFT_end_apex, apex}}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (int i = 0; i <= 6; ++i) {
    EXPECT_LT(dist(point(s, i / 6.0, 1.0), {0, 0, 5}), 1e-9);
    EXPECT_NEAR(std::hypot(point(s, i / 6.0, 0.0)[0], point(s, i / 6.0, 0.0)[1]), 2.0, 1e-9);
  }
}

TEST_F(Loft, EndDerivativesAreMetAtTheKnotPoints) {
  // Polynomial sections: lines, knot points at their ends.
  const int a = bcurve(3, 2, {0, 0, 0, 1, 0, 0}, {0, 0, 1, 1});
  const int b = bcurve(3, 2, {0, 1, 1, 1, 1, 1}, {0, 0, 1, 1});
  // Three reals per knot point, in order of u: d0 asks for (0, 0, 2) at u = 0 and (0.5, 0, 2) at u
  // = 1.
  const int d0 = realList({0, 0, 2, 0.5, 0, 2}), d1 = realList({0, 3, 0, 0, 3, 0});
  int ifail = -1;
  const int s = loft({a, b}, {{TOKEN_LOFT_start_derivs, d0}, {TOKEN_LOFT_end_derivs, d1}}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(dist(dv(s, 0, 0), {0, 0, 2}), 1e-9);
  EXPECT_LT(dist(dv(s, 1, 0), {0.5, 0, 2}), 1e-9);
  EXPECT_LT(dist(dv(s, 0, 1), {0, 3, 0}), 1e-9);
  EXPECT_LT(dist(dv(s, 1, 1), {0, 3, 0}), 1e-9);
  // End derivatives shape the surface between the sections but must leave the sections alone:
  // halfway along b is still (0.5, 1, 1).
  EXPECT_LT(dist(point(s, 0.5, 1), {0.5, 1, 1}), 1e-9);
  // Rational sections: quarter circles, the derivative straight up.
  const int q0 = quarter(1.0, 0.0), q1 = quarter(1.0, 2.0);
  // Two vectors, although each quarter has three poles: they belong to the knot points at u = 0
  // and u = 1, not to the poles.
  const int up = realList({0, 0, 4, 0, 0, 4});
  const int r = loft({q0, q1}, {{TOKEN_LOFT_start_derivs, up}}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(dist(dv(r, 0, 0), {0, 0, 4}), 1e-9);
  EXPECT_LT(dist(dv(r, 1, 0), {0, 0, 4}), 1e-9);
  for (int i = 0; i <= 4; ++i) {
    const V p = point(r, i / 4.0, 1.0);
    EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-9);
    EXPECT_NEAR(p[2], 2.0, 1e-9);
  }
}

TEST_F(Loft, PeriodicLoftClosesAcrossTheSections) {
  const int a = circle({0, 0, 0}, {0, 0, 1}, 1.0), b = circle({0, 0, 1}, {0, 0, 1}, 2.0),
            c = circle({0, 0, 2}, {0, 0, 1}, 1.5);
  // Four values for three sections: the last says where the first section comes round again, so
  // the period is 3 - 0 = 3.
  const int params = realList({0, 1, 2, 3});
  int ifail = -1;
  const int s = loft({a, b, c}, {{TOKEN_LOFT_periodic, 0}, {TOKEN_LOFT_parameters, params}}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  PK_SURF_params_t sp;
  ASSERT_EQ(PK_SURF_ask_params(s, &sp), KERR_ok);
  EXPECT_EQ(sp.periodic[1], PK_PARAM_periodic_yes_c);
  EXPECT_NEAR(sp.range[1][0], 0.0, 1e-12);
  EXPECT_NEAR(sp.range[1][1], 3.0, 1e-12);
  for (int i = 0; i <= 6; ++i) {
    EXPECT_NEAR(std::hypot(point(s, i / 6.0, 1.0)[0], point(s, i / 6.0, 1.0)[1]), 2.0, 1e-9);
    EXPECT_LT(dist(point(s, i / 6.0, 0.0), point(s, i / 6.0, 3.0)), 1e-9);
  }
}

TEST_F(Loft, RefusesWhatItCannotMeetExactly) {
  const int a = circle({0, 0, 0}, {0, 0, 1}, 1.0), b = circle({0, 0, 1}, {0, 0, 1}, 1.0);
  int ifail = -1;
  const int d = realList({0, 0, 1});
  // A loft closed in v has no end at which a start derivative could apply.
  EXPECT_EQ(loft({a, b}, {{TOKEN_LOFT_periodic, 0}, {TOKEN_LOFT_start_derivs, d}}, &ifail), 0);
  EXPECT_EQ(ifail, KERR_unsupported);
  // Two sections take two parameters, so three are refused; the next case has the right count but
  // descends.
  const int three = realList({0, 0.5, 1});
  EXPECT_EQ(loft({a, b}, {{TOKEN_LOFT_parameters, three}}, &ifail), 0);
  EXPECT_EQ(ifail, KERR_bad_argument);
  const int down = realList({1, 0});
  EXPECT_EQ(loft({a, b}, {{TOKEN_LOFT_parameters, down}}, &ifail), 0);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(loft({a, b}, {{99999, 0}}, &ifail), 0);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // The qualification is needed: inside its own initialiser the name line already means the int
  // being declared.
  const int line = curvetest::line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(loft({a, line}, {}, &ifail), 0);  // no ends, no B-curve form
  EXPECT_EQ(ifail, KERR_wrong_class);
}

TEST_F(Loft, MatchedCurvesShareOrderAndKnotsAndKeepTheirShapes) {
  // Five poles with an interior knot at 0.3 meet three poles on [0, 2], so matching has to raise
  // the order, rescale the range and add a knot.
  const int cubic = bcurve(3, 4, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0, 4, 0, 1},
                           {0, 0, 0, 0, 0.3, 1, 1, 1, 1});
  const int quad = bcurve(3, 3, {0, 2, 0, 2, 3, 0, 4, 2, 0}, {0, 0, 0, 2, 2, 2});
  const int in[2] = {cubic, quad};
  int out[2] = {0, 0};
  PK_BCURVE_make_matched_o_t o{1};
  ASSERT_EQ(PK_BCURVE_make_matched(2, in, &o, out), KERR_ok);
  int dims[2], orders[2], counts[2];
  std::vector<double> knots[2];
  for (int k = 0; k < 2; ++k) {
    int coords = 0, kn = 0, props = 0, np = 0, ifail = -1;
    OUBSPC(&out[k], &coords, &dims[k], &orders[k], &counts[k], &kn, &props, &np, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    noxtest::takeReals(coords);
    knots[k] = noxtest::takeReals(kn);
    DELENT(&props, &ifail);
  }
  EXPECT_EQ(orders[0], 4);
  EXPECT_EQ(orders[1], 4);
  EXPECT_EQ(counts[0], counts[1]);
  ASSERT_EQ(knots[0].size(), knots[1].size());
  for (std::size_t i = 0; i < knots[0].size(); ++i) EXPECT_NEAR(knots[0][i], knots[1][i], 1e-10);
  // Same shapes on [0, 1].
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    EXPECT_LT(dist(at(out[0], t), at(cubic, t)), 1e-12);
    // The quadratic ran over [0, 2] before matching, so t = 0.9 on the matched curve corresponds
    // to 1.8 on the input.
    EXPECT_LT(dist(at(out[1], t), at(quad, 2 * t)), 1e-12);
  }
  // Periodic among open curves is refused; a lone curve comes back itself.
  const int ring = bcurve(3, 4, {1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0}, {0, 1, 2, 3, 4}, true);
  const int mixed[2] = {cubic, ring};
  EXPECT_EQ(PK_BCURVE_make_matched(2, mixed, &o, out), KERR_bad_argument);
  int one = 0;
  const int alone[1] = {cubic};
  ASSERT_EQ(PK_BCURVE_make_matched(1, alone, &o, &one), KERR_ok);
  EXPECT_EQ(one, cubic);
}
