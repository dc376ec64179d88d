// Chaining curves end to end, orienting chains, joining them into one
// B-curve (with equal spans), and straightening degenerate B-curves.
#include "geom_test_support.h"

#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcLine_w.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// Two control points and order 2 over 0 to 1 make a straight B-curve that is linear in its
// parameter, so the tests can work out the point at a given share of the range.
gcCurve_w* bline(const mgPoint_c& a, const mgPoint_c& b) {
  double knots[] = {0, 0, 1, 1}, coords[] = {a.x(), a.y(), a.z(), b.x(), b.y(), b.z()};
  return gcBcurve_w::make(3, 2, 2, 0, knots, coords);
}

// coords must hold 12 numbers, four points of x, y, z. It is taken by value so that make gets a
// writable buffer even from a braced list. The knots leave one cubic span over t0 to t1.
gcCurve_w* bcubic(std::vector<double> coords, double t0, double t1) {
  double knots[] = {t0, t0, t0, t0, t1, t1, t1, t1};
  return gcBcurve_w::make(3, 4, 4, 0, knots, coords.data());
}

mgPoint_c startOf(const gcCurve_w* c) {
  mgPoint_c s, e;
  c->getEndPts(&s, &e);
  return s;
}
mgPoint_c endOf(const gcCurve_w* c) {
  mgPoint_c s, e;
  c->getEndPts(&s, &e);
  return e;
}

// Largest distance from samples of `piece` to `whole`.
double offBy(const gcCurve_w* piece, const gcCurve_w* whole) {
  // Nearest points are used, so the sense and the parameters of whole do not matter. Parts of
  // whole that lie beyond piece go unnoticed.
  double range[2] = {0, 1}, worst = 0.0;
  piece->getEndParams(range, nullptr);
  for (int i = 0; i <= 20; ++i) {
    // Starting from 1.0 makes a query that leaves d unset count as far off, not as a hit.
    double d = 1.0;
    EXPECT_EQ(whole->getNearestPt(at(piece, range[0] + (range[1] - range[0]) * i / 20), nullptr,
                                  nullptr, &d),
              1);
    worst = std::max(worst, d);
  }
  return worst;
}

// An open run: a line, a quarter arc, two more lines.
struct OpenRun {
  std::vector<gcCurve_w*> curves;
  OpenRun() {
    double quarter[2] = {-kPi / 2, 0.0};
    curves.push_back(gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)));
    // Centre (1, 1) and radius 1 from -pi/2 to 0 run from (1, 0) to (2, 1), so the arc starts
    // where the first line ends and stops where the next begins.
    curves.push_back(gcCircle_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c(0, 0, 1), 1.0, quarter));
    curves.push_back(gc_makeLineSegment(mgPoint_c(2, 1, 0), mgPoint_c(2, 2, 0)));
    curves.push_back(gc_makeLineSegment(mgPoint_c(2, 2, 0), mgPoint_c(0, 3, 0)));
  }
};

}  // namespace

TEST_F(GeomTest, ChainGrowsBothWaysFromTheFirstCurveAndIdsFollow) {
  gcCurve_w* p = gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcCurve_w* q = gc_makeLineSegment(mgPoint_c(1, 0, 0), mgPoint_c(1, 1, 0));
  gcCurve_w* r = gc_makeLineSegment(mgPoint_c(1, 1, 0), mgPoint_c(0, 1, 1));
  // The start of q meets the end of p, and the start of r meets the end of q; both are placed in
  // front of p, giving r, q, p. The ids 10, 30, 20 belong to p, r, q and must move with them to
  // 30, 20, 10.
  gcCurve_w* curves[] = {p, r, q};
  CDWordArray ids;
  for (std::uint32_t id : {10u, 30u, 20u}) ids.Add(id);
  ASSERT_EQ(chainCurves(3, curves, &ids), 3);
  EXPECT_EQ(curves[0], r);
  EXPECT_EQ(curves[1], q);
  EXPECT_EQ(curves[2], p);
  ASSERT_EQ(ids.GetSize(), 3);
  EXPECT_EQ(ids[0], 30u);
  EXPECT_EQ(ids[1], 20u);
  EXPECT_EQ(ids[2], 10u);
  // Orientation is left alone.
  EXPECT_NEAR3(startOf(r), mgPoint_c(1, 1, 0), 1e-12);
}

