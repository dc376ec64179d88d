// The B-curve wrapper and toolkit: records, distinct knots, knot points,
// knot insertion and the simple rebuilds, on real kernel B-curves.
#include "geom_test_support.h"

#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "support/bcurve_deboor.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// A failed evaluation is recorded without stopping the test, and the caller then goes on with the
// point as it stands.
mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

struct Data {
  int dim, order, count, periodic;
  std::vector<double> knots, coords;
};

const Data kCubic{3, 4, 6, 0, {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1},
                  {0, 0, 0, 1, 2, 0, 2, 1, 1, 3, -1, 2, 4, 0, 0, 5, 1, 1}};
const Data kRational{4, 3, 5, 0, {0, 0, 0, 0.5, 0.5, 1, 1, 1},
                     {0, 0, 0, 1, 1, 1, 0, 0.5, 2, 0, 1, 2, 3, 1, 0, 0.7, 4, 0, 0, 1.3}};
const Data kPeriodic{3, 4, 6, 1, {0, 1, 2, 3, 4, 5, 6},
                     {1, 0, 0, 0.5, 0.9, 0.2, -0.5, 0.9, 0, -1, 0, 0.3, -0.5, -0.9, 0, 0.5,
                      -0.9, 0.1}};

// The record is taken by value because the factory wants pointers to mutable arrays, which the
// const records above cannot give.
gcBcurve_w* make(Data d) {
  return gcBcurve_w::make(d.dim, d.order, d.count, d.periodic, d.knots.data(), d.coords.data());
}

noxtest::Record recordOf(const Data& d) {
  return {d.dim, d.order, d.count, d.periodic == 1, d.coords, d.knots};
}

// Largest distance between the two curves at n samples of [a, b], the second
// at the parameter map(t).
template <class Map>
double apart(const gcCurve_w* c1, const gcCurve_w* c2, double a, double b, Map map) {
  double worst = 0.0;
  // Forty steps give 41 samples, both ends included. Points are compared at paired parameters, so
  // a curve of the same shape but another parametrisation still counts as apart unless map
  // accounts for it.
  for (int i = 0; i <= 40; ++i) {
    double t = a + (b - a) * i / 40;
    worst = std::max(worst, at(c1, t).distance(at(c2, map(t))));
  }
  return worst;
}
double apart(const gcCurve_w* c1, const gcCurve_w* c2, double a, double b) {
  return apart(c1, c2, a, b, [](double t) { return t; });
}

}  // namespace

TEST_F(GeomTest, BcurveRecordRoundTripsForPolynomialRationalAndPeriodicCurves) {
  for (const Data& d : {kCubic, kRational, kPeriodic}) {
    SCOPED_TRACE(d.count * 10 + d.dim);
    gcBcurve_w* c = make(d);
    ASSERT_NE(c, nullptr);
    // Periodic starts at -1, a value no record uses, so a flag that was not filled in cannot pass
    // for 0 or 1.
    int dim = 0, order = 0, count = 0, periodic = -1;
    double* data = nullptr;
    // One allocated block comes back, holding all coordinates first and the knots straight after
    // them. The caller must release it with delete[].
    ASSERT_EQ(c->getCtrlPtsData(dim, order, count, periodic, &data, 0), 1);
    EXPECT_EQ(dim, d.dim);
    EXPECT_EQ(order, d.order);
    EXPECT_EQ(count, d.count);
    EXPECT_EQ(periodic, d.periodic);
    for (std::size_t i = 0; i < d.coords.size(); ++i) EXPECT_NEAR(data[i], d.coords[i], 1e-14);
    for (std::size_t i = 0; i < d.knots.size(); ++i)
      EXPECT_DOUBLE_EQ(data[d.coords.size() + i], d.knots[i]);
    delete[] data;
    // Evaluation through the wrapper agrees with de Boor.
    noxtest::Record r = recordOf(d);
    for (int i = 0; i <= 10; ++i) {
      double t = noxtest::rangeStart(r) + (noxtest::rangeEnd(r) - noxtest::rangeStart(r)) * i / 10;
      auto p = noxtest::deBoor(r, t);
      EXPECT_NEAR3(at(c, t), mgPoint_c(p[0], p[1], p[2]), 1e-12);
    }
    // The knot count follows the kind of curve: 6 + 4 = 10 for the cubic, 3 + 5 = 8 for the
    // rational one and 6 + 1 = 7 for the periodic one.
    EXPECT_EQ(gc_getBcurveKnots(c, nullptr, nullptr), d.periodic ? d.count + 1 : d.count + d.order);
    c->destroy();
  }
}

