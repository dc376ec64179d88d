// Wire queries on real wires: a square and an open U of straight pieces
// (made by splitting one polyline edge at its corners), a circle cut into
// arcs, and single edges.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcWire_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "platform/mgXformMakers.h"
#include "platform/suDynamicArray.h"
#include "session/engine_test_support.h"
#include "topology_test_support.h"

using namespace wrtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class WireQueryTest : public enginetest::EngineTest {};

// An order-2 B-curve through the corners, as one edge, split at every
// inner corner: a wire of straight pieces.
gcWire_w* polyline(const std::vector<mgPoint_c>& corners) {
  // The knots come to n + 2, as order 2 needs: the first and last are doubled and the rest are
  // whole numbers. The five corners of the square give 0, 0, 1, 2, 3, 4, 4, so corner i lies at
  // parameter i.
  const int dim = 3, order = 2, n = static_cast<int>(corners.size()), nprops = 0;
  std::vector<double> coords, knots{0.0};
  for (int i = 0; i < n; ++i) {
    coords.insert(coords.end(), {corners[i].x(), corners[i].y(), corners[i].z()});
    knots.push_back(i);
  }
  knots.push_back(n - 1);
  int curve = 0, ifail = -1;
  CRBSPC(&dim, &order, &n, coords.data(), knots.data(), &nprops, nullptr, &curve, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  gcEdge_w* e = gc_wrap<gcCurve_w>(curve)->makeEdge();
  EXPECT_NE(e, nullptr);
  gcBody_w* body = e->getBody();
  // Each split leaves the rest of the polyline on the new edge.
  for (int i = 1; i + 1 < n; ++i) {
    // The next corner lies on the part split off, so the loop has to go on with that edge. A
    // failed split leaves rest null and e as it was.
    gcEdge_w* rest = nullptr;
    EXPECT_EQ(e->splitAtPoint(corners[i], nullptr, &rest), 1);
    if (rest) e = rest;
  }
  // The wire belongs to the caller, who destroys it. The cast holds because the body was made from
  // a curve's edge.
  return static_cast<gcWire_w*>(body);
}

// The first corner is repeated at the end to close the wire. Five corners have three inner ones,
// and three splits give four edges.
gcWire_w* square() { return polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}); }
gcWire_w* openU() { return polyline({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}); }

// Three cuts are enough for four quarter arcs, as the circle's own start at (1, 0, 0) is the
// fourth joint. The points follow the circle's direction, so each one lies on the rest left by the
// cut before.
gcWire_w* arcs() {
  gcEdge_w* ring = gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 1.0);
  gcBody_w* body = ring->getBody();
  gcEdge_w* e = ring;
  for (const mgPoint_c& p : {mgPoint_c(0, 1, 0), mgPoint_c(-1, 0, 0), mgPoint_c(0, -1, 0)}) {
    gcEdge_w* rest = nullptr;
    EXPECT_EQ(e->splitAtPoint(p, nullptr, &rest), 1);
    if (rest) e = rest;
  }
  return static_cast<gcWire_w*>(body);
}

// A closed slot of lines and arcs: the line y = -1 from x = 0 to 2, the
// half circle about (2, 0), the line y = 1 back and the half circle about
// the origin.
gcWire_w* slot() {
  // Each edge ends where the next begins and the last returns to (0, -1, 0). Both arcs turn
  // counterclockwise about +z, which makes them bulge outwards. The length is 2 + pi + 2 + pi.
  gcEdge_w* edges[4] = {
      gcEdge_w::make({0, -1, 0}, {2, -1, 0}),
      gcEdge_w::makeCirArc({2, 0, 0}, {2, -1, 0}, {2, 1, 0}, mgUnitVector_c(0, 0, 1)),
      gcEdge_w::make({2, 1, 0}, {0, 1, 0}),
      gcEdge_w::makeCirArc({0, 0, 0}, {0, 1, 0}, {0, -1, 0}, mgUnitVector_c(0, 0, 1))};
  int failIndex = 0, cause = 0;
  gcBody_w* wire = gcBody_w::makeEwire(4, edges, nullptr, 1, &failIndex, &cause, 0);
  EXPECT_NE(wire, nullptr);
  // On success the index of the failing edge comes back as -2, not as 0, which would be the index
  // of the first edge.
  EXPECT_EQ(failIndex, -2);
  return static_cast<gcWire_w*>(wire);
}

