// Loops, coedges and vertices on a box and a cylinder: loop kinds and
// cycles, fin directions along their loops, fin geometry, corners and the
// walk round a vertex.
#include <algorithm>
#include "kernel/api/nox_test_hooks.h"
#include <cmath>
#include <set>
#include <vector>

#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcVertex_w.h"
#include "platform/mgPoint_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

class LoopsCoedgesVerticesTest : public WrapperTest {};

std::vector<gcLoop_w*> loops(int face) { return wrapped<gcLoop_w>(loopsOf(face)); }

// getCoEdges on a loop returns the count and hands over an array that the caller releases with
// gc_MemoryFree; the copy is made first. The order of the array is kept, since tests compare it
// with next().
std::vector<gcCoEdge_w*> finsOf(const gcLoop_w* l) {
  gcCoEdge_w** fins = nullptr;
  const int n = l->getCoEdges(&fins);
  std::vector<gcCoEdge_w*> out(fins, fins + n);
  gc_MemoryFree(fins);
  return out;
}

// The cast is unchecked: the caller must name the type the list really holds, and an entry of
// another type may be carried along but not used as a W.
template <class W>
std::vector<W*> members(const gcEntityList_c& list) {
  std::vector<W*> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(reinterpret_cast<W*>(list.getAt(i)));
  return out;
}

}  // namespace

TEST_F(LoopsCoedgesVerticesTest, BoxFace_HasOnePeripheralLoopOfFourFinsThatChainEndToStart) {
  const int box = makeBox();
  for (int face : facesOf(box)) {
    const std::vector<gcLoop_w*> ls = loops(face);
    ASSERT_EQ(ls.size(), 1u);
    gcLoop_w* l = ls[0];
    EXPECT_EQ(l->isPeripheral(), 1);
    EXPECT_EQ(l->isHole(), 0);
    EXPECT_EQ(l->isNotHole(), 1);
    EXPECT_EQ(gc_tagOf(l->face()), face);
    EXPECT_EQ(gc_tagOf(l->getBody()), box);
    // The only loop of its face, so there is no next one.
    EXPECT_EQ(l->getNextInFace(), nullptr);
    const std::vector<gcCoEdge_w*> fins = finsOf(l);
    ASSERT_EQ(fins.size(), 4u);
    EXPECT_EQ(l->getFirstCoEdge(), fins[0]);
    // The list runs the way the loop does, on faces the box holds reversed too.
    for (std::size_t i = 0; i < fins.size(); ++i) {
      // The remainder closes the ring: after index 3 comes (3 + 1) % 4 = 0, so the last fin must
      // lead back to the first.
      EXPECT_EQ(fins[i]->next(), fins[(i + 1) % fins.size()]);
      EXPECT_EQ(fins[i]->endVertex(), fins[(i + 1) % fins.size()]->startVertex());
    }
    // A second pass follows the next() links instead of the array, so that four steps must return
    // to the start, which the check after the loop confirms.
    gcCoEdge_w* f = fins[0];
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(f->loop(), l);
      // Each fin ends where the next one starts: senses and loop order agree.
      EXPECT_EQ(f->endVertex(), f->next()->startVertex());
      mgPoint_c s, e;
      // The return value is the number of end points, 2 for an edge with vertices.
      EXPECT_EQ(f->getEndPts(&s, &e), 2);
      EXPECT_EQ(s, f->startVertex()->point());
      EXPECT_EQ(f->next()->previous(), f);
      f = f->next();
    }
    EXPECT_EQ(f, fins[0]);
  }
}

