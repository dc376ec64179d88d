// B-curve exchange data: the piecewise power form out of and back into
// B-curves, the import's scale, joint snapping and placement, and the fault
// log an import failure leaves.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "geometry/gcBcurve_w.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// An open curve carries count + order knots and a periodic one count + 1, while coords holds count
// * dim values. kTwoSpanCubic thus has 5 + 4 = 9 knots and kPeriodic 6 + 1 = 7.
struct Data {
  int dim, order, count, periodic;
  std::vector<double> knots, coords;
};

const Data kTwoSpanCubic{3, 4, 5, 0, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                         {0, 0, 0, 1, 2, 0, 2, 1, 1, 3, -1, 2, 4, 0, 0}};
const Data kRational{4, 3, 5, 0, {0, 0, 0, 0.5, 0.5, 1, 1, 1},
                     {0, 0, 0, 1, 1, 1, 0, 0.5, 2, 0, 1, 2, 3, 1, 0, 0.7, 4, 0, 0, 1.3}};
const Data kPeriodic{3, 4, 6, 1, {0, 1, 2, 3, 4, 5, 6},
                     {1, 0, 0, 0.5, 0.9, 0.2, -0.5, 0.9, 0, -1, 0, 0.3, -0.5, -0.9, 0, 0.5,
                      -0.9, 0.1}};

mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// The point of segment j of power data at local parameter u.
mgPoint_c power(const std::vector<double>& c, int d, int k, int j, double u) {
  double v[4] = {0, 0, 0, 0};
  // Horner's scheme from the highest power down. Coefficients lie segment by segment, lowest power
  // first, with d values for each power, so segment 1 of a cubic in three dimensions starts at
  // index 12.
  for (int i = k - 1; i >= 0; --i)
    for (int m = 0; m < d; ++m) v[m] = v[m] * u + c[static_cast<std::size_t>((j * k + i) * d + m)];
  // With four coordinates the last is a weight polynomial, and the point appears only after
  // dividing by it.
  const double w = d == 4 ? v[3] : 1.0;
  return mgPoint_c(v[0] / w, v[1] / w, v[2] / w);
}

struct Power {
  int ok, dim, order, periodic, count, segments, breaks;
  std::vector<double> knots, coeffs;
};

// The limits are only what the conversion is told. The buffers keep their full size whatever is
// passed, so a test can claim too little room without risking a real overrun.
Power toPower(const Data& d, int maxBreaks = 64, int maxCoeffs = 1024) {
  Power p{0, d.dim, d.order, d.periodic, d.count, 0, 0, d.knots, d.coords};
  // Knots and coordinates go in at the front of these buffers and the results come back in the
  // same storage, so both must be enlarged before the call.
  p.knots.resize(64);
  p.coeffs.resize(1024);
  gcBcurve_w* any = none<gcBcurve_w>();
  p.ok = any->convertBspl2Pspl(maxBreaks, maxCoeffs, &p.dim, &p.order, &p.periodic, &p.count,
                               p.knots.data(), p.coeffs.data(), &p.segments, &p.breaks);
  return p;
}

}  // namespace

TEST_F(GeomTest, TwoSpanCubicGivesTwoPowerSegmentsOnBreakpointsZeroToTwo) {
  Power p = toPower(kTwoSpanCubic);
  ASSERT_EQ(p.ok, 1);
  EXPECT_EQ(p.segments, 2);
  EXPECT_EQ(p.breaks, 3);
  EXPECT_EQ(p.dim, 3);
  EXPECT_EQ(p.order, 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.knots[i], i);
  gcBcurve_w* c = gcBcurve_w::make(3, 4, 5, 0, const_cast<double*>(kTwoSpanCubic.knots.data()),
                                   const_cast<double*>(kTwoSpanCubic.coords.data()));
  ASSERT_NE(c, nullptr);
  // Each knot span becomes one unit of power parameter, so segment j at u matches the original
  // curve at 0.5 * (j + u). For j = 1 and u = 0.3 that is 0.65.
  for (int j = 0; j < 2; ++j)
    for (double u : {0.0, 0.3, 0.7, 1.0})
      EXPECT_LT(power(p.coeffs, 3, 4, j, u).distance(at(c, 0.5 * (j + u))), 1e-12) << j << u;
  c->destroy();
}

TEST_F(GeomTest, PowerDataRoundTripsThroughImportForEachKindOfCurve) {
  for (const Data& d : {kTwoSpanCubic, kRational, kPeriodic}) {
    Power p = toPower(d);
    ASSERT_EQ(p.ok, 1) << d.dim << d.periodic;
    EXPECT_EQ(p.dim, d.dim);
    // The import may write to its coefficient array when it snaps joints, so it gets a copy and
    // p.coeffs stays the reference for the comparison below.
    std::vector<double> coeffs = p.coeffs;
    gcBcurve_w* any = none<gcBcurve_w>();
    gcBcurve_w* c = any->convertPcurveToBcurve(p.dim, p.order, p.segments, coeffs.data(),
                                               TOKEN_PW_power, nullptr, 1.0);
    ASSERT_NE(c, nullptr) << d.dim << d.periodic;
    for (int j = 0; j < p.segments; ++j)
      for (double u : {0.0, 0.25, 0.5, 1.0})
        EXPECT_LT(at(c, j + u).distance(power(p.coeffs, p.dim, p.order, j, u)), 1e-10);
    c->destroy();
  }
}

