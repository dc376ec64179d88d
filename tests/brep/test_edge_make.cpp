// Making edges from points, circles and curves, lifting curves off edges,
// and splitting and merging edges, on real geometry against closed forms.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "brep/gcWire_w.h"
#include "platform/mgBBox_c.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcIntList_c.h"
#include "session/engine_test_support.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class EdgeMakeTest : public enginetest::EngineTest {};

double lengthOf(const gcEdge_w* e) {
  // The start value is one no real length can have, so a failed call that writes nothing also
  // fails the caller's comparison.
  double len = -1.0;
  EXPECT_EQ(e->getLength(&len, -1.0, nullptr), 1);
  return len;
}

// Counts the edges of the whole body that e belongs to. With a null array the kernel is asked for
// the number alone, so there is nothing to free.
int edgeCount(const gcEdge_w* e) {
  int n = 0;
  const int body = gc_tagOf(e->getBody());
  EXPECT_EQ(PK_BODY_ask_edges(body, &n, nullptr), KERR_ok);
  return n;
}

// The distance between the points is tested, not each coordinate, so tol is the radius of a ball
// around the expected point.
void expectNear(const mgPoint_c& a, const mgPoint_c& b, double tol = 1e-9) {
  EXPECT_NEAR(a.distance(b), 0.0, tol) << "(" << a.x() << "," << a.y() << "," << a.z()
                                       << ") vs (" << b.x() << "," << b.y() << "," << b.z()
                                       << ")";
}

}  // namespace

TEST_F(EdgeMakeTest, StraightEdgeRunsFromStartToEnd) {
  const mgPoint_c a(1, 2, 3), b(4, 6, 3);
  gcEdge_w* e = gcEdge_w::make(a, b);
  ASSERT_NE(e, nullptr);
  mgPoint_c s, t;
  EXPECT_EQ(e->getEndPts(&s, &t), 2);
  expectNear(s, a);
  expectNear(t, b);
  EXPECT_EQ(e->isLinear(), 1);
  // The step from a to b is (3, 4, 0), so the length is the square root of 9 + 16, which is 5.
  EXPECT_NEAR(lengthOf(e), 5.0, 1e-9);
  e->destroy();
  // Coincident points have nothing to run along.
  EXPECT_EQ(gcEdge_w::make(a, a), nullptr);
}

TEST_F(EdgeMakeTest, CircleAndArcsFollowTheAxis) {
  const mgPoint_c c(0, 0, 0);
  const mgUnitVector_c z(0, 0, 1);
  gcEdge_w* full = gcEdge_w::makeCircle(c, z, 2.0);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->isCircle(), 1);
  EXPECT_NEAR(lengthOf(full), 4.0 * kPi, 1e-6);
  full->destroy();

  struct Case {
    mgPoint_c start, end;
    mgUnitVector_c axis;
    double length;  // of the arc on radius 1
    mgPoint_c mid;  // where its middle lies
  };
  // The arc runs from start to end counter-clockwise about the axis. From +x to +y this is a
  // quarter turn about +z, but three quarters about -z, with the middle on the opposite side.
  // Equal start and end mean a full turn, not an empty arc.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kPi / 2, {std::sqrt(0.5), std::sqrt(0.5), 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 3 * kPi / 2, {-std::sqrt(0.5), -std::sqrt(0.5), 0}},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, kPi, {0, 1, 0}},
      {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, 2 * kPi, {0, 1, 0}},  // a full turn
  };
  for (const Case& k : cases) {
    gcEdge_w* arc = gcEdge_w::makeCirArc(c, k.start, k.end, k.axis);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(lengthOf(arc), k.length, 1e-6);
    mgPoint_c s, t, m;
    arc->getEndPts(&s, &t);
    expectNear(s, k.start);
    expectNear(t, k.end);
    // Ends and length alone cannot tell an arc from its mirror image, as with the half circle from
    // +x to -x. The middle point settles which side it takes.
    ASSERT_EQ(arc->getMidData(&m, nullptr, nullptr), 1);
    expectNear(m, k.mid, 1e-9);
    arc->destroy();
  }
  // The start must lie on the circle of the mean radius.
  EXPECT_EQ(gcEdge_w::makeCirArc(c, {1, 0, 0}, {0, 1.5, 0}, z), nullptr);
  // Here the start is the centre itself, at distance 0, while the mean radius is 0.5.
  EXPECT_EQ(gcEdge_w::makeCirArc(c, c, {0, 1, 0}, z), nullptr);
  // Both ends are 2e4 from the centre, so the mean radius fits them, and what is left to refuse is
  // the size.
  EXPECT_EQ(gcEdge_w::makeCirArc(c, {2e4, 0, 0}, {0, 2e4, 0}, z), nullptr);
}