TEST_F(GeomTest, ShuffledAndReversedRunIsChainedThenOrientedEndToStart) {
  // Orders of the run's four curves, and which of them start reversed.
  struct Case {
    // Both arrays go by position in the shuffled input. In the first case positions 1 and 3 are
    // reversed, and these hold the run's curves 0 and 1.
    int order[4];
    bool reversed[4];
  } cases[] = {{{2, 0, 3, 1}, {false, true, false, true}},
               {{3, 1, 0, 2}, {true, true, true, true}},
               {{1, 3, 2, 0}, {false, false, true, false}},
               {{0, 1, 2, 3}, {true, false, true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order[0] * 1000 + c.order[1] * 100 + c.order[2] * 10 + c.order[3]);
    OpenRun run;
    std::vector<gcCurve_w*> curves;
    for (int i = 0; i < 4; ++i) {
      gcCurve_w* k = run.curves[static_cast<std::size_t>(c.order[i])];
      curves.push_back(c.reversed[i] ? k->reverse() : k);
    }
    // A line touching nothing is left out.
    curves.push_back(gc_makeLineSegment(mgPoint_c(5, 5, 5), mgPoint_c(6, 5, 5)));
    ASSERT_EQ(chainCurves(5, curves.data(), nullptr), 4);
    EXPECT_EQ(curves[4], nullptr);
    // Counted after chaining, so the comparison covers orienting alone. Orienting may put other
    // curves into the array, so run.curves must not be used from here on.
    int before = liveEntities();
    gc_orientCurveChain(4, curves.data());
    EXPECT_EQ(liveEntities(), before);  // every replaced curve went
    for (int i = 0; i + 1 < 4; ++i) EXPECT_NEAR3(endOf(curves[i]), startOf(curves[i + 1]), 1e-9);
    // The chain is the run, in one direction or the other.
    mgPoint_c s = startOf(curves[0]), e = endOf(curves[3]);
    EXPECT_TRUE((s == mgPoint_c(0, 0, 0) && e == mgPoint_c(0, 3, 0)) ||
                (s == mgPoint_c(0, 3, 0) && e == mgPoint_c(0, 0, 0)));
  }
}

TEST_F(GeomTest, ChainOfOneOrNoneChangesNothing) {
  gcCurve_w* line = gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcCurve_w* one[] = {line};
  EXPECT_EQ(chainCurves(1, one, nullptr), 1);
  EXPECT_EQ(one[0], line);
  EXPECT_EQ(chainCurves(0, one, nullptr), 0);
  EXPECT_EQ(chainCurves(2, nullptr, nullptr), 0);
  gc_orientCurveChain(1, one);
  EXPECT_EQ(one[0], line);
}

TEST_F(GeomTest, JoinedChainPassesThroughEveryInputWhateverTheirOrderAndSense) {
  gcCurve_w* a = bline(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcCurve_w* b = bcubic({1, 0, 0, 2, 1, 0, 3, -1, 0, 4, 0, 0}, 2, 5);
  gcCurve_w* c = bline(mgPoint_c(4, 0, 0), mgPoint_c(4, 2, 1));
  std::vector<gcCurve_w*> reference{a->copy(), b->copy(), c->copy()};
  // Given as c, reversed a, b: the first join fails, orienting alone does
  // not mend the order, reordering does.
  std::vector<gcCurve_w*> curves{c, a->reverse(), b};
  int n = -1;
  double* knots = nullptr;
  gcCurve_w* j = gc_joinCurvesToBcurve(3, curves.data(), 1e-6, 0, 0, &n, &knots);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->identity(), gcCurve_w::splineCurveType());
  for (gcCurve_w* r : reference) EXPECT_LT(offBy(r, j), 1e-9);
  // Joint parameters of the normalised pieces.
  ASSERT_EQ(n, 4);
  // b was built over 2 to 5, yet its share here is 1 to 2: without equal spans the three pieces
  // get a length of 1 apiece, which puts the joints at 0, 1, 2, 3.
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(knots[i], double(i));
  // The knot array is left to the caller, who frees it with delete[].
  delete[] knots;
  for (gcCurve_w* k : curves) EXPECT_TRUE(alive(k));
}

TEST_F(GeomTest, EqualSpanJoinGivesEachPieceAnEqualShareOfTheRange) {
  struct Case {
    // Zero segments gives one span to a curve, so the joint falls at 0.5 although the lines are 1
    // and 3 long. With 4, each line gets two spans: the first is cut at x = 0.5 and the second at
    // 1 + 3 / 2 = 2.5.
    int segments;
    std::vector<double> distinct;
    std::vector<mgPoint_c> points;
  } cases[] = {
      {0, {0, 0.5, 1}, {mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0), mgPoint_c(4, 0, 0)}},
      {4,
       {0, 0.25, 0.5, 0.75, 1},
       {mgPoint_c(0, 0, 0), mgPoint_c(0.5, 0, 0), mgPoint_c(1, 0, 0), mgPoint_c(2.5, 0, 0),
        mgPoint_c(4, 0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segments);
    gcCurve_w* curves[] = {bline(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)),
                           bline(mgPoint_c(1, 0, 0), mgPoint_c(4, 0, 0))};
    int n = 0;
    double* knots = nullptr;
    gcCurve_w* j = gc_joinCurvesToBcurve(2, curves, 1e-6, 1, c.segments, &n, &knots);
    ASSERT_NE(j, nullptr);
    double* d = nullptr;
    // The returned list can repeat a value at a joint, so it is reduced to distinct knots before
    // it is compared.
    int m = gc_getDistinctKnots(n, knots, &d, nullptr);
    ASSERT_EQ(m, static_cast<int>(c.distinct.size()));
    for (int i = 0; i < m; ++i) {
      EXPECT_NEAR(d[i], c.distinct[static_cast<std::size_t>(i)], 1e-12);
      EXPECT_NEAR3(at(j, d[i]), c.points[static_cast<std::size_t>(i)], 1e-9);
    }
    delete[] d;
    delete[] knots;
  }
}

TEST_F(GeomTest, EqualSpanJoinKeepsCurvedPiecesOnTheirCurves) {
  // Two half circles joined into three equal spans: the split inside one of
  // them must not bend the curve off the circle.
  const double r = 2.0;
  for (int segments : {3, 5}) {
    SCOPED_TRACE(segments);
    const double upper[2] = {0.0, kPi}, lower[2] = {kPi, 2 * kPi};
    gcCurve_w* curves[] = {
        gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), r, upper),
        gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), r, lower)};
    ASSERT_NE(curves[0], nullptr);
    ASSERT_NE(curves[1], nullptr);
    int n = 0;
    double* knots = nullptr;
    gcCurve_w* j = gc_joinCurvesToBcurve(2, curves, 1e-6, 1, segments, &n, &knots);
    ASSERT_NE(j, nullptr);
    double* d = nullptr;
    const int m = gc_getDistinctKnots(n, knots, &d, nullptr);
    // Every piece begins at its share of the range (the arcs' own knots lie
    // between).
    for (int i = 0; i <= segments; ++i)
      EXPECT_TRUE(std::any_of(d, d + m, [&](double k) {
        return std::fabs(k - double(i) / segments) < 1e-12;
      })) << "no piece starts at " << i << "/" << segments;
    delete[] d;
    delete[] knots;
    // Sixty steps land on the joints of both cases, since 20 make a third and 12 a fifth, and also
    // between them, where a bad split would show.
    for (int i = 0; i <= 60; ++i) {
      const mgPoint_c p = at(j, i / 60.0);
      EXPECT_NEAR(std::hypot(p.x(), p.y()), r, 1e-9) << "at " << i / 60.0;
      EXPECT_NEAR(p.z(), 0.0, 1e-12);
    }
  }
}

