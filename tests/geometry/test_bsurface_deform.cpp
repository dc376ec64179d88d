// Deforming B-surfaces onto boundary curves: the falloff weights, the knot
// merge, and surfaces whose boundary columns land on the curves.
#include "geom_test_support.h"

#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBsurfaceDeform.h"
#include "geometry/gcBsurface_w.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// Builds small patches and curves with simple knots, runs the knot functions and the boundary
// deformation on them, and compares arrays or sampled points with values that can be worked out by
// hand. The knot functions return arrays the caller must release, so take() copies the values and
// deletes the array; a null array with a count of 0 gives an empty vector. The deformation leaves
// its input as it was and returns either a new surface or, when nothing is to be done, the same
// pointer. Curves and boundaries are compared at equal parameters, the curve's t against the
// surface's v.
std::vector<double> take(double* a, int n) {
  std::vector<double> v(a, a + n);
  delete[] a;
  return v;
}

// The order follows from the lengths: 8 knots and 4 poles give order 4, 4 knots and 2 poles a line
// of order 2. Callers must pass matching lists.
gcCurve_w* bcurve(const std::vector<mgPoint_c>& poles, const std::vector<double>& knots) {
  gcBcurveRecord_c r;
  r.dim = 3;
  r.count = static_cast<int>(poles.size());
  r.order = static_cast<int>(knots.size()) - r.count;
  for (const mgPoint_c& p : poles) r.coords.insert(r.coords.end(), {p.x(), p.y(), p.z()});
  r.knots = knots;
  gcCurve_w* c = gc_makeBcurve(r);
  // A fatal assertion cannot be used in a function that returns a value.
  EXPECT_NE(c, nullptr);
  return c;
}

const std::vector<double> kCubic = {0, 0, 0, 0, 1, 1, 1, 1};

// A flat bicubic patch over the unit square: u along x, v along y.
gcBsurface_w* flatPatch(int orderV = 4) {
  std::vector<double> c;
  // As many poles as the order means a single span in v.
  const int nV = orderV;
  // Evenly spaced poles make the parameters equal to the coordinates, so the patch at (u, v) is
  // the point (u, v, 0).
  for (int j = 0; j < nV; ++j)
    for (int i = 0; i < 4; ++i) c.insert(c.end(), {i / 3.0, j / double(nV - 1), 0.0});
  // The first half is 0 and the second half 1: order 2 gives 0, 0, 1, 1.
  std::vector<double> kv(static_cast<std::size_t>(2 * orderV), 0.0);
  for (int k = orderV; k < 2 * orderV; ++k) kv[k] = 1.0;
  std::vector<double> ku = kCubic;
  gcBsurface_w* s = gcBsurface_w::make(3, 4, orderV, 4, nV, c.data(), ku.data(), kv.data(), 0, 0);
  EXPECT_NE(s, nullptr);
  return s;
}

mgPoint_c curveAt(gcCurve_w* c, double t) {
  mgPoint_c p;
  c->getParamPnt(t, &p, nullptr, nullptr, nullptr);
  return p;
}

mgPoint_c surfAt(gcSurface_w* s, double u, double v) {
  mgPoint_c p;
  s->evaluatePoint(u, v, &p);
  return p;
}

}  // namespace

TEST_F(GeomTest, FalloffWeightsAreKnotAveragesAndSmoothstepControlValues) {
  // Each value is the mean of the three knots after the pole's first one: pole 1 has (0 + 0 + 1) /
  // 3 and pole 2 has (0 + 1 + 1) / 3.
  EXPECT_EQ(take(gc_knotAverages(4, 4, 8, kCubic.data()), 4),
            (std::vector<double>{0, 1.0 / 3, 2.0 / 3, 1}));
  std::vector<double> s = take(gc_knotSmoothstep(4, 4, 8, kCubic.data()), 4);
  // These are the Bernstein coefficients of 3x^2 - 2x^3 on [0, 1].
  const double want[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i], want[i], 1e-15);
  std::vector<double> q = take(gc_knotSquares(4, 4, 8, kCubic.data()), 4);
  // The control values of x^2 average the pairwise products of those three knots: for 0, 1, 1 this
  // is (0 + 0 + 1) / 3.
  EXPECT_NEAR(q[2], 1.0 / 3, 1e-15);
  // On two cubic spans the weights are the control values of x and of
  // 3x^2 - 2x^3: a curve on them reproduces both functions.
  const std::vector<double> k2 = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  std::vector<double> g = take(gc_knotAverages(4, 5, 9, k2.data()), 5),
                      w = take(gc_knotSmoothstep(4, 5, 9, k2.data()), 5);
  std::vector<mgPoint_c> poles;
  // With the averages as x and the weights as y, one curve tests both functions: x must return the
  // parameter and y the smoothstep.
  for (int i = 0; i < 5; ++i) poles.push_back(mgPoint_c(g[i], w[i], 0));
  gcCurve_w* c = bcurve(poles, k2);
  for (double t : {0.1, 0.3, 0.5, 0.77, 1.0}) {
    const mgPoint_c p = curveAt(c, t);
    EXPECT_NEAR(p.x(), t, 1e-12);
    EXPECT_NEAR(p.y(), 3 * t * t - 2 * t * t * t, 1e-12);
  }
  // The null result leaves nothing to release.
  EXPECT_EQ(gc_knotSmoothstep(3, 3, 6, kCubic.data()), nullptr);  // a quadratic has no cubic
}