TEST_F(EdgeMakeTest, GeneralWireSpansTheRangeAsked) {
  gcLine_w* line = gcLine_w::make({0, 0, 0}, mgUnitVector_c(1, 0, 0));
  ASSERT_NE(line, nullptr);
  gcBody_w* piece = gcEdge_w::makeGeneralWire(line, -1.0, 2.5);
  ASSERT_NE(piece, nullptr);
  // On this line the parameter is the distance along it, so the range from -1 to 2.5 gives 3.5.
  EXPECT_NEAR(lengthOf(piece->getFirstEdge()), 3.5, 1e-9);
  piece->destroy(0);
  // (-1, -2) asks for the whole curve: a whole circle here.
  int circle = 0, ifail = -1;
  const double centre[3] = {0, 0, 0}, normal[3] = {0, 0, 1}, r = 1.0;
  CRCICU(centre, normal, &r, &circle, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcBody_w* whole = gcEdge_w::makeGeneralWire(gc_wrap<gcCurve_w>(circle), -1.0, -2.0);
  ASSERT_NE(whole, nullptr);
  EXPECT_NEAR(lengthOf(whole->getFirstEdge()), 2 * kPi, 1e-6);
  whole->destroy(0);
  // Once the wire body is destroyed the circle's tag is dead as well, so a caller must not use or
  // delete the curve afterwards.
  EXPECT_FALSE(alive(circle));
}

TEST_F(EdgeMakeTest, PolylineEdgePassesThroughItsPoints) {
  mgPoint_c pts[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  gcEdge_w* e = gcEdge_w::makeFromPolyline(4, pts);
  ASSERT_NE(e, nullptr);
  // The edge is one curve through all four points, so the inner ones are tested as well as the
  // ends.
  for (const mgPoint_c& p : pts) EXPECT_EQ(e->isPointOn(p, 1e-7), 1);
  e->destroy();
  // Repeated points are dropped when the kernel refuses them.
  mgPoint_c repeated[] = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}};
  gcEdge_w* r = gcEdge_w::makeFromPolyline(4, repeated);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->isPointOn({1, 1, 0}, 1e-7), 1);
  r->destroy();
  // Points whose spline crosses itself (a bow tie) give no edge.
  mgPoint_c bowTie[] = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
  EXPECT_EQ(gcEdge_w::makeFromPolyline(4, bowTie), nullptr);
}

TEST_F(EdgeMakeTest, CopiesFollowTheOriginalsGeometry) {
  const int box = makeBox(1.0, 2.0, 3.0);
  for (int tag : edgesOf(box)) {
    gcEdge_w* e = gc_wrap<gcEdge_w>(tag);
    gcEdge_w* c = e->makeCopy();
    ASSERT_NE(c, nullptr);
    // The copy sits in a body of its own, which is why it can be destroyed without touching the
    // box.
    EXPECT_NE(c->getBody(), e->getBody());
    EXPECT_NEAR(lengthOf(c), lengthOf(e), 1e-9);
    mgPoint_c a, b, p, q;
    int sense = -1;
    // The ends are taken from the curve data and not from getEndPts, because an edge may run
    // against its curve and its ends would then come in the other order.
    e->getCurveData(nullptr, nullptr, &a, &b, nullptr, nullptr, &sense, nullptr);
    c->getEndPts(&p, &q);
    expectNear(p, a);  // the copy runs with the curve
    expectNear(q, b);
    c->destroy();
  }
  const int cyl = makeCylinder(1.5, 2.0);
  for (int tag : edgesOf(cyl)) {
    gcEdge_w* c = gc_wrap<gcEdge_w>(tag)->makeCopy();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->isCircle(), 1);
    // Each edge of the cylinder is a full circle of radius 1.5, so the length is 2 * pi * 1.5 = 3
    // * pi.
    EXPECT_NEAR(lengthOf(c), 3.0 * kPi, 1e-6);
    c->destroy();
  }
}

