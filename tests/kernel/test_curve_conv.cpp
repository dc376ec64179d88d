// Exact B-curves of lines, circles, ellipses, trimmed curves and B-curve
// pieces: the conversion runs over the same points in the same direction.
#include "body_helpers.h"
#include "curve_helpers.h"
#include "support/kernel_fixture.h"

#include <cmath>
#include <vector>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

constexpr double kPi = 3.14159265358979323846;

int convert(int curve, const V& a, const V& b, int* ifail) {
  int out = -1, option = -1;
  CRCUPC(&curve, a.data(), b.data(), &option, &out, ifail);
  return out;
}

// The converted curve c against the piece [t0, t1] of the original: each
// sample of the piece lies on c at increasing parameters, and each sample of
// c on the original. The largest departure.
double departure(int original, double t0, double t1, int c) {
  double worst = 0.0, last = -1.0;
  for (int i = 0; i <= 40; ++i) {
    const V p = at(original, t0 + (t1 - t0) * i / 40);
    const double t = param(c, p);
    worst = std::max(worst, dist(at(c, t), p));
    if (i > 0 && i < 40) {
      EXPECT_GT(t, last) << i;  // the same direction
    }
    last = t;
    const V q = at(c, i / 40.0);
    worst = std::max(worst, dist(at(original, param(original, q)), q));
  }
  return worst;
}

}  // namespace

TEST_F(KernelTest, ConvertedPiecesRunOverTheOriginalInItsDirection) {
  const int ln = line({1, 2, 3}, {1, 1, 0});
  const int ci = circle({1, -1, 2}, {0, 0, 1}, 3.0);
  const int el = ellipse({0, 1, 0}, {1, 0, 0}, 4.0, {0, 1, 1}, 1.5);
  const int tilted = circle({0, 0, 0}, {1, 1, 1}, 2.0);
  struct Case {
    int curve;
    double t0, t1;  // on the original; t1 beyond the period crosses the seam
  } cases[] = {{ln, -2, 5},         {ci, 0.3, 2.0},      {ci, 5.0, 7.5},
               {ci, 1.0, 1.0 + 2 * kPi}, {el, 0.5, 4.0}, {el, 0, 2 * kPi},
               {tilted, 2.0, 8.0}};
  for (const Case& k : cases) {
    int ifail = -1;
    const int c = convert(k.curve, at(k.curve, k.t0), at(k.curve, k.t1), &ifail);
    ASSERT_EQ(ifail, KERR_ok) << k.t0;
    EXPECT_EQ(classOf(c), PK_CLASS_bcurve);
    const Range r = range(c);
    EXPECT_NEAR(r.lo, 0.0, 1e-15);
    EXPECT_NEAR(r.hi, 1.0, 1e-15);
    EXPECT_LT(dist(at(c, 0), at(k.curve, k.t0)), 1e-9);
    EXPECT_LT(departure(k.curve, k.t0, k.t1, c), 1e-9) << k.curve << " " << k.t0;
    remove(c);
  }
}