TEST_F(GeomTest, JoinFailsCleanlyAndASingleCurveComesBackAsItIs) {
  gcCurve_w* a = bline(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcCurve_w* far = bline(mgPoint_c(3, 0, 0), mgPoint_c(4, 0, 0));
  gcCurve_w* line = gc_makeLineSegment(mgPoint_c(1, 0, 0), mgPoint_c(2, 0, 0));
  int n = -1;
  // A non-null start value shows that the failed join itself clears the pointer. The address is a
  // dummy and must not be read as knots or deleted.
  double* knots = reinterpret_cast<double*>(&n);
  int before = liveEntities();
  gcCurve_w* apart[] = {a, far};
  EXPECT_EQ(gc_joinCurvesToBcurve(2, apart, 1e-6, 1, 0, &n, &knots), nullptr);
  EXPECT_EQ(liveEntities(), before);  // the array still holds both curves
  EXPECT_TRUE(alive(apart[0]) && alive(apart[1]));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(knots, nullptr);
  gcCurve_w* withNull[] = {a, nullptr};
  EXPECT_EQ(gc_joinCurvesToBcurve(2, withNull, 1e-6, 0, 0, nullptr, nullptr), nullptr);
  gcCurve_w* one[] = {line};
  // A lone curve skips the conversion: the line comes back as the same object although four equal
  // spans are asked for, and there are no knots to report.
  EXPECT_EQ(gc_joinCurvesToBcurve(1, one, 1e-6, 1, 4, &n, &knots), line);
  EXPECT_EQ(n, 0);
}

TEST_F(GeomTest, OnlyBcurvesOfNoExtentAreStraightened) {
  // A tiny first leg on a curve of 10 mm is kept.
  gcCurve_w* tinyLeg = bcubic({0, 0, 0, 1e-6, 0, 0, 5, 5, 0, 10, 0, 0}, 0, 1);
  EXPECT_EQ(gc_simplifyDegenerateBcurve(tinyLeg), tinyLeg);
  // All four points lie within about 4e-6 of the first, while the ends of tinyLeg are 10 apart:
  // the extent of the whole curve decides, not the length of one leg.
  gcCurve_w* speck = bcubic({0, 0, 0, 2e-6, 1e-6, 0, 3e-6, -1e-6, 0, 4e-6, 0, 0}, 2, 3);
  gcCurve_w* s = gc_simplifyDegenerateBcurve(speck);
  ASSERT_NE(s, speck);
  gcBcurveRecord_c r;
  ASSERT_TRUE(gc_readBcurve(s, &r, true));
  EXPECT_EQ(r.order, 2);
  EXPECT_EQ(r.count, 2);
  // The straight replacement runs over 0 to 1 and does not keep the speck's range of 2 to 3, so
  // its end is read at 1.0.
  EXPECT_EQ(r.knots, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_NEAR3(at(s, 1.0), mgPoint_c(4e-6, 0, 0), 1e-15);
  gcCurve_w* line = gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1e-7, 0, 0));
  EXPECT_EQ(gc_simplifyDegenerateBcurve(line), line);
  EXPECT_EQ(gc_simplifyDegenerateBcurve(none<gcCurve_w>()), nullptr);
}