TEST_F(EdgeMakeTest, TrimmedCurveAndWireRunWithTheEdgeOrAgainstIt) {
  gcEdge_w* arc = gcEdge_w::makeCirArc({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, mgUnitVector_c(0, 0, 1));
  ASSERT_NE(arc, nullptr);
  gcCurve_w* t = arc->makeTrimmedCurve();
  ASSERT_NE(t, nullptr);
  mgPoint_c s, e;
  t->getEndPts(&s, &e);
  expectNear(s, {1, 0, 0});
  expectNear(e, {0, 1, 0});
  EXPECT_NEAR(t->getLength(nullptr), kPi / 2, 1e-6);
  t->destroy();
  arc->destroy();

  // The box's edges have fins; the wire runs with the positive fin.
  const int box = makeBox();
  gcEdge_w* edge = gc_wrap<gcEdge_w>(edgesOf(box)[0]);
  mgPoint_c a, b;
  edge->getEndPts(&a, &b);
  for (int reverse : {0, 1}) {
    gcBody_w* w = edge->createEwire(reverse);
    ASSERT_NE(w, nullptr);
    mgPoint_c p, q;
    w->getFirstEdge()->getEndPts(&p, &q);
    // With reverse 0 the wire starts where the edge starts. With 1 the same two points come back
    // swapped.
    expectNear(p, reverse ? b : a);
    expectNear(q, reverse ? a : b);
    w->destroy(0);
  }
  // An edge of a wire body has no fin.
  gcEdge_w* lone = gcEdge_w::make({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(lone->createEwire(0), nullptr);
  lone->destroy();
}

TEST_F(EdgeMakeTest, TrimmedCurveParamsKeepAwayFromZero) {
  struct Case {
    double t0, t1, ta, tb;
  };
  // A parameter of exactly 0 is moved by 1e-8 into the range: up when it is the lower bound, down
  // when it is the upper one. Ranges that do not touch 0, such as 2 to 5, come back as they are.
  const Case cases[] = {{0.0, 1.0, 1e-8, 1.0}, {-1.0, 0.0, -1.0, -1e-8}, {2.0, 5.0, 2.0, 5.0}};
  // This edge only provides something to call the method on. The results follow the trimmed curve
  // passed by tag, as the range 2 to 5 shows, which lies outside this edge.
  gcEdge_w* any = gcEdge_w::make({0, 0, 0}, {1, 0, 0});
  gcLine_w* line = gcLine_w::make({0, 0, 0}, mgUnitVector_c(1, 0, 0));
  for (const Case& c : cases) {
    gcTrimmedCurve_w* piece = gcTrimmedCurve_w::make(line, c.t0, c.t1);
    ASSERT_NE(piece, nullptr);
    // The 9s lie outside all the expected results, so an output that was never written is noticed.
    double ta = 0, tb = 0, s[3] = {9, 9, 9}, e[3] = {9, 9, 9};
    any->getTrimmedCurveParams(gc_tagOf(piece), nullptr, s, e, &ta, &tb);
    EXPECT_DOUBLE_EQ(ta, c.ta);
    EXPECT_DOUBLE_EQ(tb, c.tb);
    EXPECT_NEAR(s[0], c.ta, 1e-12);  // the line's parameter is x
    EXPECT_NEAR(e[0], c.tb, 1e-12);
    piece->destroy();
  }
  line->destroy();
  any->destroy();
}

TEST_F(EdgeMakeTest, ApproximatedCurveRunsWithTheEdge) {
  gcEdge_w* arc = gcEdge_w::makeCirArc({0, 0, 0}, {0, -1, 0}, {0, 1, 0}, mgUnitVector_c(0, 0, 1));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->makeApproxCurve(0.001, 0, 0), nullptr);  // below 2e-8 asked of the kernel
  gcCurve_w* c = arc->makeApproxCurve(0.01, 0, 0);
  ASSERT_NE(c, nullptr);
  mgPoint_c s, e;
  c->getEndPts(&s, &e);
  // The curve is an approximation, so its points are compared to 1e-6, not to the default 1e-9.
  expectNear(s, {0, -1, 0}, 1e-6);
  expectNear(e, {0, 1, 0}, 1e-6);
  double t = 0.0;
  mgPoint_c m;
  // The point is turned into a parameter and evaluated back. About +z the arc from -y to +y passes
  // through +x, so a curve on the other half would return a point far from (1, 0, 0).
  ASSERT_EQ(c->getPtParam({1, 0, 0}, &t), 1);
  c->getParamPnt(t, &m, nullptr, nullptr, nullptr);
  expectNear(m, {1, 0, 0}, 1e-6);  // through the arc's middle, not the other half
  c->destroy();
  arc->destroy();
}

TEST_F(EdgeMakeTest, SplitEdgeLengthsAddUpAndMergeRestoresIt) {
  gcEdge_w* e = gcEdge_w::make({0, 0, 0}, {4, 0, 0});
  ASSERT_NE(e, nullptr);
  // The id is set before the split, since the test wants to see it carried over to the new edge.
  e->assignId(77);
  gcVertex_w* v = nullptr;
  gcEdge_w* added = nullptr;
  ASSERT_EQ(e->splitAtPoint({1, 0, 0}, &v, &added), 1);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, e);
  expectNear(v->point(), {1, 0, 0});
  EXPECT_NEAR(lengthOf(e) + lengthOf(added), 4.0, 1e-9);
  EXPECT_NEAR(lengthOf(e), 1.0, 1e-9);  // the edge keeps the part before the point
  EXPECT_EQ(edgeCount(e), 2);
  // The split edge keeps its identity; the new edge carries a copy.
  EXPECT_EQ(e->getId(), 77u);
  EXPECT_EQ(added->getId(), 77u);
  // Merging at the split vertex keeps e and deletes the added edge, so the pointer in added must
  // not be used from here on.
  ASSERT_EQ(e->merge(v), 1);
  EXPECT_EQ(edgeCount(e), 1);
  EXPECT_NEAR(lengthOf(e), 4.0, 1e-9);
  EXPECT_FALSE(alive(added));
  e->destroy();
}

TEST_F(EdgeMakeTest, SplitAtEndsAndNearTheEdge) {
  gcEdge_w* e = gcEdge_w::make({0, 0, 0}, {4, 0, 0});
  // The outputs start as non-null marks, so the checks below prove that the call itself clears
  // them.
  gcVertex_w* v = reinterpret_cast<gcVertex_w*>(1);
  gcEdge_w* added = reinterpret_cast<gcEdge_w*>(1);
  // Splitting at an existing end counts as success but makes nothing. A return of 1 therefore does
  // not promise a vertex or a new edge, and callers must test the pointers.
  EXPECT_EQ(e->splitAtPoint({4, 0, 0}, &v, &added), 1);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(edgeCount(e), 1);
  // Just off the edge the point's foot is taken; further off nothing.
  ASSERT_EQ(e->splitAtPoint({2, 5e-7, 0}, &v, &added), 1);
  ASSERT_NE(v, nullptr);
  expectNear(v->point(), {2, 0, 0}, 1e-12);
  EXPECT_EQ(e->splitAtPoint({1, 2e-6, 0}, &v, &added), 0);
  // The two edges come from the earlier split at x = 2; the refused one added none.
  EXPECT_EQ(edgeCount(e), 2);
  EXPECT_EQ(e->merge(nullptr), 1);  // along the edge
  EXPECT_EQ(edgeCount(e), 1);
  e->destroy();
  volatile int nullTag = 0;
  gcEdge_w* none = gc_wrap<gcEdge_w>(nullTag);
  EXPECT_EQ(none->merge(nullptr), 0);
  EXPECT_EQ(none->splitAtPoint({1, 0, 0}, &v, &added), 0);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(none->resplitAtPoint({1, 0, 0}), 0);
}

TEST_F(EdgeMakeTest, SplittingARingEdgeCutsItAtThePointAndItsSeam) {
  gcEdge_w* ring = gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 1.0);
  ASSERT_NE(ring, nullptr);
  // A ring edge is closed without a vertex, so code that asks for its start has to cope with null.
  EXPECT_EQ(ring->startVertex(), nullptr);
  gcVertex_w* v = nullptr;
  gcEdge_w* added = nullptr;
  // At its seam a ring edge has its vertex already.
  ASSERT_EQ(ring->splitAtPoint({1, 0, 0}, &v, &added), 1);
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(edgeCount(ring), 1);
  ASSERT_EQ(ring->splitAtPoint({0, 1, 0}, &v, &added), 1);
  ASSERT_NE(added, nullptr);
  ASSERT_NE(v, nullptr);
  // From the seam at (1, 0, 0) to the cut at (0, 1, 0) is a quarter turn, which the ring keeps.
  // The added edge covers the remaining three quarters, from the cut back to the seam.
  EXPECT_NEAR(lengthOf(ring), kPi / 2, 1e-6);
  EXPECT_NEAR(lengthOf(added), 3 * kPi / 2, 1e-6);
  mgPoint_c s, t;
  added->getEndPts(&s, &t);
  expectNear(s, {0, 1, 0});
  expectNear(t, {1, 0, 0});
  // Merged at the new vertex, the circle is one ring edge again.
  ASSERT_EQ(ring->merge(v), 1);
  EXPECT_EQ(edgeCount(ring), 1);
  // Only the cut vertex was named in the merge, yet the seam's vertex is gone too, leaving a ring
  // without vertices as at the start.
  EXPECT_EQ(ring->startVertex(), nullptr);
  EXPECT_NEAR(lengthOf(ring), 2 * kPi, 1e-6);
  EXPECT_EQ(ring->isCircle(), 1);
  ring->destroy();
}