TEST_F(GeomTest, CtrlPtsDataWithoutDataFillsCountsAndReadsTheBaseOfATrimmedCurve) {
  gcBcurve_w* c = make(kCubic);
  gcTrimmedCurve_w* piece = gcTrimmedCurve_w::makeNoBaseCopy(c, 0.2, 0.7);
  ASSERT_NE(piece, nullptr);
  int dim = 0, order = 0, count = 0, periodic = -1;
  // The trimmed curve's tag is wrapped as a B-curve only to reach getCtrlPtsData. Whether that
  // yields a record then depends on the last argument, which allows reading the base.
  auto* asB = gc_wrap<gcBcurve_w>(gc_tagOf(piece));
  EXPECT_EQ(asB->getCtrlPtsData(dim, order, count, periodic, nullptr, 1), 1);
  // Dimension 3, order 4 and count 6 packed into one number. The count is that of the whole base
  // curve, not of the piece from 0.2 to 0.7.
  EXPECT_EQ(dim * 100 + order * 10 + count, 346);
  EXPECT_EQ(periodic, 0);
  // Without useBase a trimmed curve has no record.
  EXPECT_EQ(asB->getCtrlPtsData(dim, order, count, periodic, nullptr, 0), 0);
}

TEST_F(GeomTest, MakeRefusesBadRecordsWithNull) {
  Data tooFew = kCubic;
  // Three control points are fewer than the order of 4, so no valid curve exists.
  tooFew.count = 3;
  Data badKnots = kCubic;
  // The next knot is 0.6, so the sequence falls after this one.
  badKnots.knots[4] = 0.9;  // decreasing
  int before = liveEntities();
  EXPECT_EQ(make(tooFew), nullptr);
  EXPECT_EQ(make(badKnots), nullptr);
  EXPECT_EQ(gcBcurve_w::make(3, 4, 6, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(liveEntities(), before);
  // Toolkit readers on a curve that is not a B-curve answer nothing.
  gcCurve_w* line = gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  // Both pointers start null and must still be null after the refused reads, so there is nothing
  // to free here.
  double* knots = nullptr;
  mgPoint_c* pts = nullptr;
  EXPECT_EQ(gc_getBcurveKnots(line, &knots, nullptr), 0);
  EXPECT_EQ(gc_getBcurveCtrlPoints(line, &pts), 0);
  EXPECT_EQ(knots, nullptr);
  EXPECT_EQ(gc_normaliseBcurveParams(line), nullptr);
  EXPECT_EQ(gc_insertBcurveKnot(line, 0.5, nullptr), 0);
}

TEST_F(GeomTest, DistinctKnotsMergeNeighboursWithin1e16OfTheValueBefore) {
  // Each value is compared with its predecessor, not with the first of its run, and the first is
  // the one kept. The run up to 3e-16 therefore merges into 0 with multiplicity 4, though its last
  // value is more than 1e-16 from its first. In double precision 0.3 + 1e-17 is 0.3 itself, while
  // 0.3 + 1e-15 stays separate.
  struct Case {
    std::vector<double> values;
    std::vector<double> distinct;
    std::vector<int> mults;
  } cases[] = {
      {{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0.5, 1}, {4, 1, 4}},
      {{0.3, 0.3 + 1e-17}, {0.3}, {2}},
      {{0.3, 0.3 + 1e-15}, {0.3, 0.3 + 1e-15}, {1, 1}},
      {{1e-16 * 0, 1e-16, 2e-16, 3e-16}, {0}, {4}},  // creeping run stays one value
      {{2}, {2}, {1}},
  };
  for (const Case& c : cases) {
    double* d = nullptr;
    int* m = nullptr;
    int n = gc_getDistinctKnots(static_cast<int>(c.values.size()), c.values.data(), &d, &m);
    ASSERT_EQ(n, static_cast<int>(c.distinct.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(d[i], c.distinct[i]);
      EXPECT_EQ(m[i], c.mults[i]);
    }
    delete[] d;
    delete[] m;
  }
}

TEST_F(GeomTest, KnotPointsAreTheCurvePointsAtTheDistinctKnots) {
  gcBcurve_w* c = make(kCubic);
  mgPoint_c* pts = nullptr;
  double* params = nullptr;
  int n = gc_getBcurveKnotPoints(c, &pts, &params);
  // The four equal knots at each end count once, so ten knots give four points. The curve is
  // clamped, which is why the first and last points are its end control points.
  ASSERT_EQ(n, 4);  // 0, 0.3, 0.6, 1
  for (int i = 0; i < n; ++i) EXPECT_NEAR3(pts[i], at(c, params[i]), 1e-15);
  EXPECT_NEAR3(pts[0], mgPoint_c(0, 0, 0), 1e-14);
  EXPECT_NEAR3(pts[3], mgPoint_c(5, 1, 1), 1e-14);
  delete[] pts;
  delete[] params;
  double* distinct = nullptr;
  int* mults = nullptr;
  int order = 0;
  // A periodic record has no repeated end knots, so all 7 of its knots are distinct.
  EXPECT_EQ(gc_getBcurveDistinctKnots(make(kPeriodic), &distinct, &mults, &order), 7);
  EXPECT_EQ(order, 4);
  delete[] distinct;
  delete[] mults;
}

TEST_F(GeomTest, KnotInsertionSkipsNearKnotsAndRefinesTheCurveInPlace) {
  // Distinct knots 0, 1, 2.
  Data d{3, 3, 4, 0, {0, 0, 0, 1, 2, 2, 2}, {0, 0, 0, 1, 2, 0, 2, 2, 1, 3, 0, 0}};
  struct Case {
    double t;
    bool withFraction;
    int result;
  } cases[] = {{1.004, true, 0}, {0.004, true, 0}, {1.996, true, 0},
               {1.006, true, 1}, {1.004, false, 1}};
  // Spans are one unit long here, so a new knot within 0.005 of an existing one is skipped: 1.004
  // is refused and 1.006 goes in. Without a fraction this test does not apply, and 1.004 is
  // inserted too.
  const double fraction = 0.005;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    gcBcurve_w* c = make(d);
    gcCurve_w* copy = c->copy();
    int result = gc_insertBcurveKnot(c, k.t, k.withFraction ? &fraction : nullptr);
    EXPECT_EQ(result, k.result);
    // The curve object itself is changed, gaining one knot and one control point per insertion, so
    // a copy taken beforehand serves to show that the shape is kept.
    EXPECT_TRUE(alive(c));
    EXPECT_EQ(gc_getBcurveKnots(c, nullptr, nullptr), 7 + result);
    mgPoint_c* pts = nullptr;
    EXPECT_EQ(gc_getBcurveCtrlPoints(c, &pts), 4 + result);
    delete[] pts;
    EXPECT_LT(apart(c, copy, 0, 2), 1e-12);
  }
  // At full multiplicity the kernel refuses and the curve stays as it was.
  gcBcurve_w* c = make(d);
  // For order 3 an interior knot may occur at most twice. The knot at 1 is already there once, so
  // one insertion succeeds, the next is refused, and the count stays at 7 + 1 = 8.
  EXPECT_EQ(gc_insertBcurveKnot(c, 1.0, nullptr), 1);
  EXPECT_EQ(gc_insertBcurveKnot(c, 1.0, nullptr), 0);
  EXPECT_EQ(gc_getBcurveKnots(c, nullptr, nullptr), 8);
}

TEST_F(GeomTest, NormalisingMapsTheKnotsOntoTheUnitRangeOrReturnsTheSameCurve) {
  Data nearUnit = kCubic;
  // An end 5e-9 away from 1 is close enough to count as normalised, so no new curve is made.
  for (double& k : nearUnit.knots)
    if (k == 1.0) k = 1.0 + 5e-9;
  gcBcurve_w* same = make(nearUnit);
  EXPECT_EQ(gc_normaliseBcurveParams(same), same);

  Data shifted = kCubic;
  for (double& k : shifted.knots) k = 2.0 + 2.0 * k;  // 2 .. 4
  gcBcurve_w* c = make(shifted);
  int before = liveEntities();
  gcCurve_w* n = gc_normaliseBcurveParams(c);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n, c);
  EXPECT_TRUE(alive(c));
  // Normalising builds exactly one new curve and leaves the source alive, so the caller then has
  // two.
  EXPECT_EQ(liveEntities(), before + 1);
  double* knots = nullptr;
  int count = gc_getBcurveKnots(n, &knots, nullptr);
  EXPECT_EQ(knots[0], 0.0);
  EXPECT_DOUBLE_EQ(knots[count - 1], 1.0);
  // The original knot 0.3 was moved to 2.6, and (2.6 - 2) / 2 brings it back to 0.3.
  EXPECT_DOUBLE_EQ(knots[4], 0.3);
  delete[] knots;
  EXPECT_LT(apart(c, n, 2, 4, [](double t) { return (t - 2) / 2; }), 1e-12);
}

TEST_F(GeomTest, StandardFormGivesUnitEndWeightsAndKeepsThePointSet) {
  // A single rational quadratic segment with end weights 2 and middle 1.
  Data arc{4, 3, 3, 0, {0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1, 0, 1, 0, 1, 0, 2}};
  gcBcurve_w* c = make(arc);
  gcCurve_w* s = gc_standardiseBcurve(c);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s, c);
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(s, &r, true));
  // Four values per control point put the weights at indices 3, 7 and 11. Weights 2, 1, 2 become
  // 1, 0.5, 1.
  EXPECT_NEAR(r.coords[3], 1.0, 1e-15);
  EXPECT_NEAR(r.coords[7], 0.5, 1e-15);
  EXPECT_NEAR(r.coords[11], 1.0, 1e-15);
  // Same point set: every point of the new curve lies on the old one.
  for (int i = 0; i <= 20; ++i) {
    // The parameter is looked up from the point rather than assumed equal, so this checks only
    // that the points lie on the old curve, not that both run at the same speed.
    mgPoint_c p = at(s, i / 20.0);
    double t = 0;
    ASSERT_EQ(c->getPtParam(p, &t), 1);
    EXPECT_LT(p.distance(at(c, t)), 1e-12);
  }
  EXPECT_NEAR3(at(s, 0), at(c, 0), 1e-14);
  EXPECT_NEAR3(at(s, 1), at(c, 1), 1e-14);
  // Already standard: the same curve comes back.
  EXPECT_EQ(gc_standardiseBcurve(s), s);
  // A curve without weights has nothing to standardise and comes back as it is.
  gcBcurve_w* poly = make(kCubic);
  EXPECT_EQ(gc_standardiseBcurve(poly), poly);
}

