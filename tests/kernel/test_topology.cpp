// The topology callers see over OCCT's: hidden seams, ring edges, loops of
// visible fins, after modelling operations as well as on primitives.
#include <algorithm>
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

std::vector<int> boolean(int target, int tool, int op, bool merge = false) {
  int opts[2] = {op, BOOL_merge};
  int nopts = merge ? 2 : 1, list = 0, n = 0, ifail = -1;
  BOPBYS(&target, &tool, &nopts, opts, nullptr, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> out = tagList(list);
  drop(list);
  return out;
}

}  // namespace

TEST_F(KernelTest, AThroughHoleAddsRingEdgesWithoutVertices) {
  int target = box(10, 10, 10);
  boolean(target, cylinder(2, 12, 0, 0, -1), BOOL_subtract);
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 7);
  EXPECT_EQ(count(PK_BODY_ask_edges, target), 14);
  EXPECT_EQ(count(PK_BODY_ask_vertices, target), 8);
  // 24 fins of the box, and each hole circle bounds a cap face and the hole.
  EXPECT_EQ(count(PK_BODY_ask_fins, target), 28);
  int holes = 0;
  for (int f : ask(PK_BODY_ask_faces, target)) {
    std::vector<int> loops = ask(PK_FACE_ask_loops, f);
    int total = 0;
    for (int l : loops) total += count(PK_LOOP_ask_fins, l);
    if (loops.size() == 2 && total == 2) ++holes;  // the hole's own face
  }
  EXPECT_EQ(holes, 1);
}

TEST_F(KernelTest, HalfACylinderCutThroughItsSeamIsOneCurvedFace) {
  // OCCT's seam lies at x = r: keeping x >= 0 cuts the side face and the cap
  // circles there, which callers must not see, with or without merging.
  for (bool merge : {false, true}) {
    SCOPED_TRACE(merge);
    int half = cylinder(2, 5);
    boolean(half, box(20, 20, 20, 10, 0, -5), BOOL_intersect, merge);
    EXPECT_EQ(count(PK_BODY_ask_faces, half), 4);
    EXPECT_EQ(count(PK_BODY_ask_edges, half), 6);
    EXPECT_EQ(count(PK_BODY_ask_vertices, half), 4);
    for (int f : ask(PK_BODY_ask_faces, half)) EXPECT_EQ(count(PK_FACE_ask_loops, f), 1);
    EXPECT_NEAR(volume(half), std::acos(-1.0) * 4 * 5 / 2, 1e-6);
  }
}

TEST_F(KernelTest, AFaceAttributeSurvivesTheMendingOfASeamSplit) {
  int def = markDefinition("TEST_SEAM");
  int half = cylinder(2, 5);
  int side = 0;
  for (int f : ask(PK_BODY_ask_faces, half))
    if (count(PK_FACE_ask_loops, f) == 2) side = f;
  ASSERT_NE(side, 0);
  mark(side, def, 6);
  boolean(half, box(20, 20, 20, 10, 0, -5), BOOL_intersect);
  EXPECT_TRUE(alive(side));
  EXPECT_EQ(marks(side, def), std::vector<long long>{6});
  EXPECT_EQ(facesMarked(half, def, 6), std::vector<int>{side});
}

TEST_F(KernelTest, ALoopAndFinsSplitAcrossTwoFacesStayWithTheFirstFace) {
  // A slot across the top of a block parts the top face in two. The face,
  // its named loop and the fins of the two edges the slot cuts stay with
  // the first of the two faces in body order; the second's loop is new.
  const int block = box(10, 20, 10);
  int top = 0;
  for (int f : ask(PK_BODY_ask_faces, block))
    if (std::abs(boxOf(f)[2] - 10) < 1e-9 && std::abs(boxOf(f)[5] - 10) < 1e-9) top = f;
  ASSERT_NE(top, 0);
  const std::vector<int> loops = ask(PK_FACE_ask_loops, top);
  ASSERT_EQ(loops.size(), 1u);
  const std::vector<int> fins = ask(PK_LOOP_ask_fins, loops[0]);
  ASSERT_EQ(fins.size(), 4u);
  std::vector<int> cut;  // the fins on the long edges, which the slot parts
  for (int f : fins) {
    int e = 0;
    EXPECT_EQ(PK_FIN_ask_edge(f, &e), KERR_ok);
    if (boxOf(e)[4] - boxOf(e)[1] > 10) cut.push_back(f);
  }
  ASSERT_EQ(cut.size(), 2u);
  boolean(block, box(20, 2, 2, 0, 0, 9), BOOL_subtract);
  std::vector<int> tops;
  for (int f : ask(PK_BODY_ask_faces, block))
    if (std::abs(boxOf(f)[2] - 10) < 1e-9 && std::abs(boxOf(f)[5] - 10) < 1e-9) tops.push_back(f);
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[0], top);
  int face = 0;
  ASSERT_TRUE(alive(loops[0]));
  EXPECT_EQ(PK_LOOP_ask_face(loops[0], &face), KERR_ok);
  EXPECT_EQ(face, tops[0]);
  EXPECT_EQ(ask(PK_FACE_ask_loops, tops[0]), loops);
  const std::vector<int> second = ask(PK_FACE_ask_loops, tops[1]);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0], loops[0]);
  for (int f : cut) {
    ASSERT_TRUE(alive(f));
    int loop = 0;
    EXPECT_EQ(PK_FIN_ask_loop(f, &loop), KERR_ok);
    EXPECT_EQ(loop, loops[0]);
  }
  // Of the named fins only the one on the far short edge, which the slot
  // leaves whole, is in the second face's loop.
  int named = 0;
  for (int f : ask(PK_LOOP_ask_fins, second[0])) {
    EXPECT_EQ(std::find(cut.begin(), cut.end(), f), cut.end());
    named += std::find(fins.begin(), fins.end(), f) != fins.end() ? 1 : 0;
  }
  EXPECT_EQ(named, 1);
}

TEST_F(KernelTest, EdgeEndsAreTheSameBeforeAndAfterTheLoopsAreOrdered) {
  // Asked first, an edge's vertices come from the entities alone; asked
  // again once the faces' loops are ordered, they are the same. The hole's
  // circles are rings, without vertices; the block's edges have two.
  const int block = box(10, 10, 10);
  boolean(block, cylinder(2, 12, 0, 0, -1), BOOL_subtract);
  const std::vector<int> edges = ask(PK_BODY_ask_edges, block);
  ASSERT_EQ(edges.size(), 14u);
  std::vector<std::pair<int, int>> first;
  int rings = 0;
  for (int e : edges) {
    int v[2] = {-1, -1};
    ASSERT_EQ(PK_EDGE_ask_vertices(e, v), KERR_ok);
    first.emplace_back(v[0], v[1]);
    if (v[0] == 0 && v[1] == 0) {
      ++rings;
    } else {
      EXPECT_NE(v[0], v[1]);
      // The vertices are the edge's ends.
      const std::vector<double> b = boxOf(e), p = boxOf(v[0]), q = boxOf(v[1]);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(std::min(p[k], q[k]), b[k], 1e-6);
        EXPECT_NEAR(std::max(p[k], q[k]), b[k + 3], 1e-6);
      }
    }
  }
  EXPECT_EQ(rings, 2);
  EXPECT_EQ(count(PK_BODY_ask_fins, block), 28);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    int v[2] = {-1, -1};
    ASSERT_EQ(PK_EDGE_ask_vertices(edges[i], v), KERR_ok);
    EXPECT_EQ(std::make_pair(v[0], v[1]), first[i]);
  }
}
