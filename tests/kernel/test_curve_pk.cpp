// The PK_ curve calls: one parametrisation with the six-letter calls, and
// the test switch under which untrimmed curves run the other way.
#include "curve_helpers.h"
#include "kernel/api/nox_test_hooks.h"
#include "support/kernel_fixture.h"

#include <cmath>
#include <vector>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

// Runs the same curves through the PK_ calls and the six-letter calls and compares intervals,
// parameter conversions both ways and derivatives up to the third. The first test needs exact
// agreement; the second holds a ReversedPkParms, whose constructor turns the reversing switch on
// and whose destructor turns it off again, so that a failed ASSERT, which returns early, still
// leaves it off for later tests. The third test goes through refused arguments.
struct ReversedPkParms {
  ReversedPkParms() { NOXK_test_reverse_pk_parms(1); }
  ~ReversedPkParms() { NOXK_test_reverse_pk_parms(0); }
};

// The last entry trims the circle from 5.0 on to 1.0, across its seam. It is the one trimmed curve
// here, so the one the switch leaves alone.
std::vector<int> someCurves() {
  int ci = circle({1, 0, 0}, {0, 1, 1}, 2.0);
  return {line({0, 1, 2}, {1, 1, 0}), ci, ellipse({0, 0, 0}, {0, 0, 1}, 2, {0, 1, 0}, 1),
          trim(ci, 5.0, 1.0)};
}

Eval pkEval(int curve, double t, int n) {
  // Holds the point and three derivatives, 4 * 3 = 12 doubles, so n must not exceed 3.
  double p[12] = {};
  EXPECT_EQ(PK_CURVE_eval(curve, t, n, p), KERR_ok);
  Eval e{};
  for (int k = 0; k <= n; ++k) e.d[k] = {p[3 * k], p[3 * k + 1], p[3 * k + 2]};
  return e;
}

double toPk(int curve, double t) {
  // NaN equals nothing, so a call that leaves pk unwritten cannot pass a caller's comparison.
  double pk = NAN;
  EXPECT_EQ(PK_CURVE_convert_parm_to_pk(curve, t, &pk), KERR_ok);
  return pk;
}

int different(int curve) {
  PK_LOGICAL_t d = -1;
  EXPECT_EQ(PK_CURVE_ask_parm_different(curve, &d), KERR_ok);
  return d;
}

}  // namespace

TEST_F(KernelTest, PkInterfaceSharesTheSixLetterParametrisation) {
  for (int c : someCurves()) {
    EXPECT_EQ(different(c), 0);
    Range r = range(c);
    PK_INTERVAL_t iv{};
    ASSERT_EQ(PK_CURVE_ask_interval(c, &iv), KERR_ok);
    EXPECT_EQ(iv.value[0], r.lo);
    EXPECT_EQ(iv.value[1], r.hi);
    for (double t : {1.2, 2.0, 3.3}) {
      EXPECT_EQ(toPk(c, t), t);
      double ki = NAN;
      ASSERT_EQ(PK_CURVE_convert_parm_to_ki(c, t, &ki), KERR_ok);
      EXPECT_EQ(ki, t);
      Eval pk = pkEval(c, t, 3), six = eval(c, t, 3);
      for (int k = 0; k <= 3; ++k) EXPECT_NEAR_V(pk.d[k], six.d[k], 0);
    }
  }
}

TEST_F(KernelTest, ReversedPkParametrisationIsConsistentAndFlagged) {
  std::vector<int> curves = someCurves();
  ReversedPkParms reversed;
  for (int c : curves) {
    bool trimmed = classOf(c) == PK_CLASS_trcurve;
    EXPECT_EQ(different(c), 1);
    Range r = range(c);
    PK_INTERVAL_t iv{};
    ASSERT_EQ(PK_CURVE_ask_interval(c, &iv), KERR_ok);
    // Reversal negates both bounds and swaps them to keep low before high: [1, 4] becomes [-4,
    // -1].
    EXPECT_EQ(iv.value[0], trimmed ? r.lo : -r.hi);
    EXPECT_EQ(iv.value[1], trimmed ? r.hi : -r.lo);
    for (double t : {1.2, 2.0, 3.3}) {
      double pk = toPk(c, t);
      EXPECT_EQ(pk, trimmed ? t : -t);
      double ki = NAN;
      ASSERT_EQ(PK_CURVE_convert_parm_to_ki(c, pk, &ki), KERR_ok);
      EXPECT_EQ(ki, t);
      Eval p = pkEval(c, pk, 3), six = eval(c, t, 3);
      EXPECT_NEAR_V(p.d[0], six.d[0], 0);
      // With t = -pk each differentiation brings a factor of -1, so the first and third
      // derivatives change sign and the second does not.
      double odd = trimmed ? 1.0 : -1.0;
      EXPECT_NEAR_V(p.d[1], mul(six.d[1], odd), 0);
      EXPECT_NEAR_V(p.d[2], six.d[2], 0);
      EXPECT_NEAR_V(p.d[3], mul(six.d[3], odd), 0);
      // A caller that converts, evaluates and corrects the sign of first
      // derivatives for the curves that are not trimmed gets the six-letter
      // derivative back.
      V d1 = (different(c) && !trimmed) ? mul(p.d[1], -1.0) : p.d[1];
      EXPECT_NEAR_V(d1, six.d[1], 0);
    }
  }
}

TEST_F(KernelTest, PkCurveCallsRefuseBadArguments) {
  int l = line({0, 0, 0}, {1, 0, 0});
  int dead = line({0, 0, 0}, {0, 1, 0});
  remove(dead);
  int pt = 0, ifail = -1;
  // Fifteen doubles would hold a point and four derivatives, so even the refused n = 4 has room.
  double xyz[3] = {0, 0, 0}, p[15];
  CRCAPO(xyz, &pt, &ifail);
  EXPECT_EQ(PK_CURVE_eval(l, 0.0, 4, p), KERR_bad_argument);
  EXPECT_EQ(PK_CURVE_eval(l, 0.0, -1, p), KERR_bad_argument);
  EXPECT_EQ(PK_CURVE_eval(l, NAN, 0, p), KERR_bad_argument);
  EXPECT_EQ(PK_CURVE_eval(l, 0.0, 0, nullptr), KERR_null_argument);
  EXPECT_EQ(PK_CURVE_eval(dead, 0.0, 0, p), KERR_bad_tag);
  EXPECT_EQ(PK_CURVE_eval(pt, 0.0, 0, p), KERR_wrong_class);
  PK_INTERVAL_t iv;
  EXPECT_EQ(PK_CURVE_ask_interval(dead, &iv), KERR_bad_tag);
  PK_LOGICAL_t d;
  EXPECT_EQ(PK_CURVE_ask_parm_different(pt, &d), KERR_wrong_class);
  double out = 0;
  EXPECT_EQ(PK_CURVE_convert_parm_to_pk(0, 1.0, &out), KERR_bad_tag);
}