gcWire_w* segment(const mgPoint_c& a, const mgPoint_c& b) {
  return static_cast<gcWire_w*>(gcEdge_w::make(a, b)->getBody());
}

// A sheet of one face: the unit square of the plane z = 0.
int unitSheet() {
  int plane = 0, ifail = -1;
  const double root[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
  CRPLSU(root, normal, &plane, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The two ranges bound the endless plane to a square. Each goes into a kernel list of its own,
  // and the options and values passed to CRBYGE are matched by position, u first and v second.
  const double u[2] = {0, 1}, v[2] = {0, 1};
  int lu = 0, lv = 0, type = 10002, start = 1, two = 2;
  CRLIST(&type, &lu, &ifail);
  PTRLLI(&lu, &start, &two, u, &ifail);
  CRLIST(&type, &lv, &ifail);
  PTRLLI(&lv, &start, &two, v, &ifail);
  const int opts[2] = {BYGE_range, BYGE_second_range}, values[2] = {lu, lv}, n = 2;
  int sheet = 0;
  CRBYGE(&plane, &n, opts, values, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return sheet;
}

// Only the array is freed; the edges stay in the wire.
int edgeCount(gcWire_w* w) {
  int n = 0;
  gcEdge_w** edges = nullptr;
  w->getEdges(&n, &edges);
  gc_MemoryFree(edges);
  return n;
}

void expectNear(const mgPoint_c& a, const mgPoint_c& b, double tol = 1e-9) {
  EXPECT_NEAR(a.distance(b), 0.0, tol) << "(" << a.x() << "," << a.y() << "," << a.z()
                                       << ") vs (" << b.x() << "," << b.y() << "," << b.z()
                                       << ")";
}

}  // namespace

TEST_F(WireQueryTest, ClosureAndLengthOfEachWire) {
  struct Case {
    gcWire_w* wire;
    int edges, closed;
    double length;
  };
  gcWire_w* ring = static_cast<gcWire_w*>(
      gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 2.0)->getBody());
  // The lengths follow from the shapes: the U has 2 + 1 + 2 = 5, the ring of radius 2 has 4 pi,
  // and the segment to (3, 4, 0) is the 3-4-5 triangle's long side.
  const Case cases[] = {{square(), 4, 1, 4.0},
                        {openU(), 3, 0, 5.0},
                        {arcs(), 4, 1, 2 * kPi},
                        {ring, 1, 1, 4 * kPi},
                        {segment({0, 0, 0}, {3, 4, 0}), 1, 0, 5.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(edgeCount(c.wire), c.edges);
    EXPECT_EQ(c.wire->isClosed(), c.closed);
    double total = 0.0;
    EXPECT_EQ(c.wire->getLengthOfAllEdges(&total), 1);
    EXPECT_NEAR(total, c.length, 1e-6);
    EXPECT_EQ(c.wire->isSelfIntersecting(), 0);
    c.wire->destroy(0);
  }
}

TEST_F(WireQueryTest, FreeEndsOfOpenWires) {
  gcWire_w* one = segment({0, 0, 0}, {1, 0, 0});
  gcEdge_w *a = nullptr, *b = nullptr;
  int ea = -1, eb = -1;
  // The return value is the number of different edges that carry the free ends. A single edge
  // carries both, its start marked 0 and its end marked 1.
  EXPECT_EQ(one->getTwoEnds(&a, &ea, &b, &eb), 1);
  EXPECT_EQ(a, one->getFirstEdge());
  EXPECT_EQ(b, a);
  EXPECT_EQ(ea, 0);
  EXPECT_EQ(eb, 1);
  one->destroy(0);

  gcWire_w* u = openU();
  // The U's free ends lie on its first and last pieces, hence two different edges.
  EXPECT_EQ(u->getTwoEnds(&a, &ea, &b, &eb), 2);
  EXPECT_NE(a, b);
  mgPoint_c s, e;
  mgVector_c ds, de;
  ASSERT_EQ(u->getEndData(&s, &e, &ds, &de), 2);
  // The two free ends, whichever comes first.
  const bool inOrder = s.isSame({0, 0, 0}, 1e-9);
  expectNear(s, inOrder ? mgPoint_c(0, 0, 0) : mgPoint_c(0, 1, 0));
  expectNear(e, inOrder ? mgPoint_c(0, 1, 0) : mgPoint_c(0, 0, 0));
  u->destroy(0);

  gcWire_w* sq = square();
  // A closed wire has no free ends: the call returns 0 and must leave the caller's point alone.
  // The odd start value makes any write visible, and the null arguments show that outputs may be
  // omitted.
  mgPoint_c untouched(7, 7, 7);
  EXPECT_EQ(sq->getEndData(&untouched, nullptr, nullptr, nullptr), 0);
  expectNear(untouched, {7, 7, 7});
  sq->destroy(0);
}

TEST_F(WireQueryTest, PointsAtFractionsOfTheLength) {
  gcWire_w* one = segment({0, 0, 0}, {4, 0, 0});
  struct Case {
    double fraction;
    mgPoint_c at;
  };
  // The first argument is a fraction of the whole length, not a distance: 0.25 of a segment of
  // length 4 lands at x = 1.
  for (const Case& c : {Case{0.5, {2, 0, 0}}, Case{0.25, {1, 0, 0}}, Case{1.0, {4, 0, 0}}}) {
    mgPoint_c p;
    ASSERT_EQ(one->getPointAtLength(c.fraction, &p, nullptr, nullptr), 1);
    expectNear(p, c.at, 1e-6);
  }
  one->destroy(0);

  gcWire_w* u = openU();  // 2 along x, 1 up, 2 back
  mgPoint_c p;
  // Half of 5 is 2.5, which uses up the 2 along x and goes 0.5 up the second side. Likewise 0.2 is
  // a distance of 1, the middle of the first side.
  ASSERT_EQ(u->getPointAtLength(0.5, &p, nullptr, nullptr), 1);
  // B-curve pieces are measured along polylines, so within their accuracy.
  expectNear(p, {2, 0.5, 0}, 1e-4);
  ASSERT_EQ(u->getPointAtLength(1.0, &p, nullptr, nullptr), 1);
  expectNear(p, {0, 1, 0}, 1e-4);
  ASSERT_EQ(u->getPointAtLength(0.2, &p, nullptr, nullptr), 1);
  expectNear(p, {1, 0, 0}, 1e-4);
  // A fraction above 1 is refused, not clamped to the end of the wire.
  EXPECT_EQ(u->getPointAtLength(1.1, &p, nullptr, nullptr), 0);
  u->destroy(0);
}

TEST_F(WireQueryTest, TangencyAtTheJoints) {
  gcWire_w* sq = square();
  EXPECT_EQ(sq->isTangent(nullptr), 0);
  // The pieces share one kinked curve, whose tangent at an inner corner the
  // kernel reads from the piece after it; the closing corner, at the
  // curve's own ends, is seen for what it is.
  suDynamicArray<mgPoint_c> corners;
  // The meaning of the result turns round when a list is passed. Without one, 1 says the wire is
  // tangent throughout; with one, 1 says that corners were found and added. The smooth ring below
  // gives 1 and then 0 for the same reason.
  EXPECT_EQ(sq->isTangent(&corners), 1);
  // Only a lower bound is checked, since inner corners may or may not be seen. The closing corner
  // is expected last.
  ASSERT_GE(corners.count(), 1);
  expectNear(corners[corners.count() - 1], {0, 0, 0});
  sq->destroy(0);

  gcWire_w* round = arcs();
  EXPECT_EQ(round->isTangent(nullptr), 1);
  suDynamicArray<mgPoint_c> none;
  EXPECT_EQ(round->isTangent(&none), 0);
  EXPECT_EQ(none.count(), 0);
  round->destroy(0);
}

TEST_F(WireQueryTest, JointsVerticesAndIds) {
  gcWire_w* u = openU();
  gcEdge_w* a = u->getEdgeByIndex(0);
  ASSERT_NE(a, nullptr);
  // Three edges have the indices 0 to 2. The first index past the end and a negative one both give
  // null.
  EXPECT_EQ(u->getEdgeByIndex(3), nullptr);
  EXPECT_EQ(u->getEdgeByIndex(-1), nullptr);
  // (2, 1, 0) is a corner of the U, whereas (1, 1, 0) lies on its last side between two vertices.
  // Being on the wire is not enough.
  EXPECT_EQ(u->isPointOnVertex({2, 1, 0}, 1e-6), 1);
  EXPECT_EQ(u->isPointOnVertex({1, 1, 0}, 1e-6), 0);
  // Two edges with one id: the later one answers.
  u->getEdgeByIndex(0)->assignId(5);
  u->getEdgeByIndex(2)->assignId(5);
  int index = -1;
  // Both the edge and its index must come from the same match, here the last of the two that share
  // the id.
  EXPECT_EQ(u->getEdgeById(5, &index), u->getEdgeByIndex(2));
  EXPECT_EQ(index, 2);
  // Reset so that the failed search can be seen to leave the index as it was.
  index = -1;
  EXPECT_EQ(u->getEdgeById(6, &index), nullptr);
  EXPECT_EQ(index, -1);
  // Consecutive edges meet at a joint that is an end of each.
  for (int i = 0; i + 1 < 3; ++i) {
    gcEdge_w* e = u->getEdgeByIndex(i);
    gcEdge_w* f = u->getEdgeByIndex(i + 1);
    mgPoint_c joint, es, ee, fs, fe;
    int aStart = -1, bStart = -1;
    // The two flags tell for each edge whether the joint is its start or its end, because
    // neighbours need not run in the same direction. A pair without a common joint is passed over.
    if (!gcWire_w::findEdgeJoint(e, f, &joint, &aStart, &bStart)) continue;
    e->getEndPts(&es, &ee);
    f->getEndPts(&fs, &fe);
    expectNear(joint, aStart ? es : ee);
    expectNear(joint, bStart ? fs : fe);
  }
  u->destroy(0);

  gcWire_w* one = segment({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(one->isPointOnVertex({0, 0, 0}, 1e-6), 1);
  EXPECT_EQ(one->isPointOnVertex({1, 0, 0}, 1e-6), 0);  // only the start counts
  one->destroy(0);
}

TEST_F(WireQueryTest, PlacedForAnExtrusionAndMoved) {
  gcWire_w* w = segment({0, 0, 0}, {1, 0, 0});
  // Adding points grows the box, which ends up from z = -2 to z = 3. Only this range along the
  // direction matters for the values checked below.
  mgBBox_c box;
  box += mgPoint_c(-1, -1, -2);
  box += mgPoint_c(2, 1, 3);
  mgVector_c extent;
  ASSERT_EQ(w->adjustWireForExtrude(box, mgUnitVector_c(0, 0, 1), 0, &extent), 1);
  mgPoint_c s, e;
  w->getFirstEdge()->getEndPts(&s, &e);
  // The wire is moved to just below the box, 1e-5 beyond its lowest z. The extent is 5 + 2e-5, so
  // the extrusion also ends 1e-5 above the top and passes right through the box.
  EXPECT_NEAR(s.z(), -2 - 1e-5, 1e-9);
  EXPECT_NEAR(extent.z(), 5 + 2e-5, 1e-9);
  w->destroy(0);

  gcWire_w* v = segment({0, 0, 0}, {1, 0, 0});
  int transf = 0;
  const mgXform_c shift = mg_TranslateXform(mgVector_c(0, 0, 2));
  ASSERT_EQ(gc_makeTransf(&shift, &transf), 1);
  mgPoint_c moved;
  // The point argument is carried along by the same transform: (1, 1, 1) shifted by 2 in z becomes
  // (1, 1, 3).
  gcWire_w* copy = v->getWireFromXform(transf, {1, 1, 1}, &moved);
  ASSERT_NE(copy, nullptr);
  expectNear(moved, {1, 1, 3});
  copy->getFirstEdge()->getEndPts(&s, &e);
  expectNear(s, {0, 0, 2});
  // The move applies to the copy alone, so the original still starts at the origin. Both wires
  // then have to be destroyed.
  v->getFirstEdge()->getEndPts(&s, &e);
  expectNear(s, {0, 0, 0});
  copy->destroy(0);
  v->destroy(0);
}

TEST_F(WireQueryTest, JoinedIntoOneBcurveThroughEveryJoint) {
  struct Case {
    gcWire_w* wire;
    std::vector<mgPoint_c> joints;
    double length;
  };
  // The slot also lists (3, 0, 0) and (-1, 0, 0), the middles of its two half circles. They catch
  // a join that hits every joint but replaces an arc by its chord or bends it inwards.
  const Case cases[] = {
      {openU(), {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 5.0},
      {arcs(), {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, 2 * kPi},
      {slot(), {{0, -1, 0}, {2, -1, 0}, {2, 1, 0}, {0, 1, 0}, {3, 0, 0}, {-1, 0, 0}},
       4 + 2 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    int knotCount = -1;
    double* knots = nullptr;
    gcCurve_w* joined = c.wire->makeBsplineCurve(1e-6, 0, 0, 0, 0, 0, 0, nullptr, &knotCount,
                                                 &knots);
    ASSERT_NE(joined, nullptr);
    // The knot array is handed over to the caller and is released with delete[], unlike the edge
    // arrays, which need gc_MemoryFree.
    delete[] knots;
    // The joined curve runs from 0 to 1 whatever the wire's length or number of pieces. The start
    // values of -1 show that both ends were written.
    double range[2] = {-1, -1};
    joined->getEndParams(range, nullptr);
    EXPECT_NEAR(range[0], 0.0, 1e-12);
    EXPECT_NEAR(range[1], 1.0, 1e-12);
    for (const mgPoint_c& p : c.joints) {
      // The distance starts at 1 so that a value never written fails the comparison.
      double t = 0.0, d = 1.0;
      mgPoint_c near;
      ASSERT_EQ(joined->getNearestPt(p, &t, &near, &d), 1);
      EXPECT_LT(d, 1e-6);
    }
    EXPECT_NEAR(joined->getLength(nullptr), c.length, 1e-3);
    joined->destroy();
    c.wire->destroy(0);
  }
}

TEST_F(WireQueryTest, ClosedJoinStartsAtTheStartPoint) {
  struct Case {
    gcWire_w* wire;
    mgPoint_c start;
    int edgesAfter;
    std::vector<mgPoint_c> joints;
    double length;
  };
  gcWire_w* ring = static_cast<gcWire_w*>(
      gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 1.0)->getBody());
  const std::vector<mgPoint_c> quarters = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  const std::vector<mgPoint_c> slotJoints = {{0, -1, 0}, {2, -1, 0}, {2, 1, 0}, {0, 1, 0}};
  // The edge count tells whether a split took place: the slot has 4 edges and keeps them when
  // started at its joint (2, 1, 0), but has 5 when started at (1, 1, 0), halfway along the upper
  // line.
  const Case cases[] = {
      // At a joint nothing is split; within an edge it is split there.
      {arcs(), {0, -1, 0}, 4, quarters, 2 * kPi},
      {arcs(), {std::sqrt(0.5), std::sqrt(0.5), 0}, 5, quarters, 2 * kPi},
      {ring, {0, 1, 0}, 2, {}, 2 * kPi},  // the circle is cut at the point
      {slot(), {2, 1, 0}, 4, slotJoints, 4 + 2 * kPi},
      {slot(), {1, 1, 0}, 5, slotJoints, 4 + 2 * kPi},  // within the upper line
      {slot(), {3, 0, 0}, 5, slotJoints, 4 + 2 * kPi},  // within the right arc
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start.x()) + "," + std::to_string(c.start.y()));
    gcCurve_w* joined = c.wire->makeClosedBsplineCurve(c.start, 1e-6, 0, 0, 0, 0, 0);
    EXPECT_NE(joined, nullptr);
    // A null result is recorded as a failure, and the loop moves on so that the other cases still
    // run.
    if (!joined) continue;
    mgPoint_c s, e;
    joined->getEndPts(&s, &e);
    // Both ends must be at the requested point: the curve is closed and its seam has moved there.
    expectNear(s, c.start, 1e-6);
    expectNear(e, c.start, 1e-6);
    // The split is made in the wire itself, not in a copy, so the caller's wire keeps the added
    // vertex.
    EXPECT_EQ(edgeCount(c.wire), c.edgesAfter);
    for (const mgPoint_c& p : c.joints) {
      double t = 0.0, d = 1.0;
      ASSERT_EQ(joined->getNearestPt(p, &t, nullptr, &d), 1);
      EXPECT_LT(d, 1e-6);
    }
    EXPECT_NEAR(joined->getLength(nullptr), c.length, 1e-3);
    joined->destroy();
    c.wire->destroy(0);
  }
  gcWire_w* u = openU();
  // An open wire has no seam to move and is refused, even though the given point is one of its
  // ends.
  EXPECT_EQ(u->makeClosedBsplineCurve({0, 0, 0}, 1e-6, 0, 0, 0, 0, 0), nullptr);
  u->destroy(0);
}

TEST_F(WireQueryTest, SelfIntersectionOfWiresAndSheets) {
  gcWire_w* w = segment({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(w->isSelfIntersectingWS(), 0);
  w->destroy(0);
  // A sheet on a plane has a surface, so the check alone answers.
  EXPECT_EQ(gc_wrap<gcWire_w>(unitSheet())->isSelfIntersectingWS(), 0);
}

TEST_F(WireQueryTest, SheetOfOneFaceBecomesTheWireOfItsBoundary) {
  const int sheet = unitSheet();
  gcWire_w* w = gc_wrap<gcWire_w>(sheet);
  // The tags are taken before the conversion so that they can be compared afterwards.
  const std::vector<int> before = edgesOf(sheet);
  ASSERT_EQ(before.size(), 4u);
  // The conversion works in place: the body keeps its tag, so both w and sheet remain valid and
  // now name the wire.
  ASSERT_EQ(w->changeToWireFromSheet(), 1);
  int kind = 0, ifail = -1;
  ENBYTY(&sheet, &kind, &ifail);
  EXPECT_EQ(kind, 5604);
  EXPECT_EQ(edgesOf(sheet), before);  // the same edges, tags kept
  EXPECT_EQ(w->isClosed(), 1);
  double total = 0.0;
  // With the face gone, the four unit sides of the square are left as a closed wire of length 4.
  EXPECT_EQ(w->getLengthOfAllEdges(&total), 1);
  EXPECT_NEAR(total, 4.0, 1e-9);
  EXPECT_EQ(w->changeToWireFromSheet(), 1);  // a wire already
  // A solid box has more than one face, so it has no single boundary to turn into a wire and the
  // call returns 0.
  EXPECT_EQ(gc_wrap<gcWire_w>(makeBox())->changeToWireFromSheet(), 0);
}