TEST_F(LoopsCoedgesVerticesTest, LoopEdges_ListTheFinsEdgesInOrderAndCountWithoutAnArray) {
  const int box = makeBox();
  gcLoop_w* l = loops(facesOf(box)[0])[0];
  // Clears the counters so that the allocation check below covers the next call alone.
  NOXK_reset_call_counts();
  // Without an array the call only counts, and so must not allocate anything.
  EXPECT_EQ(l->getEdges(nullptr), 4);
  EXPECT_EQ(calls("PK_MEMORY_alloc"), 0);
  gcEdge_w** bare = nullptr;
  ASSERT_EQ(l->getEdges(&bare), 4);
  int n = 0;
  gcEdge_w** counted = nullptr;
  // This form returns 1 for success and writes the count through its first argument, while the
  // one-argument form returns the count itself. Both arrays belong to the caller.
  EXPECT_EQ(l->getEdges(&n, &counted), 1);
  ASSERT_EQ(n, 4);
  const std::vector<gcCoEdge_w*> fins = finsOf(l);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bare[i], fins[static_cast<std::size_t>(i)]->edge());
    EXPECT_EQ(counted[i], bare[i]);
  }
  gc_MemoryFree(bare);
  gc_MemoryFree(counted);
  gcVertex_w** vs = nullptr;
  EXPECT_EQ(l->getVertices(&vs), 4);
  gc_MemoryFree(vs);
}

TEST_F(LoopsCoedgesVerticesTest, CylinderFaces_SideHasTwoHoleLoopsOfOneFinCapsOnePeripheral) {
  const int cyl = makeCylinder();
  const std::vector<int> faces = facesOf(cyl);
  ASSERT_EQ(faces.size(), 3u);
  int sides = 0, caps = 0;
  for (int face : faces) {
    const std::vector<gcLoop_w*> ls = loops(face);
    // The number of loops tells the faces apart: two on the side, one on a cap. The totals at the
    // end make sure that both branches really ran.
    if (ls.size() == 2) {
      ++sides;
      EXPECT_EQ(ls[0]->getNextInFace(), ls[1]);
      for (gcLoop_w* l : ls) {
        EXPECT_EQ(l->isHole(), 1);
        EXPECT_EQ(l->isNotHole(), 0);
        const std::vector<gcCoEdge_w*> fins = finsOf(l);
        ASSERT_EQ(fins.size(), 1u);
        // A loop of one fin is a ring of one, so next() gives the same fin. Its edge is a closed
        // circle without vertices, hence the null ends.
        EXPECT_EQ(fins[0]->next(), fins[0]);
        EXPECT_EQ(fins[0]->startVertex(), nullptr);
        EXPECT_EQ(fins[0]->endVertex(), nullptr);
        double tol = 0.0;
        EXPECT_EQ(l->getMinTolVertex(&tol), nullptr);
        // With no vertex to report, the tolerance is still overwritten, from 0.0 to 1e100. A
        // caller has to test the returned pointer before using the number.
        EXPECT_EQ(tol, 1e100);
      }
    } else {
      ASSERT_EQ(ls.size(), 1u);
      ++caps;
      EXPECT_EQ(ls[0]->isPeripheral(), 1);
      EXPECT_EQ(finsOf(ls[0]).size(), 1u);
    }
  }
  EXPECT_EQ(sides, 1);
  EXPECT_EQ(caps, 2);
}

TEST_F(LoopsCoedgesVerticesTest, FinGeometry_FollowsTheFinForEitherSense) {
  const int box = makeBox();
  gcEdge_w* e = wrapped<gcEdge_w>(edgesOf(box))[0];
  // The coedge the edge gives and its partner use the same edge in opposite directions; the
  // partner is the one running against it, as the assertion below makes sure.
  gcCoEdge_w* pos = e->coEdge();
  gcCoEdge_w* neg = pos->partner();
  ASSERT_EQ(neg->sameDirectionAsEdge(), 0);
  double s[3], f[3], ts = 0, tf = 0;
  int type = 0, sense = -1;
  ASSERT_EQ(neg->getTrimmedCurveParams(&type, s, f, &ts, &tf, &sense), 1);
  EXPECT_EQ(type, 3001);
  EXPECT_EQ(sense, 0);
  EXPECT_GT(ts, tf);  // the parameters come exchanged with the ends
  EXPECT_EQ(mgPoint_c(s), neg->startVertex()->point());
  EXPECT_EQ(mgPoint_c(f), neg->endVertex()->point());

  // Room for three vectors of three numbers: the position and two derivatives, 3 * (2 + 1) = 9.
  double vp[9], vn[9];
  // Both fins are evaluated at the same parameter, so the positions must agree. Reversing the
  // direction flips the sign once per derivative: the first is negated and the second, flipped
  // twice, is unchanged.
  ASSERT_EQ(pos->evaluate(ts, vp, 2), 1);
  ASSERT_EQ(neg->evaluate(ts, vn, 2), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vn[i], vp[i]);
    EXPECT_EQ(vn[3 + i], -vp[3 + i]);  // the first derivative runs along the fin
    EXPECT_EQ(vn[6 + i], vp[6 + i]);
  }
  EXPECT_EQ(pos->getCurve(), nullptr);  // fins have no curves of their own
}

