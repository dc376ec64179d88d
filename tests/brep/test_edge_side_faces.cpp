// The faces either side of an edge: the left one is the face an edge's
// positive fin bounds, where the face lies to the left walking along the
// edge seen from outside.
#include "session/attrib_test_support.h"

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgVector_c.h"

namespace {

class EdgeSideFaceTest : public enginetest::EngineTest {};

// How far the face's centre lies to the left of the edge (walking along the
// edge with the face's outward normal up); positive on the left.
double leftness(gcEdge_w* edge, gcFace_w* face) {
  mgPoint_c a, b;
  EXPECT_EQ(edge->getEndPts(&a, &b), 2);
  mgBBox_c box;
  EXPECT_EQ(face->getBBox(&box), 1);
  const mgVector_c d = b - a;
  const mgVector_c inward = face->normal() * d;  // the normal crossed with the direction
  const mgPoint_c mid = a + d * 0.5;
  return (box.getCentre() - mid) % inward;
}

}  // namespace

TEST_F(EdgeSideFaceTest, EveryBoxEdgeHasItsPositiveFinsFaceOnTheLeft) {
  gcBody_w* box = attribtest::makeBox();
  const std::vector<gcTopEnt_w*> edges = attribtest::edgesOf(box);
  ASSERT_EQ(edges.size(), 12u);
  for (gcTopEnt_w* e : edges) {
    gcEdge_w* edge = reinterpret_cast<gcEdge_w*>(e);
    gcFace_w *right = nullptr, *left = nullptr;
    ASSERT_EQ(edge->getRightAndLeftFace(&right, &left), 1);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_NE(right, left);
    EXPECT_EQ(edge->dirInFace(left), 1);
    EXPECT_EQ(edge->dirInFace(right), 0);
    EXPECT_GT(leftness(edge, left), 1.0);
    EXPECT_LT(leftness(edge, right), -1.0);
  }
}

TEST_F(EdgeSideFaceTest, ASheetsBoundaryHasOneSideAndAWireNone) {
  const double root[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
  int plane = 0, ifail = -1;
  CRPLSU(root, normal, &plane, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int sheet = 0, n = 0;
  CRBYGE(&plane, &n, nullptr, nullptr, &sheet, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (gcTopEnt_w* e : attribtest::edgesOf(gc_wrap<gcBody_w>(sheet))) {
    gcEdge_w* edge = reinterpret_cast<gcEdge_w*>(e);
    gcFace_w *right = nullptr, *left = nullptr;
    ASSERT_EQ(edge->getRightAndLeftFace(&right, &left), 1);
    EXPECT_TRUE((right == nullptr) != (left == nullptr));
    if (left) {
      EXPECT_GT(leftness(edge, left), 1.0);
    } else {
      EXPECT_LT(leftness(edge, right), -1.0);
    }
  }
  gcEdge_w* wire = gcEdge_w::make(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  ASSERT_NE(wire, nullptr);
  gcFace_w* keep = reinterpret_cast<gcFace_w*>(attribtest::facesOf(gc_wrap<gcBody_w>(sheet))[0]);
  gcFace_w *right = keep, *left = keep;
  EXPECT_EQ(wire->getRightAndLeftFace(&right, &left), 0);
  EXPECT_EQ(right, keep);
  EXPECT_EQ(left, keep);
}