TEST_F(GeomTest, KnotMergeListsWhatEachVectorLacks) {
  struct Case {
    // inA lists the knots to add to a, inB those to add to b. Repeats count: in the last case
    // 0.5000001 matches one of a's two 0.5 knots, so b still lacks one.
    std::vector<double> a, b, inA, inB;
  } cases[] = {
      {kCubic, kCubic, {}, {}},
      {{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kCubic, {}, {0.5}},
      {{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 0.5000001, 0.7, 1, 1, 1, 1}, {0.7}, {0.5}},
  };
  for (const Case& c : cases) {
    int na = -1, nb = -1;
    double* inA = nullptr;
    double* inB = nullptr;
    const int total = gc_mergeKnotVectors(static_cast<int>(c.a.size()), c.a.data(),
                                          static_cast<int>(c.b.size()), c.b.data(), &na, &inA,
                                          &nb, &inB);
    // The result is the length of the merged vector: in the last case 10 knots plus the added 0.7
    // make 11.
    EXPECT_EQ(total, static_cast<int>(c.a.size() + c.inA.size()));
    // The pointer must be null exactly when there is nothing to add.
    EXPECT_EQ(na == 0, inA == nullptr);
    EXPECT_EQ(take(inA, na), c.inA);
    EXPECT_EQ(take(inB, nb), c.inB);
  }
}

TEST_F(GeomTest, TwoCurveDeformationPutsBothBoundariesOnTheCurves) {
  for (int smooth : {0, 1}) {
    SCOPED_TRACE(smooth ? "smooth" : "linear");
    gcBsurface_w* s = flatPatch();
    // The start curve has one more knot than the surface's v direction.
    gcCurve_w* start = bcurve({mgPoint_c(0, 0, 0), mgPoint_c(-0.1, 0.3, 0.4),
                               mgPoint_c(0.05, 0.5, 0.3), mgPoint_c(0, 0.8, -0.2),
                               mgPoint_c(0, 1, 0)},
                              {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    gcCurve_w* end = bcurve({mgPoint_c(1, 0, 0), mgPoint_c(1.2, 0.3, 0.2), mgPoint_c(1.1, 0.7, 0.5),
                             mgPoint_c(1, 1, 0.1)},
                            kCubic);
    int sides[2] = {smooth, smooth};
    gcSurface_w* r = s->deformToBoundaryCurves(start, end, 0, sides);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r, s);
    // Steps of 0.125 are exact in binary, so the loop does reach 1.0, and it also hits 0.5, the
    // start curve's interior knot.
    for (double v = 0.0; v <= 1.0; v += 0.125) {
      EXPECT_NEAR3(surfAt(r, 0.0, v), curveAt(start, v), 1e-9);
      EXPECT_NEAR3(surfAt(r, 1.0, v), curveAt(end, v), 1e-9);
    }
    if (smooth) {
      // The first two columns move together: the cross tangent at the
      // start keeps the flat patch's direction (+x).
      double d[9];
      mgPoint_c p;
      // The first three numbers of d are the derivative along u.
      r->evaluate(0.0, 0.3, 1, 0, 0, &p, d, nullptr);
      EXPECT_NEAR(d[1], 0.0, 1e-9);
      EXPECT_NEAR(d[2], 0.0, 1e-9);
      EXPECT_GT(d[0], 0.0);
    }
  }
}

TEST_F(GeomTest, DeformationSwapsAFarCurveAndLeavesWhatNeedsNoChange) {
  gcBsurface_w* s = flatPatch();
  gcCurve_w* nearSide = bcurve({mgPoint_c(0, 0, 0), mgPoint_c(0, 0.3, 0.3), mgPoint_c(0, 0.6, 0.3),
                                mgPoint_c(0, 1, 0)},
                               kCubic);
  gcCurve_w* farSide = bcurve({mgPoint_c(1, 0, 0), mgPoint_c(1, 0.3, -0.3),
                               mgPoint_c(1, 0.6, -0.3), mgPoint_c(1, 1, 0)},
                              kCubic);
  // Handed over the other way round: the curve at the far corner goes to
  // the u end.
  gcSurface_w* r = s->deformToBoundaryCurves(farSide, nearSide, 0, nullptr);
  ASSERT_NE(r, nullptr);
  // The near curve must appear at u = 0 and the far one at u = 1, although they were passed in the
  // opposite order.
  for (double v : {0.2, 0.5, 0.9}) {
    EXPECT_NEAR3(surfAt(r, 0.0, v), curveAt(nearSide, v), 1e-9);
    EXPECT_NEAR3(surfAt(r, 1.0, v), curveAt(farSide, v), 1e-9);
  }
  // A curve the boundary already follows: nothing moves.
  gcCurve_w* edge = bcurve({mgPoint_c(0, 0, 0), mgPoint_c(0, 1.0 / 3, 0),
                            mgPoint_c(0, 2.0 / 3, 0), mgPoint_c(0, 1, 0)},
                           kCubic);
  // The edge's poles equal the patch's first column, so there is no displacement, and the input
  // pointer shows that no copy was made.
  EXPECT_EQ(s->deformToBoundaryCurves(edge, nullptr, 0, nullptr), s);
  // One curve moves every row rigidly onto it.
  gcSurface_w* lifted = s->deformToBoundaryCurves(nearSide, nullptr, 0, nullptr);
  ASSERT_NE(lifted, s);
  for (double v : {0.3, 0.7}) {
    EXPECT_NEAR3(surfAt(lifted, 0.0, v), curveAt(nearSide, v), 1e-9);
    // The shift is measured at u = 0 and must be the same at u = 0.6 for equal v: without a second
    // curve the displacement does not fade across u.
    const mgVector_c shift = surfAt(lifted, 0.0, v) - surfAt(s, 0.0, v);
    EXPECT_NEAR3(surfAt(lifted, 0.6, v) - surfAt(s, 0.6, v), shift, 1e-9);
  }
  // A line, or a surface linear in v: left alone.
  gcCurve_w* line = bcurve({mgPoint_c(0, 0, 1), mgPoint_c(0, 1, 1)}, {0, 0, 1, 1});
  // The line lies one unit above the boundary, so it is its order, not a lack of distance, that
  // leaves the surface alone.
  EXPECT_EQ(s->deformToBoundaryCurves(line, nullptr, 0, nullptr), s);
  // Order 2 in v, with the same near curve that lifted the bicubic patch above.
  gcBsurface_w* bilinearV = flatPatch(2);
  EXPECT_EQ(bilinearV->deformToBoundaryCurves(nearSide, nullptr, 0, nullptr), bilinearV);
}

TEST_F(GeomTest, ACollapsedBoundaryTakesNoDisplacement) {
  // Every row starts at the apex (0, 0.5, 1).
  std::vector<double> c;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // Only the first column collapses; the other columns keep their even spacing.
      if (i == 0) c.insert(c.end(), {0.0, 0.5, 1.0});
      else c.insert(c.end(), {i / 3.0, j / 3.0, 0.0});
    }
  gcBsurface_w* s = gcBsurface_w::make(3, 4, 4, 4, 4, c.data(), const_cast<double*>(kCubic.data()),
                                       const_cast<double*>(kCubic.data()), 0, 0);
  ASSERT_NE(s, nullptr);
  // Far from the apex at z = 5, so a displacement wrongly applied to the collapsed side would show
  // clearly.
  gcCurve_w* elsewhere = bcurve({mgPoint_c(0, 0, 5), mgPoint_c(0, 0.3, 5), mgPoint_c(0, 0.6, 5),
                                 mgPoint_c(0, 1, 5)},
                                kCubic);
  gcCurve_w* end = bcurve({mgPoint_c(1, 0, 0.5), mgPoint_c(1, 0.3, 0.5), mgPoint_c(1, 0.6, 0.5),
                           mgPoint_c(1, 1, 0.5)},
                          kCubic);
  gcSurface_w* r = s->deformToBoundaryCurves(elsewhere, end, 1, nullptr);
  ASSERT_NE(r, nullptr);
  for (double v : {0.0, 0.5, 1.0}) {
    // Moving the rows by different amounts would open the single point into a curve, so the apex
    // has to stay for all v.
    EXPECT_NEAR3(surfAt(r, 0.0, v), mgPoint_c(0, 0.5, 1), 1e-9);
    // The opposite boundary is still deformed as usual.
    EXPECT_NEAR3(surfAt(r, 1.0, v), curveAt(end, v), 1e-9);
  }
}