TEST_F(LoopsCoedgesVerticesTest, BoxCorners_AreTheEightCornersWithThreeEdgesAndFaces) {
  const int box = makeBox(1.0, 2.0, 3.0);
  std::set<std::vector<long>> corners;
  for (gcVertex_w* v : wrapped<gcVertex_w>(verticesOf(box))) {
    const mgPoint_c p = v->point();
    // Rounding to whole numbers gives keys that compare exactly in the set; it loses nothing, as
    // the corners lie at whole coordinates.
    corners.insert({std::lround(p.x()), std::lround(p.y()), std::lround(p.z())});
    EXPECT_EQ(gc_tagOf(v->getBody()), box);
    gcEntityList_c es, fs;
    EXPECT_EQ(v->getEdges(&es), 3);
    EXPECT_EQ(v->getFaces(&fs), 3);
    for (gcEdge_w* e : members<gcEdge_w>(es))
      EXPECT_TRUE(e->startVertex() == v || e->endVertex() == v);
    double tol = -1.0;
    EXPECT_EQ(v->getTol(&tol), 1);
    EXPECT_EQ(tol, -1.0);  // exact: the preset value stays
  }
  std::set<std::vector<long>> expected;
  // Two choices on each axis give 2 * 2 * 2 = 8 corners, so equal sets show that none is missing
  // and none is extra.
  for (long x : {0, 1})
    for (long y : {0, 2})
      for (long z : {0, 3}) expected.insert({x, y, z});
  EXPECT_EQ(corners, expected);
}

TEST_F(LoopsCoedgesVerticesTest, WalkRoundBoxCorner_GivesThreeFinsStartingThereEachFromTheLast) {
  const int box = makeBox();
  for (gcVertex_w* v : wrapped<gcVertex_w>(verticesOf(box))) {
    gcEntityList_c list;
    list.add(gc_wrap<gcTopEnt_w>(box));  // entries held before stay
    // The return value counts only the fins added, 3, while the list also holds the box and so has
    // 4 entries.
    ASSERT_EQ(v->getOrientedCoEdges(&list), 3);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(gc_tagOf(list.getAt(0)), box);
    std::vector<gcCoEdge_w*> fins = members<gcCoEdge_w>(list);
    // The first entry is the box under a coedge's type; it is dropped before anything is called on
    // it.
    fins.erase(fins.begin());
    std::set<gcLoop_w*> loopsSeen;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(fins[i]->startVertex(), v);
      loopsSeen.insert(fins[i]->loop());
      if (i > 0) {
        // The step round the corner: the fin before one that starts at v ends at v, and its
        // partner, running the other way along the same edge, starts at v on the next face.
        EXPECT_EQ(fins[i], fins[i - 1]->previous()->partner());
      }
    }
    // Each box face has a single loop, so three different loops mean that the walk touched three
    // different faces.
    EXPECT_EQ(loopsSeen.size(), 3u);
    gcEntityList_c plain;
    EXPECT_EQ(v->getCoEdges(&plain), 3);
    for (gcCoEdge_w* f : members<gcCoEdge_w>(plain)) EXPECT_EQ(f->startVertex(), v);
  }
}

