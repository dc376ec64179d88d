// B-curve records through the kernel: made, read back, evaluated against an
// independent de Boor evaluation, refined by knot insertion, interpolated.
#include "support/bcurve_deboor.h"
#include "support/kernel_fixture.h"
#include "support/kernel_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using noxtest::KernelTest;
using noxtest::liveEntities;
using noxtest::Record;

namespace {

// Sends B-curve records to the kernel and checks what comes back against a separate de Boor
// evaluation. Records go in through make, with periodicity passed as a single property token, and
// come out through read; at gives the kernel's points, which are compared at the parameters from
// samples. The records in cases are shared and picked by index. Tests of failing calls also
// compare the number of live entities before and after, so that nothing half made goes unnoticed.
int make(const Record& r, int* ifail) {
  int props[1] = {TOKEN_BCURVE_periodic};
  int np = r.periodic ? 1 : 0, curve = -1;
  CRBSPC(&r.dim, &r.order, &r.count, r.coords.data(), r.knots.data(), &np, props, &curve,
         ifail);
  return curve;
}

// For records that must be accepted: a refusal is reported here, while the overload with ifail
// leaves the code to its caller.
int make(const Record& r) {
  int ifail = -1;
  int c = make(r, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return c;
}

std::vector<double> reals(int list) { return noxtest::takeReals(list); }

// np is the number of property tokens, so 1 means periodic and the token itself is checked. The
// three lists are new entities that belong to the caller.
Record read(int curve) {
  Record r;
  int coords = 0, knots = 0, props = 0, np = -1, ifail = -1;
  OUBSPC(&curve, &coords, &r.dim, &r.order, &r.count, &knots, &props, &np, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  r.periodic = np == 1;
  if (np == 1) {
    int tok = 0, one = 1;
    GTINLI(&props, &one, &one, &tok, &ifail);
    EXPECT_EQ(tok, TOKEN_BCURVE_periodic);
  }
  DELENT(&props, &ifail);
  r.coords = reals(coords);
  r.knots = reals(knots);
  return r;
}

// Asks for 0 derivatives, so three numbers are written to v. A call for the first derivative needs
// room for six.
std::array<double, 3> at(int curve, double t) {
  double v[3] = {0, 0, 0};
  int zero = 0, ifail = -1;
  ENPOPC(&curve, &t, &zero, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {v[0], v[1], v[2]};
}

double dist(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

struct Case {
  const char* name;
  Record r;
  bool canonical;  // read back exactly as given (periodic: first knot single)
};

// Tests pick entries by position (0, 1, 3, 4 and 5), so new ones belong at the end. An open record
// of n poles and order k has n + k knots, 6 + 4 = 10 for the clamped cubic; a periodic one has n +
// 1, 6 + 1 = 7. Coordinates number dim times n, and with dim 4 the last of each pole is its
// weight.
std::vector<Case> cases() {
  return {
      {"clamped cubic",
       {3, 4, 6, false,
        {0, 0, 0, 1, 2, 0, 2, 1, 1, 3, -1, 2, 4, 0, 0, 5, 1, 1},
        {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1}},
       true},
      {"rational quadratic, double knot",
       {4, 3, 5, false,
        {0, 0, 0, 1, 1, 1, 0, 0.5, 2, 0, 1, 2, 3, 1, 0, 0.7, 4, 0, 0, 1.3},
        {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
       true},
      {"unclamped uniform cubic",
       {3, 4, 5, false, {0, 0, 0, 1, 2, 0, 2, -1, 1, 3, 1, 0, 4, 0, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
       true},
      {"periodic cubic",
       {3, 4, 6, true,
        {1, 0, 0, 0.5, 0.9, 0.2, -0.5, 0.9, 0, -1, 0, 0.3, -0.5, -0.9, 0, 0.5, -0.9, 0.1},
        {0, 1, 2, 3, 4, 5, 6}},
       true},
      {"periodic rational quadratic, seam double at the end",
       {4, 3, 5, true,
        {2, 0, 0, 1, 1, 2, 0, 0.5, -1, 1, 1, 2, -1, -1, 0, 1, 1, -2, 0, 0.8},
        {0, 1, 2, 3, 3.5, 3.5}},
       true},
      {"periodic cubic, first knot double",
       {3, 4, 6, true,
        {1, 0, 0, 0.5, 0.9, 0.2, -0.5, 0.9, 0, -1, 0, 0.3, -0.5, -0.9, 0, 0.5, -0.9, 0.1},
        {0, 0, 1, 2, 3, 4, 6}},
       false},
  };
}

// Gives n + 1 evenly spaced parameters with both ends included, so 24 by default. On the range 0
// to 1 the step is 1/23, which misses the knots 0.3 and 0.6.
std::vector<double> samples(const Record& r, int n = 23) {
  std::vector<double> t;
  double a = noxtest::rangeStart(r), b = noxtest::rangeEnd(r);
  for (int i = 0; i <= n; ++i) t.push_back(a + (b - a) * i / n);
  return t;
}

}  // namespace

TEST_F(KernelTest, BcurveRecordsReadBackAndEvaluateAsDeBoor) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    int curve = make(c.r);
    ASSERT_NE(curve, 0);
    PK_CLASS_t cls = 0;
    PK_ENTITY_ask_class(curve, &cls);
    EXPECT_EQ(cls, PK_CLASS_bcurve);
    Record back = read(curve);
    EXPECT_EQ(back.dim, c.r.dim);
    EXPECT_EQ(back.order, c.r.order);
    EXPECT_EQ(back.count, c.r.count);
    EXPECT_EQ(back.periodic, c.r.periodic);
    ASSERT_EQ(back.knots.size(), c.r.knots.size());
    // A record whose first knot is repeated comes back in another form, so only its sizes are
    // compared here; the points checked below show that the shape is the same.
    if (c.canonical) {
      for (std::size_t i = 0; i < back.knots.size(); ++i)
        EXPECT_DOUBLE_EQ(back.knots[i], c.r.knots[i]) << i;
      ASSERT_EQ(back.coords.size(), c.r.coords.size());
      for (std::size_t i = 0; i < back.coords.size(); ++i)
        EXPECT_NEAR(back.coords[i], c.r.coords[i], 1e-14) << i;
    }
    double range[2];
    int forms[2], further = -1, ifail = -1;
    ENCUPA(&curve, range, forms, &further, &ifail);
    EXPECT_NEAR(range[0], noxtest::rangeStart(c.r), 1e-14);
    EXPECT_NEAR(range[1], noxtest::rangeEnd(c.r), 1e-14);
    EXPECT_EQ(forms[0], c.r.periodic ? TOKEN_FORM_periodic : TOKEN_FORM_not_periodic);
    for (double t : samples(c.r)) {
      // This checks the kernel's evaluator. The next comparison never calls it and so checks the
      // record that was read back.
      EXPECT_LT(dist(at(curve, t), noxtest::deBoor(c.r, t)), 1e-12) << t;
      EXPECT_LT(dist(noxtest::deBoor(back, t), noxtest::deBoor(c.r, t)), 1e-12) << t;
    }
    // A record made from what was read is the same curve.
    int again = make(back);
    int same = 0;
    ENEQGE(&curve, &again, &same, &ifail);
    EXPECT_EQ(same, 1);
  }
}

TEST_F(KernelTest, KnotInsertionKeepsTagAndShapeAndAddsOneKnotAndOnePole) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    int curve = make(c.r);
    double a = noxtest::rangeStart(c.r), b = noxtest::rangeEnd(c.r);
    // Falls strictly between knots: for the clamped cubic the range is 0 to 1, so t is 0.37,
    // between 0.3 and 0.6.
    double t = a + 0.37 * (b - a);
    int token = TOKEN_KNOT_curve, ifail = -1;
    ADPAPE(&curve, &t, &token, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    Record after = read(curve);
    EXPECT_EQ(after.count, c.r.count + 1);
    EXPECT_EQ(after.knots.size(), c.r.knots.size() + 1);
    // Compared with the record from before the insertion, since a new knot must not move any
    // point. The curve is evaluated under its old tag.
    for (double s : samples(c.r)) EXPECT_LT(dist(at(curve, s), noxtest::deBoor(c.r, s)), 1e-12);
  }
}

TEST_F(KernelTest, KnotInsertionIsRefusedAtFullMultiplicityAndLeavesTheCurve) {
  const Record r = cases()[0].r;  // clamped cubic, single knot at 0.3
  int curve = make(r);
  int token = TOKEN_KNOT_curve, ifail = -1;
  // The steps share one curve and build on each other, so their order matters. The degree is 3 and
  // 0.3 starts as a single knot: two insertions bring it to multiplicity 3, and the third is
  // refused.
  struct Step {
    double t;
    int code;
  } steps[] = {{0.3, KERR_ok},
               {0.3, KERR_ok},
               {0.3, KERR_bcurve_knot_refused},   // 0.3 now of multiplicity 3
               {0.0, KERR_bcurve_knot_refused},   // clamped end
               {1.0, KERR_bcurve_knot_refused},
               {1.5, KERR_bad_argument},
               {-0.1, KERR_bad_argument}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.t);
    // Read again for every step, because earlier steps may have added a knot.
    Record before = read(curve);
    ADPAPE(&curve, &s.t, &token, &ifail);
    EXPECT_EQ(ifail, s.code);
    Record after = read(curve);
    EXPECT_EQ(after.count, before.count + (s.code == KERR_ok ? 1 : 0));
    if (s.code != KERR_ok) {
      // Exact equality, not a tolerance: a refused insertion must leave the stored numbers
      // untouched.
      EXPECT_EQ(after.knots, before.knots);
      EXPECT_EQ(after.coords, before.coords);
    }
  }
  int bad = 13716;
  // A parameter that would be accepted on this curve, so the refusal can only be due to the token.
  double t = 0.5;
  ADPAPE(&curve, &t, &bad, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  int line = 0;
  double root[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
  CRLICU(root, dir, &line, &ifail);
  ADPAPE(&line, &t, &token, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

TEST_F(KernelTest, KnotInsertionCarriesTrimmedCurvesOnTheBcurve) {
  int curve = make(cases()[0].r);
  double t0 = 0.2, t1 = 0.8, t = 0.5;
  int piece = 0, token = TOKEN_KNOT_curve, ifail = -1;
  CRTRCU(&curve, &t0, &t1, &piece, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // 0.45 lies in the span from 0.3 to 0.6 that the new knot at 0.5 splits, where the poles change.
  // The trimmed curve must still give the same point there.
  auto before = at(piece, 0.45);
  ADPAPE(&curve, &t, &token, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(dist(at(piece, 0.45), before), 1e-12);
  // Trimmed curves are not B-curves for these calls.
  ADPAPE(&piece, &t, &token, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

// What the library does to hand a periodic curve to a reader of clamped
// curves: insert at the period end until refused, then read the seam off.
TEST_F(KernelTest, PeriodicCurveSaturatedAtTheSeamBecomesClampedWithTheSamePoints) {
  for (int which : {3, 4, 5}) {
    const Record r = cases()[static_cast<std::size_t>(which)].r;
    SCOPED_TRACE(cases()[static_cast<std::size_t>(which)].name);
    int curve = make(r);
    int token = TOKEN_KNOT_curve, ifail = KERR_ok, inserted = 0;
    // A periodic record has count + 1 knots, so index count is the last one, the end of the
    // period.
    double seam = r.knots[static_cast<std::size_t>(r.count)];
    // The limit only keeps the loop from running on if the kernel never refused; the expected way
    // out is the refusal.
    while (inserted < 30) {
      ADPAPE(&curve, &seam, &token, &ifail);
      if (ifail != KERR_ok) break;
      ++inserted;
    }
    EXPECT_EQ(ifail, KERR_bcurve_knot_refused);
    Record p = read(curve);
    const int k = p.order, n = p.count;
    ASSERT_TRUE(p.periodic);
    // The first knot single, the seam of multiplicity k - 1 at the end.
    ASSERT_EQ(p.knots.size(), static_cast<std::size_t>(n + 1));
    EXPECT_LT(p.knots[0], p.knots[1]);
    // Runs over the last k - 1 knots; for a cubic with k = 4 these are n - 2, n - 1 and n.
    for (int i = n - k + 2; i <= n; ++i) EXPECT_EQ(p.knots[i], p.knots[n]) << i;
    // The open curve repeats the first pole at its end, giving n + 1 poles, and each end knot is
    // brought to multiplicity k. The plain periodic cubic goes from 6 to 8 poles in the loop, so
    // the open record has 9 poles and 3 + 9 + 1 = 13 knots, which is 9 + 4 as an open record
    // needs.
    Record open{p.dim, k, n + 1, false, p.coords, {}};
    open.coords.insert(open.coords.end(), p.coords.begin(), p.coords.begin() + p.dim);
    for (int i = 0; i < k - 1; ++i) open.knots.push_back(p.knots[0]);
    for (int i = 0; i <= n; ++i) open.knots.push_back(p.knots[i]);
    open.knots.push_back(p.knots[n]);
    int clamped = make(open);
    ASSERT_NE(clamped, 0);
    for (double t : samples(r)) EXPECT_LT(dist(at(clamped, t), noxtest::deBoor(r, t)), 1e-12);
  }
}

TEST_F(KernelTest, BadRecordsAreRefusedWithACodeAndMakeNothing) {
  Record good = cases()[0].r;
  struct Bad {
    const char* name;
    Record r;
    int nprops, prop;
    int code;
  };
  // Works on a copy of the good record, so each entry differs from an accepted one only by its own
  // change. Some changes swap in another case first, to start from a rational or periodic record.
  auto with = [&](auto change) {
    Record r = good;
    change(r);
    return r;
  };
  // The arrays are not resized along with the counts. Order 27 would call for 6 + 27 = 33 knots
  // where the array holds 10, so that entry relies on the counts being judged before the arrays
  // are read.
  std::vector<Bad> bad = {
      {"dimension 2", with([](Record& r) { r.dim = 2; }), 0, 0, KERR_bad_argument},
      {"order 1", with([](Record& r) { r.order = 1; }), 0, 0, KERR_bad_argument},
      {"order 27", with([](Record& r) { r.order = 27; }), 0, 0, KERR_bad_argument},
      {"too few poles", with([](Record& r) { r.count = 3; }), 0, 0, KERR_bad_argument},
      {"decreasing knots", with([](Record& r) { r.knots[5] = 0.2; }), 0, 0, KERR_bad_argument},
      {"interior knot beyond the degree",
       with([](Record& r) { r.knots = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1}; }), 0, 0,
       KERR_bad_argument},
      {"empty range", with([](Record& r) { r.knots = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}; }), 0, 0,
       KERR_bad_argument},
      {"not finite", with([](Record& r) { r.coords[4] = std::nan(""); }), 0, 0,
       KERR_bad_argument},
      {"zero weight",
       with([](Record& r) {
         r = cases()[1].r;
         r.coords[7] = 0.0;
       }),
       0, 0, KERR_bad_argument},
      {"unknown property", good, 1, 13702, KERR_bad_argument},
      {"periodic seam beyond the degree",
       with([](Record& r) {
         r = cases()[3].r;
         r.knots = {0, 0, 0, 1, 2, 6, 6};  // seam 3 + 2 - 1 = 4 > 3
       }),
       1, TOKEN_BCURVE_periodic, KERR_bad_argument},
  };
  int before = liveEntities();
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    // Starting at -1 makes the later check for 0 show that the refused call wrote the result.
    int curve = -1, ifail = -1;
    CRBSPC(&b.r.dim, &b.r.order, &b.r.count, b.r.coords.data(), b.r.knots.data(), &b.nprops,
           &b.prop, &curve, &ifail);
    EXPECT_EQ(ifail, b.code);
    EXPECT_EQ(curve, 0);
  }
  EXPECT_EQ(liveEntities(), before);
  int curve = -1, ifail = -1, zero = 0;
  CRBSPC(&good.dim, &good.order, &good.count, nullptr, good.knots.data(), &zero, nullptr,
         &curve, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  EXPECT_EQ(curve, 0);
  int line = 0, lists[3] = {-1, -1, -1}, d, k, n, np;
  double root[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
  CRLICU(root, dir, &line, &ifail);
  OUBSPC(&line, &lists[0], &d, &k, &n, &lists[1], &lists[2], &np, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // The bitwise or is 0 only if all three tags are 0, so one check covers every list.
  EXPECT_EQ(lists[0] | lists[1] | lists[2], 0);
}

TEST_F(KernelTest, InterpolatedSplinesPassThroughTheirPointsWithTheGivenOptions) {
  double pts[] = {0, 0, 0, 1, 1, 0, 2, 0, 0.5, 3, 1, 1, 4, 0, 0};
  int n = 5, ifail = -1, curve = 0, zero = 0;
  CRSPPC(&n, pts, &zero, nullptr, nullptr, &curve, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  double range[2];
  int forms[2], further;
  ENCUPA(&curve, range, forms, &further, &ifail);
  EXPECT_EQ(range[0], 0.0);
  for (int i = 0; i < n; ++i) {
    double t = 0;
    // No parameters were given, so the test does not assume where each point lies: it asks the
    // kernel for the parameter and evaluates there.
    ENPAPC(&curve, pts + 3 * i, &t, &ifail);
    auto p = at(curve, t);
    EXPECT_LT(dist(p, {pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]}), 1e-9) << i;
  }
  // Parameters and end derivatives.
  int real = LIST_TYPE_real, params = 0, d0 = 0, d1 = 0, append = 0, three = 3;
  double u[] = {0, 1, 2, 3, 4}, s[] = {2, 0, 0}, e[] = {0, -3, 0};
  CRLIST(&real, &params, &ifail);
  PTRLLI(&params, &append, &n, u, &ifail);
  CRLIST(&real, &d0, &ifail);
  PTRLLI(&d0, &append, &three, s, &ifail);
  CRLIST(&real, &d1, &ifail);
  PTRLLI(&d1, &append, &three, e, &ifail);
  // Tokens and values run in parallel. The first option takes no list, so its value is 0; the
  // other three are tags of real lists.
  int tokens[] = {TOKEN_SPLINE_cubic, TOKEN_SPLINE_params, TOKEN_SPLINE_start_deriv,
                  TOKEN_SPLINE_end_deriv};
  int values[] = {0, params, d0, d1}, four = 4, fitted = 0;
  CRSPPC(&n, pts, &four, tokens, values, &fitted, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // With one derivative asked for, position fills v[0] to v[2] and the derivative v[3] to v[5].
  double v[6];
  int first = 1;
  // The given parameters run from 0 to 4, so these are the two ends, each with the derivative
  // handed in for it.
  for (auto [t, want] : {std::pair<double, const double*>{0.0, s}, {4.0, e}}) {
    ENPOPC(&fitted, &t, &first, v, &ifail);
    EXPECT_NEAR(v[3], want[0], 1e-9);
    EXPECT_NEAR(v[4], want[1], 1e-9);
    EXPECT_NEAR(v[5], want[2], 1e-9);
  }
  // The third point was given parameter 2, so the curve must pass through it exactly there.
  EXPECT_LT(dist(at(fitted, 2.0), {2, 0, 0.5}), 1e-9);
  // Periodic: closes through the first point.
  int periodicTok = TOKEN_BCURVE_periodic, loop = 0;
  int four4 = 4;
  int oneOpt = 1;
  // Uses only the first four points of pts; the curve closes by itself, so the first point is not
  // repeated.
  CRSPPC(&four4, pts, &oneOpt, &periodicTok, &zero, &loop, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ENCUPA(&loop, range, forms, &further, &ifail);
  EXPECT_EQ(forms[0], TOKEN_FORM_periodic);
  // Coincident neighbours and bad options.
  double twice[] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 2, 1, 0};
  // The second and third points above are equal, which is what the call refuses.
  int bad = 0;
  CRSPPC(&four4, twice, &zero, nullptr, nullptr, &bad, &ifail);
  EXPECT_EQ(ifail, KERR_spline_coincident);
  EXPECT_EQ(bad, 0);
  int unknown = 13799;
  // first holds 1 and serves here as the option count.
  CRSPPC(&n, pts, &first, &unknown, &zero, &bad, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  int two = 2;
  CRSPPC(&two, pts, &first, &tokens[1], &params, &bad, &ifail);  // 5 parameters for 2 points
  EXPECT_EQ(ifail, KERR_bad_argument);
}

TEST_F(KernelTest, TangentBreaksAreFoundAtCornerKnotsOnly) {
  // Quadratics with a double knot at 1: a corner, then collinear legs.
  Record corner{3, 3, 5, false, {0, 0, 0, 1, 0, 0, 2, 0, 0, 2, 1, 0, 2, 2, 0},
                {0, 0, 0, 1, 1, 2, 2, 2}};
  // The double knot at 1 makes a quadratic pass through its third pole, (2, 0, 0). In the corner
  // record the curve arrives along x and leaves along y; here the next pole is (3, 0, 0), so both
  // legs run along x and there is no break.
  Record smooth = corner;
  smooth.coords = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 1, 0};
  const Record cubic = cases()[0].r;
  struct Break {
    const Record* r;
    int found;
  } table[] = {{&corner, 1}, {&smooth, 0}, {&cubic, 0}};
  for (const Break& c : table) {
    int curve = make(*c.r), n = -1;
    double* params = nullptr;
    ASSERT_EQ(PK_BCURVE_find_g1_discontinuity(curve, &n, &params), KERR_ok);
    // Must stop the test on a mismatch, since params is read below only on the strength of this
    // count.
    ASSERT_EQ(n, c.found);
    if (n == 1) {
      EXPECT_EQ(params[0], 1.0);
    }
    if (params) PK_MEMORY_free(params);
  }
}

TEST_F(KernelTest, RefusedMemoryWhileReadingARecordLeavesNoListsBehind) {
  int curve = make(cases()[1].r);
  // Taken after the curve is made, so only lists left by OUBSPC could raise the count.
  int before = liveEntities();
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    int lists[3] = {-1, -1, -1}, d, k, c, np, ifail = -1;
    noxtest::TestFrustrum::failAllocationAfter(n);
    OUBSPC(&curve, &lists[0], &d, &k, &c, &lists[1], &lists[2], &np, &ifail);
    noxtest::TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      // Once enough allocations are allowed the read succeeds, and its lists are deleted so that
      // the count is back at before for the next round.
      for (int l : lists) DELENT(&l, &ifail);
      continue;
    }
    EXPECT_EQ(ifail, KERR_aborted);
    // A refusal part way must clear the tags already handed out as well as delete the lists behind
    // them; the count below checks the second half.
    EXPECT_EQ(lists[0] | lists[1] | lists[2], 0);
    EXPECT_EQ(liveEntities(), before);
  }
}
