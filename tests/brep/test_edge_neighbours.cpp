// Edges against planes, faces and other edges: parallel planes, planar
// faces across a direction, parallel edges across a face, tangent
// continuations and the overlap codes of two edges.
#include <cmath>
#include <cstdint>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgPlane_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

class EdgeNeighboursTest : public WrapperTest {};

std::vector<gcEdge_w*> edges(int body) { return wrapped<gcEdge_w>(edgesOf(body)); }

// An axis-aligned box with its low corner at (0, 0, z0).
int boxAt(double w, double d, double h, double z0) {
  const double base[3] = {w / 2, d / 2, z0}, axis[3] = {0.0, 0.0, 1.0};
  int body = 0, ifail = -1;
  CRBXSO(base, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

// The box edge on the z axis (x = y = 0).
gcEdge_w* zAxisEdge(int body) {
  for (gcEdge_w* e : edges(body)) {
    mgPoint_c s, f;
    e->getEndPts(&s, &f);
    if (std::fabs(s.x()) + std::fabs(s.y()) + std::fabs(f.x()) + std::fabs(f.y()) < 1e-12)
      return e;
  }
  return nullptr;
}

}  // namespace

TEST_F(EdgeNeighboursTest, BoxEdges_AgainstHorizontalPlanes) {
  int flat = 0, upright = 0;
  for (gcEdge_w* e : edges(makeBox(1.0, 2.0, 3.0))) {
    mgPoint_c s, f;
    e->getEndPts(&s, &f);
    const mgPlane_c atOne(mgPoint_c(5.0, 5.0, 1.0), mgUnitVector_c::zAxis);
    double d = -99.0;
    if (std::fabs(s.z() - f.z()) < 1e-12) {
      ++flat;
      ASSERT_EQ(e->isParallelToPlane(atOne, &d), 1);
      EXPECT_NEAR(d, s.z() - 1.0, 1e-9);  // signed along the normal
      const mgPlane_c own(mgPoint_c(0.0, 0.0, s.z()), mgUnitVector_c::zAxis);
      EXPECT_EQ(e->isOnPlane(own), 1);
      EXPECT_EQ(e->isOnPlane(atOne), 0);
    } else {
      ++upright;
      EXPECT_EQ(e->isParallelToPlane(atOne, &d), 0);
      EXPECT_EQ(d, -99.0);
      EXPECT_EQ(e->isOnPlane(atOne), 0);
    }
  }
  EXPECT_EQ(flat, 8);
  EXPECT_EQ(upright, 4);
}

TEST_F(EdgeNeighboursTest, BoxEdge_PlanarFaceAcrossADirection) {
  gcEdge_w* e = zAxisEdge(makeBox());
  ASSERT_NE(e, nullptr);
  mgUnitVector_c n(0.0, 0.0, 0.0);
  // Its faces have normals -x and -y: z lies across both, x across one.
  EXPECT_EQ(e->isEdgePlanar(mgUnitVector_c::zAxis, &n), 1);
  EXPECT_NEAR(n.z(), 0.0, 1e-12);
  EXPECT_EQ(e->isEdgePlanar(mgUnitVector_c::xAxis, &n), 1);
  EXPECT_NEAR(std::fabs(n.y()), 1.0, 1e-12);
  EXPECT_EQ(e->isEdgePlanar(mgUnitVector_c(1.0, 1.0, 0.0), &n), 0);
}

TEST_F(EdgeNeighboursTest, ParallelEdgeAcrossFace_IsTheOppositeSideOfTheRectangle) {
  const int box = makeBox(1.0, 2.0, 3.0);
  for (gcFace_w* f : wrapped<gcFace_w>(facesOf(box))) {
    for (gcEdge_w* e : edges(box)) {
      if (!e->isNextToFace(f)) continue;
      gcEdge_w* p = e->findParallelEdgeAcrossFace(f);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p, gcEdge_w::getOppositeEdgeInFace(e, f));
    }
  }
  gcEdge_w* e = edges(box)[0];
  EXPECT_EQ(e->findParallelEdgeAcrossFace(nullptr), nullptr);
}