TEST_F(EdgeMakeTest, SplittingABoxEdgeKeepsTheSolidSound) {
  const int box = makeBox(2.0, 2.0, 2.0);
  gcEdge_w* e = gc_wrap<gcEdge_w>(edgesOf(box)[0]);
  mgPoint_c a, b;
  e->getEndPts(&a, &b);
  const mgPoint_c mid = a + (b - a) * 0.5;
  gcEdge_w* added = nullptr;
  ASSERT_EQ(e->splitAtPoint(mid, nullptr, &added), 1);
  ASSERT_NE(added, nullptr);
  // A box has 12 edges, and cutting one in two makes 13.
  EXPECT_EQ(edgesOf(box).size(), 13u);
  EXPECT_EQ(e->check(), 0);
  EXPECT_EQ(added->check(), 0);
  int faces = 0;
  gcFace_w* two[2] = {nullptr, nullptr};
  // The new piece must lie between two faces just like the edge it was cut from; otherwise the
  // solid would be open there.
  added->getTwoAdjacentFaces(two, &faces);
  EXPECT_EQ(faces, 2);
}

TEST_F(EdgeMakeTest, EdgesMeetWhereTheirCurvesCross) {
  gcEdge_w* a = gcEdge_w::make({-1, 0, 0}, {1, 0, 0});
  gcEdge_w* b = gcEdge_w::make({0, -1, 0}, {0, 1, 0});
  gcEdge_w* far = gcEdge_w::make({5, -1, 0}, {5, 1, 0});
  double ea[2][3] = {{-1, 0, 0}, {1, 0, 0}}, eb[2][3] = {{0, -1, 0}, {0, 1, 0}},
         ef[2][3] = {{5, -1, 0}, {5, 1, 0}};
  suDynamicArray<mgPoint_c> pts;
  // This leftover point shows that a hit replaces the list: the count afterwards is 1, not 2.
  pts.add({9, 9, 9});
  gcIntList_c kinds;
  ASSERT_EQ(gcEdge_w::edgeXedge(a, ea, b, eb, pts, 1, &kinds), 1);
  ASSERT_EQ(pts.count(), 1);
  expectNear(pts[0], {0, 0, 0});
  ASSERT_EQ(kinds.count(), 1);
  EXPECT_EQ(kinds.getAt(0), 0);
  // No meeting leaves the caller's points alone.
  EXPECT_EQ(gcEdge_w::edgeXedge(a, ea, far, ef, pts, 1, nullptr), 0);
  EXPECT_EQ(pts.count(), 1);
  a->destroy();
  b->destroy();
  far->destroy();
}

