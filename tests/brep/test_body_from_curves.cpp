// Wire and sheet bodies from loose curves and edges: the right kind, the
// host's edge identities on the right edges, the edges listed in the order
// of the curves, and the inputs left as they were.
#include <algorithm>
#include <map>
#include <vector>

#include "boolean_test_support.h"
#include "brep/gcBodyFromCurves.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/CDWordArray.h"
#include "session/gcEntityList_c.h"

using namespace booltest;

namespace {

// Curves or edges go into the two body makers, and the result is judged by its kind, its edges and
// its measure: getVolume gives the area of a sheet and the length of a wire. The inputs stay the
// test's own, so most tests look at them again after the call. The last tests leave the makers and
// cover the ordered edges of a face with a hole and the trimming of a sheet along scribed edges.
class BodyFromCurvesTest : public enginetest::EngineTest {};

// The line serves only to make the trimmed curve and is destroyed at once, so the caller has just
// the result to destroy. The points must differ, since b - a gives the direction.
gcCurve_w* segment(const mgPoint_c& a, const mgPoint_c& b) {
  gcLine_w* l = gcLine_w::make(a, mgUnitVector_c(b - a));
  gcCurve_w* t = gcTrimmedCurve_w::make(l, a, b);
  l->destroy();
  EXPECT_NE(t, nullptr);
  return t;
}

// The arc about centre (normal +z) from a to b, forward.
gcCurve_w* arc(const mgPoint_c& centre, double r, const mgPoint_c& a, const mgPoint_c& b) {
  gcCircle_w* c = gcCircle_w::make(centre, mgUnitVector_c(0, 0, 1), r, nullptr);
  gcCurve_w* t = gcTrimmedCurve_w::make(c, a, b);
  // As in segment, the full circle goes once the trimmed curve exists.
  c->destroy();
  EXPECT_NE(t, nullptr);
  return t;
}

// Asks the kernel for the type token of the body, to be compared with TOKEN_BODY_sheet or
// TOKEN_BODY_wire.
int kind(gcBody_w* b) {
  const int t = gc_tagOf(b);
  int k = 0, ifail = -1;
  ENBYTY(&t, &k, &ifail);
  return k;
}

CDWordArray idsOf(std::initializer_list<unsigned> values) {
  CDWordArray a;
  for (unsigned v : values) a.Add(v);
  return a;
}

// Either direction passes, because an edge may run against the curve it was made from.
void expectSameEnds(gcEdge_w* e, gcCurve_w* c) {
  mgPoint_c e0, e1, c0, c1;
  e->getEndPts(&e0, &e1);
  c->getEndPts(&c0, &c1);
  EXPECT_TRUE((e0 == c0 && e1 == c1) || (e0 == c1 && e1 == c0));
}

// A null array pointer asks for the count alone, so there is nothing to free.
int edgeCount(gcBody_w* b) {
  int n = 0;
  b->getEdges(&n, nullptr);
  return n;
}

}  // namespace