TEST_F(LoopsCoedgesVerticesTest, NullWrappers_AnswerNothingWithoutKernelCalls) {
  // The counters are cleared first, because the total checked at the end must show that these
  // calls alone never reached the kernel.
  NOXK_reset_call_counts();
  EXPECT_EQ(nullWrapper<gcLoop_w>()->face(), nullptr);
  EXPECT_EQ(nullWrapper<gcLoop_w>()->getEdges(nullptr), 0);
  EXPECT_EQ(nullWrapper<gcLoop_w>()->isNotHole(), 0);
  EXPECT_EQ(nullWrapper<gcCoEdge_w>()->partner(), nullptr);
  double v[3];
  EXPECT_EQ(nullWrapper<gcCoEdge_w>()->evaluate(0.0, v, 0), 0);
  gcEntityList_c list;
  EXPECT_EQ(nullWrapper<gcVertex_w>()->getOrientedCoEdges(&list), 0);
  EXPECT_EQ(NOXK_total_call_count(), 0);
}

TEST_F(LoopsCoedgesVerticesTest, Perimeter_SumsTheLoopsEdgeLengths) {
  const int box = makeBox(1.0, 2.0, 3.0);
  const int cyl = makeCylinder(1.5, 2.0);
  std::vector<double> boxPerimeters, cylPerimeters;
  for (int f : facesOf(box)) boxPerimeters.push_back(loops(f)[0]->getPerimeter());
  for (int f : facesOf(cyl))
    for (gcLoop_w* l : loops(f)) cylPerimeters.push_back(l->getPerimeter());
  // Sorted so that the comparison does not depend on the order in which the body lists its faces.
  std::sort(boxPerimeters.begin(), boxPerimeters.end());
  // For the 1 x 2 x 3 box the pairs of faces give 2 (1 + 2) = 6, 2 (1 + 3) = 8 and 2 (2 + 3) = 10,
  // each twice.
  const std::vector<double> sides = {6.0, 6.0, 8.0, 8.0, 10.0, 10.0};  // 2 (a + b) per face
  ASSERT_EQ(boxPerimeters.size(), sides.size());
  for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(boxPerimeters[i], sides[i], 1e-6);
  ASSERT_EQ(cylPerimeters.size(), 4u);  // two caps, the side face's two circles
  // Radius 1.5 gives a circumference of 2 * 1.5 * pi = 3 pi, about 9.425. Each of the two circles
  // is measured twice, once from its cap and once from the side.
  for (double p : cylPerimeters) EXPECT_NEAR(p, 3.0 * 3.14159265358979, 1e-3);
  EXPECT_EQ(nullWrapper<gcLoop_w>()->getPerimeter(), 0.0);
}

TEST_F(LoopsCoedgesVerticesTest, NegativeFinOnACircle_NegatesEveryOddDerivative) {
  const int cyl = makeCylinder(1.5, 2.0);
  gcEdge_w* e = wrapped<gcEdge_w>(edgesOf(cyl))[0];
  gcCoEdge_w* pos = e->coEdge();
  gcCoEdge_w* neg = pos->partner();
  ASSERT_NE(neg, nullptr);
  ASSERT_EQ(neg->sameDirectionAsEdge(), 0);
  // Position and three derivatives of three numbers each: 3 * (3 + 1) = 12, with derivative d
  // starting at index 3 * d.
  double vp[12], vn[12];
  ASSERT_EQ(pos->evaluate(0.7, vp, 3), 1);
  ASSERT_EQ(neg->evaluate(0.7, vn, 3), 1);
  for (int d = 0; d <= 3; ++d)
    for (int i = 0; i < 3; ++i) {
      // Each derivative brings one more change of sign, so 1 and 3 are negated while 0 and 2 stay.
      const double sign = d % 2 == 1 ? -1.0 : 1.0;
      EXPECT_EQ(vn[3 * d + i], sign * vp[3 * d + i]) << "derivative " << d;
    }
  // Guards the loop above against passing on zeros, for which either sign compares equal.
  EXPECT_GT(std::abs(vp[9]) + std::abs(vp[10]), 0.1);  // a circle's third derivative is not 0
}
