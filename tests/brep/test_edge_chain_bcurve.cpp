// A run of edges made into one B-curve: through every joint, in the edges'
// senses, and with equal spans each edge's share of [0, 1].
#include "session/attrib_test_support.h"

#include "brep/gcEdge_w.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcCurve_w.h"

#include <cmath>

namespace {

class EdgeChainTest : public enginetest::EngineTest {};

// Line (0,0)-(1,0), the quarter circle about (1,1) made from (2,1) to (1,0)
// (against the chain), line (2,1)-(2,3).
std::vector<gcEdge_w*> chain() {
  return {gcEdge_w::make(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)),
          gcEdge_w::makeCirArc(mgPoint_c(1, 1, 0), mgPoint_c(2, 1, 0), mgPoint_c(1, 0, 0),
                               mgUnitVector_c(0, 0, -1)),
          gcEdge_w::make(mgPoint_c(2, 1, 0), mgPoint_c(2, 3, 0))};
}

mgPoint_c at(gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// d starts huge so that a failed query also fails the distance checks of the callers.
double offCurve(gcCurve_w* c, const mgPoint_c& p) {
  double t = 0.0, d = 1e9;
  EXPECT_EQ(c->getNearestPt(p, &t, nullptr, &d), 1);
  return d;
}

}  // namespace

TEST_F(EdgeChainTest, EdgesJoinThroughEveryJointInTheirSenses) {
  std::vector<gcEdge_w*> edges = chain();
  for (gcEdge_w* e : edges) ASSERT_NE(e, nullptr);
  // The arc was made from (2, 1) to (1, 0), so its 0 has it run backwards and the chain go on from
  // (1, 0) to (2, 1).
  int senses[3] = {1, 0, 1};
  gcCurve_w* c = gc_makeBcurveFromEdgeChain(0, 3, edges.data(), 0, 0.01, senses, 0, 0, 0, 0,
                                            1e-6, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  mgPoint_c s, e;
  c->getEndPts(&s, &e);
  EXPECT_NEAR(s.distance(mgPoint_c(0, 0, 0)), 0.0, 1e-6);
  EXPECT_NEAR(e.distance(mgPoint_c(2, 3, 0)), 0.0, 1e-6);
  // The third point is the middle of the arc, about (1.707, 0.293). A straight chord between the
  // joints would pass about 0.29 away from it, so this checks the shape as well as the joints.
  for (const mgPoint_c& p : {mgPoint_c(1, 0, 0), mgPoint_c(2, 1, 0),
                             mgPoint_c(1 + std::sqrt(0.5), 1 - std::sqrt(0.5), 0)})
    EXPECT_LT(offCurve(c, p), 1e-5);

  // Equal spans: each edge a third of [0, 1].
  int nk = 0;
  double* knots = nullptr;
  // The ninth argument asks for equal spans. The lengths are 1, about 1.57 and 2, so parameters
  // shared out by length would put the first joint near 0.22 and not at a third.
  gcCurve_w* eq = gc_makeBcurveFromEdgeChain(0, 3, edges.data(), 0, 0.01, senses, 0, 0, 1, 0,
                                             1e-6, &nk, &knots);
  ASSERT_NE(eq, nullptr);
  EXPECT_GT(nk, 0);
  // The knot array is handed over to the caller, who frees it with delete[].
  delete[] knots;
  EXPECT_NEAR(at(eq, 1.0 / 3.0).distance(mgPoint_c(1, 0, 0)), 0.0, 1e-6);
  EXPECT_NEAR(at(eq, 2.0 / 3.0).distance(mgPoint_c(2, 1, 0)), 0.0, 1e-6);
}

TEST_F(EdgeChainTest, OneEdgeGivesItsCurveAndLineKnotsGoIn) {
  gcEdge_w* line = gcEdge_w::make(mgPoint_c(0, 0, 0), mgPoint_c(3, 0, 0));
  // The range runs from the first index up to but not including the second, so 1, 2 takes the line
  // alone and leaves out the nulls beside it.
  gcEdge_w* edges[3] = {nullptr, line, nullptr};
  gcCurve_w* plain = gc_makeBcurveFromEdgeChain(1, 2, edges, 1, 0.01, nullptr, 0, 0, 0, 0, 0.0,
                                                nullptr, nullptr);
  gcCurve_w* knotted = gc_makeBcurveFromEdgeChain(1, 2, edges, 1, 0.01, nullptr, 0, 1, 0, 0, 0.0,
                                                  nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(knotted, nullptr);
  int dim, order, n0, n1, periodic;
  // A null array of size 0 asks for the counts alone. Putting a knot into a B-curve adds one
  // control point and keeps its shape, so two more points mean two knots.
  ASSERT_EQ(static_cast<gcBcurve_w*>(plain)->getCtrlPtsData(dim, order, n0, periodic, nullptr, 0),
            1);
  ASSERT_EQ(
      static_cast<gcBcurve_w*>(knotted)->getCtrlPtsData(dim, order, n1, periodic, nullptr, 0), 1);
  EXPECT_EQ(n1, n0 + 2);
  // Still the same straight line.
  EXPECT_LT(offCurve(knotted, mgPoint_c(1.5, 0, 0)), 1e-9);
  // Nothing but nulls, or an empty range: nothing.
  EXPECT_EQ(gc_makeBcurveFromEdgeChain(0, 1, edges, 0, 0.01, nullptr, 0, 0, 0, 0, 0.0, nullptr,
                                       nullptr),
            nullptr);
  EXPECT_EQ(gc_makeBcurveFromEdgeChain(2, 2, edges, 0, 0.01, nullptr, 0, 0, 0, 0, 0.0, nullptr,
                                       nullptr),
            nullptr);
}