TEST_F(EdgeNeighboursTest, TangentNeighbours_NoneAtSharpCornersOrWithoutVertices) {
  for (gcEdge_w* e : edges(makeBox())) {
    gcEntityList_c next, chain;
    EXPECT_EQ(e->getTangentlyIncidentEdges(&next, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(next.count(), 0);
    EXPECT_EQ(e->getAllEdgesAlongTangency(&chain, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(chain.count(), 0);
  }
  for (gcEdge_w* ring : edges(makeCylinder())) {
    if (ring->startVertex()) continue;
    gcEntityList_c next;
    EXPECT_EQ(ring->getTangentlyIncidentEdges(&next, nullptr, nullptr, nullptr), 0);
  }
}

// Two collinear edges on the z axis, the second from boxes placed along it.
TEST_F(EdgeNeighboursTest, IsMatched_CodesOfCollinearEdges) {
  gcEdge_w* e = zAxisEdge(boxAt(1.0, 2.0, 3.0, 0.0));  // z 0..3
  ASSERT_NE(e, nullptr);
  const struct {
    double h, z0;
    int thisOnOther, otherOnThis;
  } cases[] = {
      {3.0, 0.0, 1, 1},  // same extent
      {6.0, 0.0, 2, 2},  // the other contains this one
      {1.0, 1.0, 2, 2},  // this one contains the other
      {3.0, 1.5, 3, 3},  // half-way overlap
      {3.0, 3.0, 0, 0},  // end to end
      {1.0, 5.0, 0, 0},  // apart
  };
  for (const auto& c : cases) {
    gcEdge_w* o = zAxisEdge(boxAt(1.0, 2.0, c.h, c.z0));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(e->isMatched(o), c.thisOnOther) << c.h << " " << c.z0;
    EXPECT_EQ(o->isMatched(e), c.otherOnThis) << c.h << " " << c.z0;
  }
  EXPECT_EQ(e->isMatched(e), 1);
  EXPECT_EQ(e->isMatched(nullptr), 0);
}

TEST_F(EdgeNeighboursTest, MatchedEdges_ListsEveryTouchingEdgeOfTheBody) {
  gcEdge_w* e = zAxisEdge(boxAt(1.0, 2.0, 3.0, 0.0));
  const int other = boxAt(1.0, 2.0, 6.0, 0.0);
  suPtrArray these, others, codes;
  e->getMatchedEdges(gc_wrap<gcBody_w>(other), these, others, codes);
  ASSERT_EQ(these.GetSize(), 1);  // only the axis edge; the others merely touch
  EXPECT_EQ(these.GetAt(0), static_cast<void*>(e));
  EXPECT_EQ(others.GetAt(0), static_cast<void*>(zAxisEdge(other)));
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(codes.GetAt(0)), 2);
}

namespace {

// A 2 x 2 x 2 box with a cylinder of radius 1 standing on the middle of its
// back face (y = 2): the cylinder's side meets the faces x = 0 and x = 2
// tangentially, and on the top and bottom faces a half-circle arc joins
// the straight sides without a kink.
int roundedBlock() {
  int target = boxAt(2.0, 2.0, 2.0, 0.0);
  const double base[3] = {1.0, 2.0, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  double r = 1.0, h = 2.0;
  int tool = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &tool, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  int nopts = 1, op = BOOL_unite, list = 0, n = 0;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&list, &ifail);
  return target;
}

bool isUprightAt(gcEdge_w* e, double x, double y) {
  mgPoint_c s, f;
  if (!e->isLinear() || e->getEndPts(&s, &f) != 2) return false;
  return std::fabs(s.x() - x) + std::fabs(s.y() - y) + std::fabs(f.x() - x) +
             std::fabs(f.y() - y) < 1e-9 &&
         std::fabs(s.z() - f.z()) > 1.0;
}

}  // namespace

// Lines between the given (x, y) points at height z.
bool isTopLine(gcEdge_w* e, double x, double z) {
  mgPoint_c s, f;
  if (!e->isLinear() || e->getEndPts(&s, &f) != 2) return false;
  return std::fabs(s.x() - x) + std::fabs(f.x() - x) < 1e-9 && std::fabs(s.z() - z) < 1e-9 &&
         std::fabs(f.z() - z) < 1e-9 && std::fabs(s.y() - f.y()) > 1.0;
}

TEST_F(EdgeNeighboursTest, Smoothness_TangentSeamsAreSmoothCornersAreNot) {
  const int block = roundedBlock();
  int seams = 0, corners = 0;
  for (gcEdge_w* e : edges(block)) {
    if (isUprightAt(e, 0.0, 2.0) || isUprightAt(e, 2.0, 2.0)) {
      EXPECT_EQ(e->isSmooth(1.0), 1);
      ++seams;
    } else if (isUprightAt(e, 0.0, 0.0) || isUprightAt(e, 2.0, 0.0)) {
      EXPECT_EQ(e->isSmooth(1.0), 0);
      ++corners;
    }
    EXPECT_EQ(e->isConvexEdge(), 1);
  }
  EXPECT_EQ(seams, 2);
  EXPECT_EQ(corners, 2);
  for (gcEdge_w* e : edges(makeBox())) EXPECT_EQ(e->isSmooth(1.0), 0);
  for (gcEdge_w* e : edges(makeCylinder())) EXPECT_EQ(e->isSmooth(1.0), 0);
  EXPECT_EQ(nullWrapper<gcEdge_w>()->isSmooth(1.0), 0);
}

// From the straight top side at x = 0 the chain runs round the half-circle
// of the cap into the straight side at x = 2, and stops at the sharp
// corners: no upright edge joins it.
TEST_F(EdgeNeighboursTest, TangentChain_RunsRoundTheCapIntoTheOtherSide) {
  const int block = roundedBlock();
  gcEdge_w* start = nullptr;
  for (gcEdge_w* e : edges(block))
    if (isTopLine(e, 0.0, 2.0)) start = e;
  ASSERT_NE(start, nullptr);
  gcEntityList_c next;
  ASSERT_EQ(start->getTangentlyIncidentEdges(&next, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(static_cast<gcEdge_w*>(next.getAt(0))->curveType(), gcCurve_w::circleType());

  gcEntityList_c chain;
  const int added = start->getAllEdgesAlongTangency(&chain, nullptr, nullptr, nullptr);
  EXPECT_EQ(added, chain.count());
  bool otherSide = false;
  for (int i = 0; i < chain.count(); ++i) {
    gcEdge_w* e = static_cast<gcEdge_w*>(chain.getAt(i));
    EXPECT_NE(e, start);
    otherSide = otherSide || isTopLine(e, 2.0, 2.0);
    mgPoint_c a, b;
    e->getEndPts(&a, &b);
    EXPECT_NEAR(a.z(), 2.0, 1e-9);
    EXPECT_NEAR(b.z(), 2.0, 1e-9);
  }
  EXPECT_TRUE(otherSide);
}

TEST_F(EdgeNeighboursTest, ViewDirectionFace_IsTheCylinderSideWhenLookingAlongItsAxis) {
  const int cyl = makeCylinder(1.5, 2.0);
  const mgXform_c alongZ;  // view x, view y, viewing direction: the model axes
  const double m[9] = {0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
  const mgXform_c alongX(m, mgVector_c(0.0, 0.0, 0.0), 1.0);  // third column x
  for (gcEdge_w* c : edges(cyl)) {
    gcFace_w* face = nullptr;
    gcSurface_w* surface = nullptr;
    ASSERT_EQ(c->isEdgeFaceBoundIn2D(&alongZ, &face, &surface, nullptr), 1);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getSurface(), surface);
    EXPECT_EQ(face->isPlanar(), 0);
    EXPECT_EQ(c->isEdgeFaceBoundIn2D(&alongX, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(c->isEdgeFaceBoundIn2D(nullptr, nullptr, nullptr, nullptr), 0);

    // The extreme point of the circle along x lies one radius out.
    double r = 0.0;
    mgPoint_c centre;
    mgUnitVector_c axis;
    ASSERT_EQ(c->getCircleData(&r, &centre, &axis), 1);
    const mgPoint_c far = c->getExtremePoint(&mgUnitVector_c::xAxis, nullptr, nullptr);
    EXPECT_NEAR(far.distance(centre + mgVector_c(1.5, 0.0, 0.0)), 0.0, 1e-7);
  }
}

// The straight top side at x = 0 ends at y = 2 where the cap's arc carries
// it on and the upright seam leaves it at a right angle; at y = 0 only
// corners meet it.
TEST_F(EdgeNeighboursTest, TangentEdgesAtVertex_OnlyTheSmoothContinuation) {
  const int block = roundedBlock();
  gcEdge_w* side = nullptr;
  gcEdge_w* far = nullptr;
  for (gcEdge_w* e : edges(block)) {
    if (isTopLine(e, 0.0, 2.0)) side = e;
    if (isTopLine(e, 2.0, 2.0)) far = e;
  }
  ASSERT_NE(side, nullptr);
  ASSERT_NE(far, nullptr);
  for (gcVertex_w* v : {side->startVertex(), side->endVertex()}) {
    const bool atCap = std::fabs(v->point().y() - 2.0) < 1e-9;
    gcEntityList_c fins;
    ASSERT_GT(v->getCoEdges(&fins), 0);
    gcEntityList_c result;
    ASSERT_EQ(gc_tangentEdgesAtVertex(&fins, v, side, &result), atCap ? 1 : 0);
    ASSERT_EQ(result.count(), atCap ? 1 : 0);
    if (atCap) {
      gcEdge_w* arc = static_cast<gcEdge_w*>(result.getAt(0));
      EXPECT_EQ(arc->curveType(), gcCurve_w::circleType());
      EXPECT_TRUE(arc->startVertex() == v || arc->endVertex() == v);
    }
    // An edge that does not meet the vertex finds no fin of its own there.
    gcEntityList_c none;
    EXPECT_EQ(gc_tangentEdgesAtVertex(&fins, v, far, &none), 0);
    EXPECT_EQ(none.count(), 0);
  }
}