TEST_F(GeomTest, ShuffledClosedSquareIsJoinedWithItsCornersAtQuarterParameters) {
  const mgPoint_c p[] = {mgPoint_c(0, 0, 0), mgPoint_c(2, 0, 0), mgPoint_c(2, 1, 0),
                         mgPoint_c(0, 1, 0)};
  // Sides 0-1, 2-3 reversed, 1-2, 3-0 reversed.
  gcCurve_w* curves[] = {bline(p[0], p[1]), bline(p[3], p[2]), bline(p[1], p[2]),
                         bline(p[0], p[3])};
  int n = 0;
  double* knots = nullptr;
  // Four curves with equal spans and no segment count get a quarter each. After the last side, p0
  // to p3, the walk takes p3 to p2 as given, then the sides p1-p2 and p0-p1 against their sense,
  // which brings it back to p0.
  gcCurve_w* j = gc_joinCurvesToBcurve(4, curves, 1e-6, 1, 0, &n, &knots);
  ASSERT_NE(j, nullptr);
  // Reordered from the last side, which starts at p0: round p0, p3, p2, p1.
  EXPECT_NEAR3(at(j, 0.0), p[0], 1e-12);
  EXPECT_NEAR3(at(j, 0.25), p[3], 1e-12);
  EXPECT_NEAR3(at(j, 0.5), p[2], 1e-12);
  EXPECT_NEAR3(at(j, 0.75), p[1], 1e-12);
  EXPECT_NEAR3(at(j, 1.0), p[0], 1e-12);
  // Halfway along the short first side at 1/8, the long second at 3/8.
  EXPECT_NEAR3(at(j, 0.125), mgPoint_c(0, 0.5, 0), 1e-12);
  EXPECT_NEAR3(at(j, 0.375), mgPoint_c(1, 1, 0), 1e-12);
  delete[] knots;
}