TEST_F(KernelTest, TrimmedCurvesAndBcurvePiecesConvertOnTheirBase) {
  const int ci = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  const int arc = trim(ci, 0.5, 1.5);
  int ifail = -1;
  // Points beyond the trimmed range still convert on the base.
  int c = convert(arc, at(ci, 0.2), at(ci, 2.5), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(departure(ci, 0.2, 2.5, c), 1e-9);
  // A piece of that B-curve is a B-curve again on [0, 1].
  const int piece = convert(c, at(ci, 1.0), at(ci, 2.0), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(departure(ci, 1.0, 2.0, piece), 1e-9);
  remove(piece);
  // A periodic B-curve converts whole from any point on it, or across its seam.
  const int whole = convert(ci, at(ci, 0.0), at(ci, 0.0), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (double a0 : {0.0, 0.7}) {
    for (double a1 : {a0, 0.3}) {
      const int again = convert(whole, at(ci, a0), at(ci, a1), &ifail);
      ASSERT_EQ(ifail, KERR_ok) << a0 << " " << a1;
      EXPECT_LT(departure(ci, a0, a1 > a0 ? a1 : a1 + 2 * kPi, again), 1e-9) << a0 << " " << a1;
      remove(again);
    }
  }
  remove(whole);
  remove(c);
  remove(arc);  // its base goes with it
}

TEST_F(KernelTest, ConversionRefusesBadInputWithoutACurve) {
  const int ln = line({0, 0, 0}, {1, 0, 0});
  const int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int ifail = -1;
  EXPECT_EQ(convert(ln, {1, 0, 0}, {1, 5, 0}, &ifail), 0);  // no length along the line
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(convert(ln, {3, 0, 0}, {1, 0, 0}, &ifail), 0);  // against the line
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(convert(ci, {0, 0, 5}, {1, 0, 0}, &ifail), 0);  // on the axis
  EXPECT_EQ(ifail, KERR_geometry_failure);
  EXPECT_EQ(convert(ln, {0, 0, 0}, {NAN, 0, 0}, &ifail), 0);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(convert(999999, {0, 0, 0}, {1, 0, 0}, &ifail), 0);
  EXPECT_EQ(ifail, KERR_bad_tag);
  int out = -1;
  CRCUPC(&ln, nullptr, nullptr, nullptr, &out, &ifail);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(ifail, KERR_null_argument);
}

TEST_F(KernelTest, BcurveRecordsOfAnyCurveExactOrWithinTheTolerance) {
  const int c = curvetest::circle({0, 0, 0}, {0, 0, 1}, 2.0);
  struct Case {
    const char* name;
    std::vector<int> opts;
    bool rational;
  } cases[] = {
      {"exact rational form", {}, true},
      {"polynomial asked", {BSCU_polynomial}, false},
      {"cubic polynomial asked", {BSCU_cubic, BSCU_polynomial}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double tol = 1e-6;
    int nopts = static_cast<int>(k.opts.size()), dim = 0, order = 0, count = 0, coords = 0,
        knots = 0, props = 0, nprops = 0, ifail = -1;
    OUBSCU(&c, &tol, &nopts, k.opts.data(), &dim, &order, &count, &coords, &knots, &props,
           &nprops, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(dim, k.rational ? 4 : 3);
    if (k.opts.size() == 2) {
      EXPECT_LE(order, 4);
    }
    // Made again from the record, it stays on the circle within the tolerance.
    std::vector<double> xyz = bodytest::realList(coords), t = bodytest::realList(knots);
    int made = 0;
    std::vector<int> tokens(static_cast<std::size_t>(nprops), 0);
    int first = 1;
    if (nprops > 0) GTINLI(&props, &first, &nprops, tokens.data(), &ifail);
    CRBSPC(&dim, &order, &count, xyz.data(), t.data(), &nprops, tokens.data(), &made, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    for (int i = 0; i <= 40; ++i) {
      const curvetest::V p = curvetest::at(made, t.front() + (t.back() - t.front()) * i / 40);
      EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 2 * tol);
    }
    for (int l : {coords, knots, props, made}) curvetest::remove(l);
  }
  // The exact flag of PK_CURVE_make_bcurve.
  const PK_CURVE_make_bcurve_o_t exactly{1, 0, 0, 1e-6}, polynomial{1, 0, 1, 1e-6};
  PK_INTERVAL_t half{{0.0, 3.14159265358979}};
  PK_BCURVE_t b = 0;
  PK_LOGICAL_t exact = -1;
  ASSERT_EQ(PK_CURVE_make_bcurve(c, half, &exactly, &b, &exact), KERR_ok);
  EXPECT_EQ(exact, 1);
  ASSERT_EQ(PK_CURVE_make_bcurve(c, half, &polynomial, &b, &exact), KERR_ok);
  EXPECT_EQ(exact, 0);
  const PK_CURVE_make_bcurve_o_t bad{1, 0, 0, 0.0};
  EXPECT_EQ(PK_CURVE_make_bcurve(c, half, &bad, &b, &exact), KERR_bad_argument);
}
