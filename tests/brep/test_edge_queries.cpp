// Edge members on a box and a cylinder: curves, ends and senses, fins,
// faces, neighbours at vertices, tolerances and boxes.
#include <algorithm>
#include "kernel/api/nox_test_hooks.h"
#include <cmath>
#include <set>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcSession.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

// Checks what an edge wrapper answers about its curve, ends, fins, faces, body and tolerance, on
// bodies built by makeBox and makeCylinder. Tests take edges from edges() and fins from finsOf,
// then compare a query with a second route to the same fact, such as end points against vertex
// points or one fin against its partner. Later tests alter the body by destroying, tolerating or
// injecting faults, and ask again. The kernel's call counts and last check options are shared
// state, so they are reset or read right beside the call they measure.
class EdgeQueriesTest : public WrapperTest {};

std::vector<gcEdge_w*> edges(int body) { return wrapped<gcEdge_w>(edgesOf(body)); }

std::vector<gcCoEdge_w*> finsOf(const gcEdge_w* e) {
  int n = 0;
  gcCoEdge_w** fins = nullptr;
  EXPECT_EQ(e->getCoEdges(&n, &fins), 1);
  // Copy the pointers before freeing: getCoEdges leaves its array to the caller. With n = 0 the
  // range is empty.
  std::vector<gcCoEdge_w*> out(fins, fins + n);
  gc_MemoryFree(fins);
  return out;
}

}  // namespace