TEST_F(GeomTest, PowerConversionRefusesSmallArraysAndBadData) {
  // Two segments need 3 breakpoints and 2 * 4 * 3 = 24 coefficients. One less of either is
  // refused, and the exact sizes are accepted.
  EXPECT_EQ(toPower(kTwoSpanCubic, 2, 1024).ok, 0);
  EXPECT_EQ(toPower(kTwoSpanCubic, 3, 23).ok, 0);
  EXPECT_EQ(toPower(kTwoSpanCubic, 3, 24).ok, 1);
  Data bad = kTwoSpanCubic;
  bad.knots[4] = 2.0;  // knots decrease
  const int before = liveEntities();
  EXPECT_EQ(toPower(bad).ok, 0);
  EXPECT_EQ(liveEntities(), before);
}

TEST_F(GeomTest, ImportScalesCoefficientsAndTranslationsOnlyForScalesOtherThanZeroAndOne) {
  // One quadratic segment from (1, 0, 0) to (3, 2, 0); the placement turns
  // a quarter about z and moves by (10, 0, 0).
  double place[12] = {0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 0};
  struct Case {
    double scale, factor;
  } cases[] = {{0.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}};
  // The placement is three rows of four with the translation last, mapping (x, y) to (10 - y, x).
  // The ends land on (10, 1, 0) and (8, 3, 0), and scale 2 doubles both, translation included, to
  // (20, 2, 0) and (16, 6, 0). Scale 0 acts as 1.
  for (const Case& k : cases) {
    double coeffs[] = {1, 0, 0, 1, 1, 0, 1, 1, 0};
    gcBcurve_w* c = none<gcBcurve_w>()->convertPcurveToBcurve(3, 3, 1, coeffs, TOKEN_PW_power,
                                                              place, k.scale);
    ASSERT_NE(c, nullptr);
    const double f = k.factor;
    EXPECT_LT(at(c, 0).distance(mgPoint_c(10 * f, f, 0)), 1e-12) << k.scale;
    EXPECT_LT(at(c, 1).distance(mgPoint_c(10 * f - 2 * f, 3 * f, 0)), 1e-12) << k.scale;
    c->destroy();
  }
}

TEST_F(GeomTest, ImportSnapsNearJointsTakesUnknownFormsAsPowerAndLogsRefusals) {
  struct Case {
    double gap;
    int form;
    bool made;
  } cases[] = {{1e-6, 0, true}, {1e-6, TOKEN_PW_power, true}, {1e-3, 0, false}};
  for (const Case& k : cases) {
    // Two lines: (0,0,0) -> (1,0,0), then from (1 + gap, 0, 0) -> (2,0,0).
    double coeffs[] = {0, 0, 0, 1, 0, 0, 1 + k.gap, 0, 0, 1 - k.gap, 0, 0};
    // Seeding the log with a count of 5 and a foreign code tells the outcomes apart: success
    // leaves the count alone, while a refusal sets it to 1 and overwrites entry 0.
    gcBody_w::setIgesErrorCount(5);
    gcBody_w::setIgesErrorCode(0, 77);
    gcBcurve_w* c =
        none<gcBcurve_w>()->convertPcurveToBcurve(3, 2, 2, coeffs, k.form, nullptr, 1.0);
    EXPECT_EQ(c != nullptr, k.made) << k.gap;
    if (c) {
      // Index 6 is the x of the second line's constant term, so the snap is written back into the
      // caller's array.
      EXPECT_EQ(coeffs[6], 1.0);  // the start moved onto the end before it
      EXPECT_LT(at(c, 1).distance(mgPoint_c(1, 0, 0)), 1e-15);
      EXPECT_EQ(gcBody_w::getIgesErrorCount(), 5);
      c->destroy();
    } else {
      EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
      EXPECT_EQ(gcBody_w::getIgesErrorCode(0), KERR_bad_argument);
    }
  }
  double one[] = {0, 0, 0, 1, 0, 0};
  EXPECT_EQ(none<gcBcurve_w>()->convertPcurveToBcurve(2, 2, 1, one, 0, nullptr, 1.0), nullptr);
  EXPECT_EQ(none<gcBcurve_w>()->convertPcurveToBcurve(3, 2, 1, nullptr, 0, nullptr, 1.0),
            nullptr);
  // Nothing has reset the log since the refused gap, so further refusals do not add up in the
  // count.
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
}

// The log is static state shared with the import. Writes outside the range go to the nearest
// entry, 500 to 99 and -1 to 0, but a read outside it gives 0. Entry 99 can be read while the
// count is 0, so the count does not limit reads.
TEST(FaultLog, CountAndIndexAreClampedToTheHundredEntries) {
  gcBody_w::setIgesErrorCount(250);
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 100);
  gcBody_w::setIgesErrorCount(-3);
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 0);
  gcBody_w::setIgesErrorCode(500, 9);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(99), 9);
  gcBody_w::setIgesErrorCode(-1, 4);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(0), 4);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(100), 0);
}