TEST_F(GeomTest, EndPointsMoveAndKnotVectorsTransplant) {
  gcBcurve_w* c = make(kRational);
  gcCurve_w* moved = gc_setBcurveEndPoints(c, mgPoint_c(-1, -1, -1), mgPoint_c(9, 9, 9));
  // The last control point of this curve has weight 1.3, yet the evaluated end must be exactly the
  // requested point, so the new ends are given as plain positions, not as weighted coordinates.
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR3(at(moved, 0), mgPoint_c(-1, -1, -1), 1e-14);
  EXPECT_NEAR3(at(moved, 1), mgPoint_c(9, 9, 9), 1e-14);
  EXPECT_NEAR3(at(c, 0), mgPoint_c(0, 0, 0), 1e-14);  // the source is untouched

  Data other = kRational;
  // Order and count stay the same, so this vector also has 8 knots and fits. The double knot at
  // 0.5 becomes single knots at 0.25 and 0.75.
  other.knots = {0, 0, 0, 0.25, 0.75, 1, 1, 1};
  gcBcurve_w* knotSource = make(other);
  // The first argument supplies the knots and the second the curve to rebuild. A cubic with 6
  // control points cannot lend its 10 knots to a curve that needs 8, hence the null below.
  gcCurve_w* r = gc_rebuildBcurveOnKnots(knotSource, c);
  ASSERT_NE(r, nullptr);
  double* knots = nullptr;
  gc_getBcurveKnots(r, &knots, nullptr);
  EXPECT_EQ(knots[3], 0.25);
  EXPECT_EQ(knots[4], 0.75);
  delete[] knots;
  // Counts that do not fit give null.
  EXPECT_EQ(gc_rebuildBcurveOnKnots(make(kCubic), c), nullptr);
}