TEST_F(BodyFromCurvesTest, ChainOfCurves_KindIdsAndOrder) {
  const mgPoint_c p[4] = {mgPoint_c(0, 0, 0), mgPoint_c(4, 0, 0), mgPoint_c(4, 3, 0),
                          mgPoint_c(0, 3, 0)};
  // Side i runs from p[i] to p[(i + 1) % 4], so the sides measure 4, 3, 4 and 3. All four enclose
  // 4 x 3 = 12, and sides 0, 1 and 2 add up to 4 + 3 + 4 = 11 in whatever order they come.
  struct Case {
    const char* name;
    std::vector<int> order;  // which side of the square, in the order given
    bool closed;
    int kind;
    double amount;  // area of the sheet, length of the wire
  } cases[] = {
      {"closed in order", {0, 1, 2, 3}, true, TOKEN_BODY_sheet, 12.0},
      {"closed out of order", {0, 2, 1, 3}, true, TOKEN_BODY_sheet, 12.0},
      {"open chain", {0, 1, 2}, false, TOKEN_BODY_wire, 11.0},
      {"open out of order", {2, 0, 1}, false, TOKEN_BODY_wire, 11.0},
  };
  for (const Case& k : cases) {
    std::vector<gcCurve_w*> curves;
    for (int side : k.order) curves.push_back(segment(p[side], p[(side + 1) % 4]));
    // Four identities are given even to the open chains of three curves, where 104 is left over.
    CDWordArray ids = idsOf({101, 102, 103, 104});
    gcEntityList_c ordered;
    gcEdge_w* first = nullptr;
    gcBody_w* body = gc_makeBodyFromCurves(static_cast<int>(curves.size()), curves.data(), 0,
                                           &ids, &first, 0, &ordered);
    ASSERT_NE(body, nullptr) << k.name;
    EXPECT_EQ(kind(body), k.kind) << k.name;
    double amount = 0.0;
    ASSERT_EQ(body->getVolume(&amount, 0.99999), 1) << k.name;
    EXPECT_NEAR(amount, k.amount, 1e-9) << k.name;
    ASSERT_EQ(ordered.count(), static_cast<int>(curves.size())) << k.name;
    for (int i = 0; i < ordered.count(); ++i) {
      auto* e = static_cast<gcEdge_w*>(ordered.getAt(i));
      // Identities follow the position in the input, not the place along the chain: for the order
      // 0, 2, 1, 3 the edge with 102 is side 2, from (4, 3) to (0, 3).
      EXPECT_EQ(e->getId(), 101u + static_cast<unsigned>(i)) << k.name << " " << i;
      expectSameEnds(e, curves[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(first, ordered.getAt(0)) << k.name;
    for (gcCurve_w* c : curves) {
      EXPECT_TRUE(alive(c)) << k.name;
      c->destroy();
    }
    body->destroy(0);
  }
}

TEST_F(BodyFromCurvesTest, JoinAsOne_OneEdgeWithTheFirstId) {
  // The pieces meet end to end with a common tangent: along x to (1, 0), a quarter circle up to
  // (2, 1), then along y. Their lengths are 1, pi / 2 and 1, which gives the 2 + pi / 2 expected
  // below.
  std::vector<gcCurve_w*> curves = {
      segment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)),
      arc(mgPoint_c(1, 1, 0), 1.0, mgPoint_c(1, 0, 0), mgPoint_c(2, 1, 0)),
      segment(mgPoint_c(2, 1, 0), mgPoint_c(2, 2, 0)),
  };
  CDWordArray ids = idsOf({7, 8, 9});
  gcEdge_w* first = nullptr;
  gcBody_w* body = gc_makeBodyFromCurves(3, curves.data(), 1, &ids, &first, 0, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(kind(body), TOKEN_BODY_wire);
  ASSERT_EQ(edgeCount(body), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getId(), 7u);
  double length = 0.0;
  ASSERT_EQ(body->getVolume(&length, 0.99999), 1);
  EXPECT_NEAR(length, 2.0 + kPi / 2.0, 1e-5);
  for (gcCurve_w* c : curves) {
    EXPECT_TRUE(alive(c));
    // Joining must not turn the input curves into another type.
    EXPECT_EQ(c->identity(), gcEnt_w::trimmedType());
  }
}

TEST_F(BodyFromCurvesTest, Param18_SwitchedOnForTheScribeAndBackAfter) {
  gcCurve_w* c = segment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcBody_w* body = gc_makeBodyFromCurves(1, &c, 0, nullptr, nullptr, 1, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(enginetest::kernelParameter(KPARAM_boolean_18), 0);
  // The value 0 alone would also pass if the parameter had never been touched; two calls show one
  // switch on and one back.
  EXPECT_EQ(NOXK_call_count("SEINTP"), 2);
}

TEST_F(BodyFromCurvesTest, BadInput_NullWithNothingLeftBehind) {
  gcCurve_w* c = segment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  // A null among the curves refuses the whole call, unlike a null among edges, which is skipped.
  gcCurve_w* withNull[2] = {c, nullptr};
  EXPECT_EQ(gc_makeBodyFromCurves(0, &c, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(gc_makeBodyFromCurves(2, withNull, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(gc_makeBodyFromCurves(1, nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(gc_makeBodyFromEdges(0, nullptr, 0, 0, nullptr, 0), nullptr);
  EXPECT_TRUE(alive(c));
  // The bad input is turned away before the kernel is asked to scribe anything.
  EXPECT_EQ(NOXK_call_count("SCRIBE"), 0);
}

TEST_F(BodyFromCurvesTest, FromEdges_CurveKindsByOptions) {
  // The three edges lie apart, at y = 0, 5 and from 10 up, so the wire is made of separate pieces.
  gcEdge_w* line = gcEdge_w::make(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcEdge_w* arcEdge = gcEdge_w::makeCirArc(mgPoint_c(0, 5, 0), mgPoint_c(1, 5, 0),
                                           mgPoint_c(0, 6, 0), mgUnitVector_c(0, 0, 1));
  gcEdge_w* ell = gcEdge_w::makeEllipticalArc(
      mgPoint_c(0, 10, 0), mgPoint_c(2, 10, 0), mgPoint_c(0, 11, 0), mgUnitVector_c(1, 0, 0),
      mgUnitVector_c(0, 1, 0), mgUnitVector_c(0, 0, 1), 2.0, 1.0);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(arcEdge, nullptr);
  ASSERT_NE(ell, nullptr);
  gcEdge_w* edges[3] = {line, arcEdge, ell};
  // The ellipse becomes a B-curve unless keepEllipses is set, and allBsplines overrides that. The
  // line and the circle keep their types in all three rows.
  struct Case {
    int allBsplines, keepEllipses;
    int lines, circles, ellipses, bcurves;
  } cases[] = {
      {0, 0, 1, 1, 0, 1},
      {0, 1, 1, 1, 1, 0},
      {1, 1, 1, 1, 0, 1},
  };
  for (const Case& k : cases) {
    gcBody_w* body = gc_makeBodyFromEdges(3, edges, k.allBsplines, 0, nullptr, k.keepEllipses);
    ASSERT_NE(body, nullptr);
    std::map<int, int> kinds;
    int n = 0;
    gcEdge_w** made = nullptr;
    body->getEdges(&n, &made);
    // A missing key starts at 0 in the map, so a kind that no edge has reads as 0 in the
    // comparisons below.
    for (int i = 0; i < n; ++i) ++kinds[made[i]->getCurve()->identity()];
    // Only the array is freed here; the edges in it belong to the body.
    PK_MEMORY_free(made);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(kinds[gcEnt_w::lineType()], k.lines) << k.allBsplines << k.keepEllipses;
    EXPECT_EQ(kinds[gcEnt_w::circleType()], k.circles) << k.allBsplines << k.keepEllipses;
    EXPECT_EQ(kinds[gcEnt_w::ellipseType()], k.ellipses) << k.allBsplines << k.keepEllipses;
    EXPECT_EQ(kinds[gcEnt_w::splineCurveType()], k.bcurves) << k.allBsplines << k.keepEllipses;
    double length = 0.0;
    ASSERT_EQ(body->getVolume(&length, 0.99999), 1);
    double expect = 0.0;
    // The expected length is measured on the source edges, so it needs no closed formula for the
    // elliptical arc.
    for (gcEdge_w* e : edges) {
      double l = 0.0;
      ASSERT_EQ(e->getLength(&l, -1.0, nullptr), 1);
      expect += l;
    }
    EXPECT_NEAR(length, expect, 1e-4);
    body->destroy(0);
  }
  for (gcEdge_w* e : edges) EXPECT_TRUE(alive(e));
}

TEST_F(BodyFromCurvesTest, FromEdges_NullEntrySkippedIdsFollowTheCurvesMade) {
  gcEdge_w* a = gcEdge_w::make(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  gcEdge_w* b = gcEdge_w::make(mgPoint_c(1, 0, 0), mgPoint_c(1, 1, 0));
  gcEdge_w* edges[3] = {a, nullptr, b};
  // Two identities for three entries: the null uses none up, so 6 goes to b.
  CDWordArray ids = idsOf({5, 6});
  gcBody_w* body = gc_makeBodyFromEdges(3, edges, 0, 0, &ids, 0);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(edgeCount(body), 2);
  std::map<unsigned long, double> xOfStart;
  int n = 0;
  gcEdge_w** made = nullptr;
  body->getEdges(&n, &made);
  for (int i = 0; i < n; ++i) {
    mgPoint_c s, e;
    made[i]->getEndPts(&s, &e);
    // The value kept is the sum of the y of both ends, which is the same whichever way the edge
    // runs: 0 + 0 for a and 0 + 1 for b.
    xOfStart[made[i]->getId()] = s.y() + e.y();
  }
  PK_MEMORY_free(made);
  EXPECT_NEAR(xOfStart[5], 0.0, 1e-12);  // the first edge, along y = 0
  EXPECT_NEAR(xOfStart[6], 1.0, 1e-12);  // the second, from y = 0 to 1
}

TEST_F(BodyFromCurvesTest, OrderedEdges_FirstLoopInFinOrder) {
  gcBody_w* block = box(10, 10, 10);
  // The cylinder runs from z = -1 to z = 11 and so sticks out of the block by 1 at both ends. It
  // cuts a hole right through, which gives the top face its second loop.
  ASSERT_TRUE(block->subtract(cylinder(2, 12, 0, 0, -1), nullptr, nullptr).isEmpty());
  // This point lies in the opening of the hole, so it fixes the plane of the face and not a spot
  // on it.
  mgPoint_c at(0, 0, 10);
  mgUnitVector_c up(0, 0, 1);
  gcFace_w* top = block->getPlanarFace(&at, &up);
  ASSERT_NE(top, nullptr);
  int nloops = 0, nfins = 0;
  int* loops = nullptr;
  int* fins = nullptr;
  ASSERT_EQ(PK_FACE_ask_loops(gc_tagOf(top), &nloops, &loops), KERR_ok);
  ASSERT_EQ(nloops, 2);
  ASSERT_EQ(PK_LOOP_ask_fins(loops[0], &nfins, &fins), KERR_ok);
  gcEdge_w** edges = nullptr;
  // The count equals the fins of the first loop alone, although the face has two loops.
  ASSERT_EQ(gc_getOrderedEdges(top, &edges), nfins);
  for (int i = 0; i < nfins; ++i) {
    int e = 0;
    ASSERT_EQ(PK_FIN_ask_edge(fins[i], &e), KERR_ok);
    EXPECT_EQ(gc_tagOf(edges[i]), e);
  }
  // This array is released with delete[], unlike the arrays of getEdges, which go back through
  // PK_MEMORY_free.
  delete[] edges;
  PK_MEMORY_free(loops);
  PK_MEMORY_free(fins);
  EXPECT_EQ(gc_getOrderedEdges(nullptr, &edges), 0);
}

TEST_F(BodyFromCurvesTest, TrimBodyKeepsTheScribedRectangleAroundTheFaceGiven) {
  gcSheet_w* plate = gcSheet_w::makeRectangle(40, 30, mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1),
                                              mgUnitVector_c(1, 0, 0));
  ASSERT_NE(plate, nullptr);
  gcFace_w* face = plate->getFirstFace();
  const mgPoint_c c[4] = {mgPoint_c(-10, -5, 0), mgPoint_c(10, -5, 0), mgPoint_c(10, 5, 0),
                          mgPoint_c(-10, 5, 0)};
  // The four lines close a rectangle of 20 x 10 inside the plate, and that splits its face in two.
  gcEdge_w* cut[4] = {};
  for (int i = 0; i < 4; ++i) {
    cut[i] = face->scribeLine(c[i], c[(i + 1) % 4]);
    ASSERT_NE(cut[i], nullptr) << i;
  }
  const std::vector<int> faces = facesOf(plate);
  ASSERT_EQ(faces.size(), 2u);
  auto area = [](int f) {
    double a = -1;
    EXPECT_EQ(gc_wrap<gcFace_w>(f)->getArea(&a, -1.0), 1);
    return a;
  };
  // After the split, face may stand for either part, so the inner one is found by area: 200
  // against the remaining 40 x 30 - 200 = 1000.
  gcFace_w* inner = gc_wrap<gcFace_w>(area(faces[0]) < area(faces[1]) ? faces[0] : faces[1]);
  EXPECT_NEAR(area(gc_tagOf(inner)), 200, 1e-9 * 200);

  // Refused: nothing is cut away.
  EXPECT_NE(gc_trimBody(plate, 4, cut, 1, &inner, 0), 0);
  EXPECT_NE(gc_trimBody(nullptr, 4, cut, 1, &inner, 1), 0);
  EXPECT_NE(gc_trimBody(plate, 3, cut, 1, &inner, 1), 0);  // the fence is open
  // Compared after all the refused calls, so none of them may have removed or replaced a face.
  EXPECT_EQ(facesOf(plate), faces);

  ASSERT_EQ(gc_trimBody(plate, 4, cut, 1, &inner, 1), 0);
  // The face that stays keeps its tag, so inner is still valid after the trim.
  EXPECT_EQ(facesOf(plate), std::vector<int>{gc_tagOf(inner)});
  EXPECT_NEAR(area(gc_tagOf(inner)), 200, 1e-9 * 200);
  // Both lists are sorted because the body need not list its edges in the order they were scribed.
  // Equality means the outer border of the plate is gone and the fence edges are the new border.
  std::vector<int> edges = edgesOf(plate);
  std::sort(edges.begin(), edges.end());
  std::vector<int> fence;
  for (gcEdge_w* e : cut) fence.push_back(gc_tagOf(e));
  std::sort(fence.begin(), fence.end());
  EXPECT_EQ(edges, fence);
  plate->destroy(0);
}