TEST_F(EdgeMakeTest, OrientedCurvesForChains) {
  gcEdge_w* arc = gcEdge_w::makeCirArc({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, mgUnitVector_c(0, 0, 1));
  ASSERT_NE(arc, nullptr);
  // With same = 1 the curve runs as the arc does, with 0 from its end to its start.
  for (int same : {1, 0}) {
    gcCurve_w* c = arc->makeOrientedCurve(same, 0, 0.01);
    ASSERT_NE(c, nullptr);
    mgPoint_c s, e;
    c->getEndPts(&s, &e);
    expectNear(s, same ? mgPoint_c(1, 0, 0) : mgPoint_c(-1, 0, 0), 1e-6);
    expectNear(e, same ? mgPoint_c(-1, 0, 0) : mgPoint_c(1, 0, 0), 1e-6);
    double t = 0.0, d = 1.0;
    mgPoint_c near;
    // Swapping the ends could also be met by the lower half circle. Closeness to (0, 1, 0) rules
    // this out in both directions.
    ASSERT_EQ(c->getNearestPt({0, 1, 0}, &t, &near, &d), 1);
    EXPECT_LT(d, 1e-6);  // the upper half, as the arc runs
    c->destroy();
  }
  arc->destroy();
  gcEdge_w* ring = gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 1.0);
  for (int rebuild : {0, 1}) {
    gcCurve_w* c = ring->makeOrientedCurve(1, rebuild, 0.01);
    ASSERT_NE(c, nullptr);
    mgPoint_c s, e;
    c->getEndPts(&s, &e);
    expectNear(s, e, 1e-6);
    // Equal ends would also fit a curve that collapsed or covered only a part, so three points
    // spread round the circle are tested.
    for (const mgPoint_c& p : {mgPoint_c(0, 1, 0), mgPoint_c(-1, 0, 0), mgPoint_c(0, -1, 0)}) {
      double t = 0.0, d = 1.0;
      mgPoint_c near;
      ASSERT_EQ(c->getNearestPt(p, &t, &near, &d), 1);
      EXPECT_LT(d, 1e-6);  // round the whole circle
    }
    c->destroy();
  }
  // Making the curves must not leave a split behind: there is still one edge, and it has no
  // vertex.
  EXPECT_EQ(edgeCount(ring), 1);  // the body is as it was
  EXPECT_EQ(ring->startVertex(), nullptr);
  ring->destroy();
}