TEST_F(GeomTest, LineAndArcJoinIntoOneBcurveThroughBoth) {
  const double quarter[] = {-kPi / 2, 0};
  std::vector<gcCurve_w*> curves = {
      gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)),
      gcCircle_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c(0, 0, 1), 1.0, quarter)};
  ASSERT_NE(curves[0], nullptr);
  ASSERT_NE(curves[1], nullptr);
  // Points of the originals, taken before the join replaces them.
  std::vector<mgPoint_c> onLine, onArc;
  for (int i = 0; i <= 10; ++i) {
    onLine.push_back(mgPoint_c(i / 10.0, 0, 0));
    const double a = -kPi / 2 + kPi / 2 * i / 10;
    onArc.push_back(mgPoint_c(1 + std::cos(a), 1 + std::sin(a), 0));
  }
  int n = 0;
  double* knots = nullptr;
  gcCurve_w* j = gc_joinCurvesToBcurve(2, curves.data(), 1e-6, 0, 0, &n, &knots);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->identity(), gcCurve_w::splineCurveType());
  EXPECT_NEAR3(startOf(j), mgPoint_c(0, 0, 0), 1e-9);
  EXPECT_NEAR3(endOf(j), mgPoint_c(2, 1, 0), 1e-9);
  // Two checks are needed: this one shows that the join covers both originals, the next that it
  // does not stray from them on the way.
  for (const auto* pts : {&onLine, &onArc})
    for (const mgPoint_c& p : *pts) {
      double d = 1;
      ASSERT_EQ(j->getNearestPt(p, nullptr, nullptr, &d), 1);
      EXPECT_LT(d, 1e-9);
    }
  // Every point of the join lies on the line or the arc.
  for (int i = 0; i <= 100; ++i) {
    // Without equal spans the range need not be 0 to 1, so the samples are mapped onto knots[0] to
    // knots[n - 1].
    const mgPoint_c p = at(j, i / 100.0 * (knots[n - 1] - knots[0]) + knots[0]);
    // Zero on y = 0 up to x = 1; past that the overshoot is added. At (2, 0) it is 1 and toArc is
    // about 0.41, so a line that ran on past the joint would fail.
    const double toLine = std::fabs(p.y()) + std::max(0.0, p.x() - 1.0);
    const double toArc = std::fabs(std::hypot(p.x() - 1, p.y() - 1) - 1);
    EXPECT_LT(std::min(toLine, toArc), 1e-9) << i;
  }
  delete[] knots;
  j->destroy();
  for (gcCurve_w* c : curves) c->destroy();
}
