// Joining B-curves end to start through the kernel.
#include "curve_helpers.h"
#include "support/bcurve_deboor.h"
#include "support/kernel_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using noxtest::KernelTest;
using noxtest::Record;
using namespace curvetest;

namespace {

// Joins three B-curves through PK_BCURVE_join and compares the result, point by point, with a de
// Boor evaluation of the records they were made from. Plain records go through make to become
// kernel curves, and options supplies the join's settings with a chosen tolerance. The first test
// follows a join that succeeds, while the second goes through refusals and then widens the
// tolerance until the same gap closes.
int make(const Record& r) {
  // The periodic token is in the array for either kind of record; np decides whether it counts,
  // being 0 when the record is not periodic.
  int props[1] = {TOKEN_BCURVE_periodic};
  int np = r.periodic ? 1 : 0, curve = 0, ifail = -1;
  CRBSPC(&r.dim, &r.order, &r.count, r.coords.data(), r.knots.data(), &np, props, &curve,
         &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return curve;
}

// A straight piece (order 2), a cubic, and a rational quadratic quarter
// circle, each starting where the one before ends.
const Record kLine{3, 2, 2, false, {0, 0, 0, 1, 0, 0}, {0, 0, 1, 1}};
// The knots start at 2, not 0, so the join has to shift them: parameter 2 here becomes 1 on the
// joined curve.
const Record kCubic{3, 4, 4, false, {1, 0, 0, 2, 1, 0, 3, -1, 0, 4, 0, 0},
                    {2, 2, 2, 2, 5, 5, 5, 5}};
// Each point holds x, y, z and a weight. The middle one is the plain corner (5, 0, 0), not
// multiplied by its weight.
const Record kQuarter{4, 3, 3, false, {4, 0, 0, 1, 5, 0, 0, 0.7071067811865476, 5, 1, 0, 1},
                      {0, 0, 0, 1, 1, 1}};

PK_BCURVE_join_o_t options(double tol) {
  PK_BCURVE_join_o_t o;
  // The macro fills in the defaults, so the tolerance has to be set after it or it would be
  // overwritten.
  PK_BCURVE_join_o_m(o);
  o.tolerance = tol;
  return o;
}

}  // namespace

TEST_F(KernelTest, JoinedBcurveRunsThroughEveryPieceAtItsOwnParameters) {
  std::vector<PK_BCURVE_t> pieces{make(kLine), make(kCubic), make(kQuarter)};
  PK_BCURVE_join_o_t o = options(1e-6);
  PK_BCURVE_t joined = 0;
  int n = 0;
  double* params = nullptr;
  ASSERT_EQ(PK_BCURVE_join(3, pieces.data(), &o, &joined, &n, &params), KERR_ok);
  ASSERT_EQ(n, 4);
  // Parameter lengths 1, 3, 1, laid end to end from 0.
  EXPECT_DOUBLE_EQ(params[0], 0.0);
  EXPECT_DOUBLE_EQ(params[1], 1.0);
  EXPECT_DOUBLE_EQ(params[2], 4.0);
  EXPECT_DOUBLE_EQ(params[3], 5.0);
  const Record records[] = {kLine, kCubic, kQuarter};
  for (int i = 0; i < 3; ++i) {
    const double first = records[i].knots.front(), last = records[i].knots.back();
    for (int s = 0; s <= 10; ++s) {
      // For the cubic at s = 5, t is 2 + 3 * 5 / 10 = 3.5, and the joined curve is asked at 1 +
      // (3.5 - 2) = 2.5.
      double t = first + (last - first) * s / 10;
      auto want = noxtest::deBoor(records[i], t);
      EXPECT_LT(dist(at(joined, params[i] + (t - first)), {want[0], want[1], want[2]}), 1e-12)
          << i << " " << t;
    }
  }
  // The parameter array belongs to the caller and is given back here; the three source curves
  // outlive the join.
  EXPECT_EQ(PK_MEMORY_free(params), KERR_ok);
  for (int c : pieces) EXPECT_TRUE(alive(c));
}

TEST_F(KernelTest, JoinRefusesGapsOtherCurvesAndBadOptions) {
  PK_BCURVE_t line = make(kLine), quarter = make(kQuarter), circ = circle({0, 0, 0}, {0, 0, 1}, 1);
  PK_BCURVE_t joined = -1;
  int n = -1;
  double* params = nullptr;
  PK_BCURVE_join_o_t o = options(1e-6);
  std::vector<PK_BCURVE_t> gap{line, quarter}, wrong{line, circ};
  // The line ends at x = 1 and the quarter circle starts at x = 4, a gap of 3 against a tolerance
  // of 1e-6.
  EXPECT_EQ(PK_BCURVE_join(2, gap.data(), &o, &joined, &n, &params), KERR_bcurve_join_gap);
  EXPECT_EQ(joined, 0);
  EXPECT_EQ(params, nullptr);
  EXPECT_EQ(PK_BCURVE_join(2, wrong.data(), &o, &joined, &n, &params), KERR_wrong_class);
  EXPECT_EQ(PK_BCURVE_join(0, gap.data(), &o, &joined, &n, &params), KERR_bad_argument);
  o.tolerance = 0.0;
  EXPECT_EQ(PK_BCURVE_join(1, gap.data(), &o, &joined, &n, &params), KERR_bad_argument);
  // A wide enough tolerance closes the gap at the midpoint of the two ends.
  o.tolerance = 4.0;
  // The count and parameter outputs may be null. The ends at x = 1 and x = 4 now meet at 2.5, at
  // the parameter where the line's piece stops.
  ASSERT_EQ(PK_BCURVE_join(2, gap.data(), &o, &joined, nullptr, nullptr), KERR_ok);
  EXPECT_LT(dist(at(joined, 1.0), {2.5, 0, 0}), 1e-12);
}