TEST_F(EdgeMakeTest, NearestCutByABodysSurface) {
  // A box 2 x 2 x 2 on the origin: its first face's plane cuts a long line
  // once; a circle round the box is cut twice by a side plane.
  const int box = makeBox(2.0, 2.0, 2.0);
  gcWire_w* body = gc_wrap<gcWire_w>(box);
  gcFace_w* f = body->getFirstFace();
  mgBBox_c fb;
  ASSERT_EQ(f->getBBox(&fb), 1);
  const mgPoint_c c = fb.getCentre();
  const mgVector_c n = f->normal();
  // The line runs 5 units to either side of the face's centre and square to the face, so the cut
  // is known to lie at c.
  gcEdge_w* across = gcEdge_w::make(c - n * 5.0, c + n * 5.0);
  mgPoint_c hit;
  gcEdge_w* added = nullptr;
  ASSERT_EQ(across->getClosestIntPt(body, 1, &hit, &added), 1);
  expectNear(hit, c, 1e-9);
  ASSERT_NE(added, nullptr);
  // The edge is split at the hit, so the two pieces of 5 have to add up to 10.
  EXPECT_NEAR(lengthOf(across) + lengthOf(added), 10.0, 1e-9);
  across->destroy();
  // Parallel to the face: no cut.
  const mgUnitVector_c along = n.anyUnitNormal(0);
  // The edge lies 1 off the face's plane and runs parallel to it for 3 units.
  gcEdge_w* beside = gcEdge_w::make(c + n * 1.0, c + n * 1.0 + along * 3.0);
  EXPECT_EQ(beside->getClosestIntPt(body, 0, &hit, nullptr), 0);
  beside->destroy();
}

namespace {

// The face of the body whose planar normal is the direction.
gcFace_w* faceAlong(int body, const mgVector_c& n) {
  for (int tag : facesOf(body)) {
    gcFace_w* f = gc_wrap<gcFace_w>(tag);
    // Comparing the vectors checks the sense as well as the direction: the opposite face of a box
    // differs by a length of 2. The direction passed in must therefore have unit length. Without a
    // match the result is null, which callers test for.
    if (f->isPlanar() && (f->normal() - n).length() < 1e-9) return f;
  }
  return nullptr;
}

}  // namespace