TEST_F(EdgeQueriesTest, BoxEdge_IsLineBetweenItsVerticesRunningWithItsCurve) {
  const int box = makeBox(1.0, 2.0, 3.0);
  // A multiset, because four parallel edges share each length; a plain set would shrink the twelve
  // entries to three.
  std::multiset<long> lengths;
  for (gcEdge_w* e : edges(box)) {
    gcCurve_w* curve = nullptr;
    int type = 0, sense = -1, closed = -1;
    mgPoint_c p1, p2;
    double t1 = 0.0, t2 = 0.0;
    ASSERT_EQ(e->getCurveData(&curve, &type, &p1, &p2, &t1, &t2, &sense, &closed), 1);
    EXPECT_EQ(type, 3001);
    EXPECT_EQ(sense, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(curve, e->getCurve());
    EXPECT_EQ(curve, e->getEdgeCurve());
    EXPECT_EQ(curve->identity(), gcCurve_w::lineType());
    EXPECT_NEAR(t2 - t1, p1.distance(p2), 1e-9);  // a line's parameter is its length
    ASSERT_NE(e->startVertex(), nullptr);
    ASSERT_NE(e->endVertex(), nullptr);
    EXPECT_NE(e->startVertex(), e->endVertex());
    // With sense 1 the curve's order is the edge's: P1 at the start vertex.
    EXPECT_NEAR(p1.distance(e->startVertex()->point()), 0.0, 1e-9);
    EXPECT_NEAR(p2.distance(e->endVertex()->point()), 0.0, 1e-9);
    mgPoint_c s, f;
    EXPECT_EQ(e->getEndPts(&s, &f), 2);
    EXPECT_EQ(s, e->startVertex()->point());
    EXPECT_EQ(f, e->endVertex()->point());
    // Rounding to whole numbers keeps floating-point noise from splitting equal lengths into
    // different entries.
    lengths.insert(std::lround(s.distance(f)));
    mgBBox_c b;
    ASSERT_EQ(e->getBBox(&b), 1);
    // A straight segment is the diagonal of its own bounding box whatever its direction, so an
    // edge of length 3 gives 3.
    EXPECT_NEAR(b.diagonalLength(), s.distance(f), 1e-7);
    double tol = -1.0;
    // An exact edge returns 0 and still overwrites the -1 with 0.0.
    EXPECT_EQ(e->getTol(&tol), 0);
    EXPECT_EQ(tol, 0.0);
  }
  EXPECT_EQ(lengths, (std::multiset<long>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST_F(EdgeQueriesTest, BoxEdge_HasTwoFinsInOppositeSensesOnItsTwoFaces) {
  const int box = makeBox();
  int firstFins = 0;
  for (gcEdge_w* e : edges(box)) {
    const std::vector<gcCoEdge_w*> fins = finsOf(e);
    ASSERT_EQ(fins.size(), 2u);
    // One fin runs along the edge and the other against it, which is why dirInFace differs between
    // the two faces below.
    EXPECT_NE(fins[0]->sameDirectionAsEdge(), fins[1]->sameDirectionAsEdge());
    EXPECT_EQ(fins[0]->partner(), fins[1]);
    EXPECT_EQ(fins[1]->partner(), fins[0]);
    EXPECT_EQ(fins[0]->edge(), e);
    // coEdge() gives the fin that runs with the edge, whichever order getCoEdges lists them in.
    EXPECT_EQ(e->coEdge()->sameDirectionAsEdge(), 1);

    gcFace_w* faces[2] = {nullptr, nullptr};
    int count = 0;
    e->getTwoAdjacentFaces(faces, &count);
    ASSERT_EQ(count, 2);
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_EQ(e->getOtherFace(faces[0]), faces[1]);
    EXPECT_EQ(e->getOtherFace(faces[1]), faces[0]);
    EXPECT_NE(e->dirInFace(faces[0]), e->dirInFace(faces[1]));
    for (gcFace_w* f : faces) {
      gcCoEdge_w* on = e->getCoEdgeOnFace(f);
      ASSERT_NE(on, nullptr);
      EXPECT_EQ(on->loop()->face(), f);
      EXPECT_EQ(e->dirInFace(f), on->sameDirectionAsEdge());
    }
    gcEntityArray_c guard;
    EXPECT_EQ(e->getFaces(&guard), 2);
    // Summed over both fins of every edge: 12 edges offer 24 fins, and a total of 12 means half
    // are accepted, as when each edge is taken once.
    for (gcCoEdge_w* f : fins) firstFins += ek_edgeOnlyOnce(f, nullptr, nullptr, 0);
  }
  EXPECT_EQ(firstFins, 12);
}

TEST_F(EdgeQueriesTest, FaceTheEdgeDoesNotBound_GivesNoOtherFaceAndSenseOne) {
  const int box = makeBox();
  const std::vector<gcEdge_w*> es = edges(box);
  gcFace_w* faces[2] = {nullptr, nullptr};
  es[0]->getTwoAdjacentFaces(faces, nullptr);
  // An edge that bounds neither of es[0]'s faces.
  for (gcEdge_w* e : es) {
    // The two faces have 4 + 4 - 1 = 7 edges between them, so 5 of the 12 pass this filter; the
    // first one found ends the test.
    if (e->getCoEdgeOnFace(faces[0]) != nullptr || e->getCoEdgeOnFace(faces[1]) != nullptr)
      continue;
    EXPECT_EQ(e->getOtherFace(faces[0]), nullptr);
    // 1 is also the answer for a face the edge does not bound, so this value alone does not prove
    // that the edge lies on the face.
    EXPECT_EQ(e->dirInFace(faces[0]), 1);
    gcFace_w* common = nullptr;
    EXPECT_EQ(gcEdge_w::getOneCommonFace(es[0], e, &common), 0);
    EXPECT_EQ(common, nullptr);
    return;
  }
  FAIL() << "a box has edges opposite each other";
}

TEST_F(EdgeQueriesTest, EdgesOfOneFace_ShareThatFace) {
  const int box = makeBox();
  const std::vector<gcEdge_w*> es = edges(box);
  gcFace_w* faces[2] = {nullptr, nullptr};
  es[0]->getTwoAdjacentFaces(faces, nullptr);
  gcCoEdge_w* fin = es[0]->getCoEdgeOnFace(faces[1]);
  gcFace_w* common = nullptr;
  // The next fin in the loop belongs to an adjacent edge of the same face. Two adjacent box edges
  // share just one face, so the expected answer is unambiguous.
  ASSERT_EQ(gcEdge_w::getOneCommonFace(es[0], fin->next()->edge(), &common), 1);
  EXPECT_EQ(common, faces[1]);
}

TEST_F(EdgeQueriesTest, CylinderCircles_AreRingEdgesWithoutVertices) {
  const int cyl = makeCylinder(1.5, 2.0);
  const std::vector<gcEdge_w*> es = edges(cyl);
  ASSERT_EQ(es.size(), 2u);
  EXPECT_TRUE(verticesOf(cyl).empty());
  for (gcEdge_w* e : es) {
    EXPECT_EQ(e->startVertex(), nullptr);
    EXPECT_EQ(e->endVertex(), nullptr);
    EXPECT_EQ(e->curveType(), 3002);
    int closed = 0;
    double t1 = 0.0, t2 = 0.0;
    ASSERT_EQ(e->getEndParams(&t1, &t2, &closed), 1);
    EXPECT_EQ(closed, 1);
    // The circle's parameter is an angle, so a whole ring spans 2 pi whatever its radius.
    EXPECT_NEAR(t2 - t1, 6.283185307179586, 1e-9);
    mgPoint_c s, f;
    // The return counts vertices, not points written: a ring has none, yet both points are set to
    // one place on the circle, as the distance to the centre confirms below.
    EXPECT_EQ(e->getEndPts(&s, &f), 0);
    EXPECT_EQ(s, f);
    double r = 0.0;
    mgPoint_c centre;
    mgUnitVector_c axis;
    ASSERT_EQ(e->getCircleData(&r, &centre, &axis), 1);
    EXPECT_NEAR(r, 1.5, 1e-12);
    EXPECT_NEAR(std::abs(axis.z()), 1.0, 1e-12);
    EXPECT_NEAR(centre.distance(s), 1.5, 1e-9);
    EXPECT_EQ(finsOf(e).size(), 2u);
    EXPECT_EQ(e->getFreeVertex(), nullptr);
  }
}

TEST_F(EdgeQueriesTest, BoxCorner_NextEdgeAtVertexAndItsFarEnd) {
  const int box = makeBox();
  gcEdge_w* e = edges(box)[0];
  gcVertex_w* v = e->startVertex();
  gcVertex_w* far = nullptr;
  gcEdge_w* other = e->getNextToVertex(v, &far);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, e);
  EXPECT_TRUE(other->startVertex() == v || other->endVertex() == v);
  EXPECT_TRUE(far == other->startVertex() || far == other->endVertex());
  EXPECT_NE(far, v);
  // Three edges meet at every corner: no end is free.
  EXPECT_EQ(e->getFreeVertex(), nullptr);
}

TEST_F(EdgeQueriesTest, WalkingTheBody_VisitsEveryEdgeOnceAndEndsInNull) {
  const int box = makeBox();
  gcEdge_w* e = gc_wrap<gcBody_w>(box)->getFirstEdge();
  std::set<gcEdge_w*> seen;
  // insert().second is false for an edge already seen, so a repeat fails here, while a skipped
  // edge shows up in the final count.
  for (; e != nullptr; e = e->getNextInBody()) EXPECT_TRUE(seen.insert(e).second);
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(edges(box)[0]->getBody(), gc_wrap<gcBody_w>(box));
}

TEST_F(EdgeQueriesTest, EdgeCurve_IsTheBodysAndGoesWithIt) {
  const int box = makeBox();
  gcEdge_w* e = edges(box)[0];
  gcCurve_w* curve = e->getCurve();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(e->getCurve(), curve);  // one entity, not a new one per query
  // Destroying one edge takes the whole body with it, so neither e nor the curve may be queried
  // afterwards; the curve pointer is only passed to alive().
  e->destroy();
  EXPECT_FALSE(alive(box));
  EXPECT_FALSE(alive(curve));
}

TEST_F(EdgeQueriesTest, NullOrDeadEdge_AnswersNothingWithoutCrashing) {
  gcEdge_w* none = nullWrapper<gcEdge_w>();
  const int box = makeBox();
  gcEdge_w* dead = edges(box)[0];
  const int t = box;
  int ifail = -1;
  // Deleting the box leaves the pointer in dead, whose queries must now answer like those of the
  // null wrapper.
  DELENT(&t, &ifail);
  for (gcEdge_w* e : {none, dead}) {
    EXPECT_EQ(e->startVertex(), nullptr);
    EXPECT_EQ(e->getCurve(), nullptr);
    EXPECT_EQ(e->coEdge(), nullptr);
    EXPECT_EQ(e->getBody(), nullptr);
    gcCurve_w* curve = nullptr;
    // Recognisable starting values show that a failed query leaves its outputs untouched.
    mgPoint_c p(7.0, 7.0, 7.0);
    EXPECT_EQ(e->getCurveData(&curve, nullptr, &p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(p, mgPoint_c(7.0, 7.0, 7.0));
    mgBBox_c b(mgPoint_c(0, 0, 0), mgPoint_c(1, 1, 1));
    EXPECT_EQ(e->getBBox(&b), 0);
    EXPECT_EQ(b.getMax(), mgPoint_c(1, 1, 1));
    mgPoint_c s, f;
    // -1 means there is no edge to ask, distinct from 0 for a ring without vertices and 2 for an
    // edge with both.
    EXPECT_EQ(e->getEndPts(&s, &f), -1);
    e->destroy();
  }
  // The null wrapper must be turned away before any kernel call is made, so the count stays at
  // zero.
  NOXK_reset_call_counts();
  none->getEndPts(nullptr, nullptr);
  none->coEdge();
  EXPECT_EQ(NOXK_total_call_count(), 0);
}

TEST_F(EdgeQueriesTest, TolerantEdge_ReportsItsToleranceAndTakesItsEndsFromTheCurve) {
  const int box = makeBox();
  gcEdge_w* e = edges(box)[0];
  mgPoint_c s0, f0, s1, f1;
  NOXK_reset_call_counts();
  ASSERT_EQ(e->getEndPts(&s0, &f0), 2);
  EXPECT_EQ(calls("OUGEEF"), 0);  // exact vertices give the ends
  EXPECT_EQ(e->setTol(1e-3, nullptr, nullptr), 1);
  double tol = 0.0;
  EXPECT_EQ(e->getTol(&tol), 1);
  EXPECT_NEAR(tol, 1e-3, 1e-15);
  double vtol = 0.0;
  e->startVertex()->getTol(&vtol);
  EXPECT_GE(vtol, 1e-3);  // a vertex covers its edges
  NOXK_reset_call_counts();
  ASSERT_EQ(e->getEndPts(&s1, &f1), 2);
  // Once the edge is tolerant its ends come from one curve query and no vertex point is read. They
  // still equal the earlier ends, because the box's curves run exactly to its vertices.
  EXPECT_EQ(calls("OUGEEF"), 1);
  EXPECT_EQ(calls("IDPOFV"), 0);
  EXPECT_EQ(s1, s0);
  EXPECT_EQ(f1, f0);
  int count = -1;
  gcEdge_w** made = nullptr;
  // Raising the tolerance from 1e-3 to 2e-3 creates no new edges: count is overwritten with 0 and
  // the array stays null, leaving nothing to free.
  EXPECT_EQ(e->setTol(2e-3, &count, &made), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(e->setTol(-1.0, nullptr, nullptr), 0);  // refused, and said so
  // The box's curves agree exactly: the edge can be made accurate again.
  EXPECT_EQ(e->setAccurate(), 1);
  EXPECT_EQ(e->getTol(&tol), 0);
  EXPECT_EQ(tol, 0.0);
  EXPECT_EQ(nullWrapper<gcEdge_w>()->setAccurate(), 0);
}

TEST_F(EdgeQueriesTest, LoopVertexOfLeastTolerance_IsTheTightestTolerantOne) {
  const int box = makeBox();
  gcEdge_w* e = edges(box)[0];
  gcCoEdge_w* fin = e->coEdge();
  gcVertex_w* a = fin->startVertex();
  gcVertex_w* b = fin->endVertex();
  ASSERT_EQ(a->setTol(1e-4), 1);
  ASSERT_EQ(b->setTol(1e-5), 1);
  double got = 0.0;
  a->getTol(&got);
  EXPECT_NEAR(got, 1e-4, 1e-18);
  double least = 0.0;
  // Exact vertices report nothing and are passed over.
  EXPECT_EQ(fin->loop()->getMinTolVertex(&least), b);
  EXPECT_NEAR(least, 1e-5, 1e-18);
  // Zero is not accepted as a vertex tolerance.
  EXPECT_EQ(a->setTol(0.0), 0);
}

TEST_F(EdgeQueriesTest, Check_CountsTheFaultsOfTheEdgesFourChecks) {
  const int box = makeBox();
  gcEdge_w* e = edges(box)[0];
  EXPECT_EQ(e->check(), 0);
  // Geometry, fit to the faces, small edges and crossings: no other check.
  int options[16];
  // The buffer has room for 16 although 4 are expected, so an extra option would show in the
  // returned count.
  ASSERT_EQ(NOXK_last_check_options(options, 16), 4);
  std::vector<int> asked(options, options + 4);
  // Sorted because the order in which the checks were requested does not matter.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<int>{CHECK_geometry, CHECK_edges, CHECK_small_edges,
                                     CHECK_edge_crossing}));
  const int tokens[2] = {13801, 13802}, at[2] = {gc_tagOf(e), gc_tagOf(e)};
  // Both faults are placed on this edge, so the next check() returns 2.
  NOXK_inject_check_faults(2, tokens, at);
  EXPECT_EQ(e->check(), 2);
  // A null edge counts as one fault, so it cannot pass for a clean result of 0.
  EXPECT_EQ(nullWrapper<gcEdge_w>()->check(), 1);
  // The kernel refuses what it cannot check.
  const PK_EDGE_check_o_t bad{1, 5, {EDGE_CHECK_geometry, 12345, 0, 0}};
  int n = -1;
  // One unknown entry, 12345, refuses the whole request even beside a valid one, and n is still
  // set from -1 to 0.
  EXPECT_EQ(PK_EDGE_check(gc_tagOf(e), &bad, &n, nullptr), KERR_bad_argument);
  EXPECT_EQ(n, 0);
  const PK_EDGE_check_o_t all{1, 5, {0, 0, 0, 0}};
  // The options are accepted here in themselves; the refusal comes from passing a body's tag where
  // an edge's is required.
  EXPECT_EQ(PK_EDGE_check(box, &all, &n, nullptr), KERR_wrong_class);
}