TEST_F(EdgeMakeTest, EdgeWhereTwoSurfacesMeetBetweenTwoOthers) {
  // A box 2 x 4 x 6: its top and its +x side meet along the edge at
  // x = 1, z = 6, cut by the -y and +y sides.
  const int box = makeBox(2.0, 4.0, 6.0);
  // The order matters: the first two faces supply the surfaces whose meeting is the edge, the last
  // two cut it to length.
  gcFace_w* faces[4] = {faceAlong(box, {0, 0, 1}), faceAlong(box, {1, 0, 0}),
                        faceAlong(box, {0, -1, 0}), faceAlong(box, {0, 1, 0})};
  for (gcFace_w* f : faces) ASSERT_NE(f, nullptr);
  mgBBox_c bb;
  ASSERT_EQ(gc_wrap<gcBody_w>(box)->getBBox(&bb), 1);
  mgPoint_c a, b;
  // With a null wire pointer only the end points are worked out, and no body is made that would
  // need destroying.
  EXPECT_EQ(gc_makeEdgeFromSurfaces(faces, &a, &b, nullptr), 1);
  gcBody_w* wire = nullptr;
  ASSERT_EQ(gc_makeEdgeFromSurfaces(faces, &a, &b, &wire), 1);
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR(a.x(), bb.getMax().x(), 1e-9);
  EXPECT_NEAR(a.z(), bb.getMax().z(), 1e-9);
  // The absolute value leaves open which of the two sides the edge starts from.
  EXPECT_NEAR(std::fabs(a.y() - b.y()), 4.0, 1e-9);
  EXPECT_NEAR(lengthOf(wire->getFirstEdge()), 4.0, 1e-9);
  EXPECT_EQ(wire->getFirstEdge()->isLinear(), 1);
  wire->destroy(0);
  // Parallel planes do not meet.
  gcFace_w* apart[4] = {faceAlong(box, {0, 0, 1}), faceAlong(box, {0, 0, -1}), faces[2], faces[3]};
  gcBody_w* none = nullptr;
  EXPECT_EQ(gc_makeEdgeFromSurfaces(apart, &a, &b, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST_F(EdgeMakeTest, ClosedMeetingCutAtOnePointIsAFullLoop) {
  const int cyl = makeCylinder(3.0, 3.0);
  const int box = makeBox(2.0, 2.0, 2.0);
  mgBBox_c bb;
  ASSERT_EQ(gc_wrap<gcBody_w>(box)->getBBox(&bb), 1);
  const double x = bb.getMax().x();  // the plane of its +x side, which cuts the circle twice
  // The cutting plane must pass through the cylinder of radius 3, or it would not reach the circle
  // at all.
  ASSERT_LT(std::fabs(x), 3.0);
  gcFace_w* side = nullptr;
  for (int tag : facesOf(cyl))
    if (gc_wrap<gcFace_w>(tag)->isCylindrical()) side = gc_wrap<gcFace_w>(tag);
  gcFace_w* cut = faceAlong(box, {1, 0, 0});
  // The cylinder's side and top meet in the circle of radius 3 at z = 3. The same face is given as
  // both cutters, so both ends fall on one point, and this is taken as the whole circle, 6 * pi
  // long, not as an empty edge.
  gcFace_w* faces[4] = {side, faceAlong(cyl, {0, 0, 1}), cut, cut};
  for (gcFace_w* f : faces) ASSERT_NE(f, nullptr);
  mgPoint_c a, b;
  gcBody_w* wire = nullptr;
  ASSERT_EQ(gc_makeEdgeFromSurfaces(faces, &a, &b, &wire), 1);
  expectNear(a, b);
  EXPECT_NEAR(a.x(), x, 1e-9);
  EXPECT_NEAR(a.distance({0, 0, 3}), 3.0, 1e-9);
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR(lengthOf(wire->getFirstEdge()), 6.0 * kPi, 1e-6);
  wire->destroy(0);
}

TEST_F(EdgeMakeTest, ResplitMovesTheSplitPoint) {
  gcEdge_w* e = gcEdge_w::make({0, 0, 0}, {4, 0, 0});
  // Both outputs may be null when the caller needs neither the vertex nor the new edge.
  ASSERT_EQ(e->splitAtPoint({1, 0, 0}, nullptr, nullptr), 1);
  ASSERT_EQ(edgeCount(e), 2);
  // Merged whole again, then split at the new point.
  ASSERT_EQ(e->resplitAtPoint({3, 0, 0}), 1);
  EXPECT_EQ(edgeCount(e), 2);
  EXPECT_NEAR(lengthOf(e), 3.0, 1e-9);
  mgPoint_c s, t;
  e->getEndPts(&s, &t);
  expectNear(s, {0, 0, 0});
  expectNear(t, {3, 0, 0});
  e->destroy();
}
