// Tangency of faces: planes with planes, planes with cylinders and
// cylinders with cylinders, with the sense of their normals.
#include "brep/gcEdge_w.h"
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"
#include "topology_test_support.h"

#include <cmath>

using namespace wrtest;

namespace {

using FaceTangencyTest = WrapperTest;

gcFace_w* sideOf(int body) {
  for (gcFace_w* f : toptest::wrapped<gcFace_w>(facesOf(body)))
    if (f->isCylindrical()) return f;
  return nullptr;
}

gcFace_w* planeWithNormal(int body, const mgVector_c& n) {
  for (gcFace_w* f : toptest::wrapped<gcFace_w>(facesOf(body)))
    if (f->isPlanar() && (f->normal() - n).length() < 1e-9) return f;
  return nullptr;
}

int cylinder(double x, double r, const mgVector_c& axis = mgVector_c(0, 0, 1)) {
  const double base[3] = {x, 0.0, 0.0}, a[3] = {axis.x(), axis.y(), axis.z()};
  double h = 2.0;
  int body = 0, ifail = -1;
  CRCYSO(base, a, &r, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

// A unit-deep, unit-high box from x0 to x0 + w.
int boxFrom(double x0, double w) {
  const double base[3] = {x0 + w / 2, 0.5, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  double d = 1.0, h = 1.0;
  int body = 0, ifail = -1;
  CRBXSO(base, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

}  // namespace

TEST_F(FaceTangencyTest, CylindersAndPlanes_TangentByTheirGeometry) {
  gcFace_w* base = sideOf(cylinder(0.0, 2.0));
  gcFace_w* box = planeWithNormal(makeBox(), mgVector_c(1, 0, 0));  // the plane x = 1
  ASSERT_NE(base, nullptr);
  ASSERT_NE(box, nullptr);
  gcEdge_w* edge = base->getOneEdge(nullptr);
  struct {
    const char* what;
    gcFace_w* other;
    int want;
  } cases[] = {
      {"coaxial, equal radius", sideOf(cylinder(0.0, 2.0)), 1},
      {"radii 2 and 5, 7 apart", sideOf(cylinder(7.0, 5.0)), 1},
      {"radii 2 and 5, 3 apart", sideOf(cylinder(3.0, 5.0)), 1},
      {"radii 2 and 5, 4 apart", sideOf(cylinder(4.0, 5.0)), 0},
      {"crossing axes", sideOf(cylinder(4.0, 2.0, mgVector_c(1, 0, 0))), 0},
      {"plane at the radius", planeWithNormal(boxFrom(0.0, 2.0), mgVector_c(1, 0, 0)), 1},
      {"plane inside", box, 0},
  };
  for (auto& c : cases) {
    ASSERT_NE(c.other, nullptr) << c.what;
    EXPECT_EQ(base->isTangentlyIncident(c.other, edge, nullptr, nullptr), c.want) << c.what;
  }
  // Tilted off the plane by more than the tolerance: no longer tangent.
  gcFace_w* tilted = sideOf(cylinder(-1.0, 2.0, mgVector_c(1e-6, 0, 1)));
  gcFace_w* atRadius = planeWithNormal(makeBox(1.0, 1.0, 1.0), mgVector_c(1, 0, 0));
  ASSERT_NE(tilted, nullptr);
  EXPECT_EQ(tilted->isTangentlyIncident(atRadius, tilted->getOneEdge(nullptr), nullptr, nullptr),
            0);
}

TEST_F(FaceTangencyTest, SameSense_FollowsTheFaceNormals) {
  // The plane x = 2 faces +x; the cylinder of radius 2 touches it from
  // inside, its outward normal there +x too.
  gcFace_w* side = sideOf(cylinder(0.0, 2.0));
  gcFace_w* plane = planeWithNormal(makeBox(2.0, 1.0, 1.0), mgVector_c(1, 0, 0));
  gcFace_w* facing = planeWithNormal(boxFrom(2.0, 1.0), mgVector_c(-1, 0, 0));
  ASSERT_NE(side, nullptr);
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(facing, nullptr);
  // The end point of the edge passed must lie at the touching line.
  gcEdge_w* seam = nullptr;
  gcEdge_w** edges = nullptr;
  int n = 0;
  side->getEdges(&n, &edges);
  for (int i = 0; i < n; ++i) {
    mgPoint_c s;
    if (edges[i]->getEndPts(&s, nullptr) >= 0 && s.distance(mgPoint_c(2, 0, 0)) < 1e-9)
      seam = edges[i];
  }
  PK_MEMORY_free(edges);
  if (seam == nullptr) GTEST_SKIP() << "no edge of the side starts on the x axis";
  int same = -1;
  mgUnitVector_c normal;
  EXPECT_EQ(side->isTangentlyIncident(plane, seam, &normal, &same), 1);
  EXPECT_EQ(same, 1);
  EXPECT_LT((mgVector_c(normal) - mgVector_c(1, 0, 0)).length(), 1e-9);
  EXPECT_EQ(side->isTangentlyIncident(facing, seam, nullptr, &same), 1);
  EXPECT_EQ(same, 0);
}

TEST_F(FaceTangencyTest, BoxFaces_PlanesTangentOnlyWhenParallel) {
  const int box = makeBox();
  gcFace_w* top = planeWithNormal(box, mgVector_c(0, 0, 1));
  gcFace_w* bottom = planeWithNormal(box, mgVector_c(0, 0, -1));
  gcFace_w* front = planeWithNormal(box, mgVector_c(0, -1, 0));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(front, nullptr);
  int same = -1;
  EXPECT_EQ(top->isTangentlyIncident(front, nullptr, nullptr, &same), 0);  // across their edge
  EXPECT_EQ(same, 0);
  EXPECT_EQ(top->isTangentlyIncident(bottom, nullptr, nullptr, &same), 0);  // no common edge
  // With an edge given, parallel planes count; their normals oppose.
  mgUnitVector_c normal;
  EXPECT_EQ(top->isTangentlyIncident(bottom, top->getOneEdge(nullptr), &normal, &same), 1);
  EXPECT_EQ(same, 0);
  EXPECT_LT((mgVector_c(normal) - mgVector_c(0, 0, -1)).length(), 1e-9);

  // A box has no tangent neighbours; the count is the list's.
  gcEntityList_c list;
  list.add(front);
  EXPECT_EQ(top->getTangeInciFaces(&list, 1), 1);
  gcFace_w* side = sideOf(toptest::makeCylinder());
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->getTangeInciFaces(&list, 1), 1);
  list.destroy();
}

namespace {

// Unites with coplanar faces merged, so the slab has six faces.
int unite(int target, int tool) {
  int nopts = 2, ops[2] = {BOOL_unite, BOOL_merge}, list = 0, n = 0, ifail = -1;
  BOPBYS(&target, &tool, &nopts, ops, nullptr, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  if (list != 0) DELENT(&list, &ifail);
  return target;
}

// A stadium-shaped slab: a 10 x 4 x 2 box with half-round ends of radius 2,
// its flat sides running smoothly into the round ends.
int stadium() {
  const double base[3] = {0, 0, 0}, up[3] = {0, 0, 1};
  double w = 10, d = 4, h = 2, r = 2;
  int body = 0, left = 0, right = 0, ifail = -1;
  CRBXSO(base, up, &w, &d, &h, &body, &ifail);
  const double l[3] = {-5, 0, 0}, rr[3] = {5, 0, 0};
  CRCYSO(l, up, &r, &h, &left, &ifail);
  CRCYSO(rr, up, &r, &h, &right, &ifail);
  return unite(unite(body, left), right);
}

std::vector<gcFace_w*> members(const gcEntityList_c& list) {
  std::vector<gcFace_w*> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(reinterpret_cast<gcFace_w*>(list.getAt(i)));
  return out;
}

}  // namespace

TEST_F(FaceTangencyTest, IncidentFaces_AcrossEdgesOnceAndStoppedOrPassedByTheExclusions) {
  const int box = makeBox();
  gcFace_w* top = planeWithNormal(box, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  gcEntityList_c all;
  EXPECT_EQ(top->getIncidentFaces(&all, 0, 10.0, nullptr, 0), 1);
  const std::vector<gcFace_w*> around = members(all);
  ASSERT_EQ(around.size(), 4u);  // the four sides, not the bottom, not itself
  for (gcFace_w* f : around) EXPECT_LT(std::fabs(f->normal() % mgVector_c(0, 0, 1)), 1e-12);
  // Every edge of a box is sharp.
  gcEntityList_c smooth;
  top->getIncidentFaces(&smooth, 1, 10.0, nullptr, 0);
  EXPECT_EQ(smooth.count(), 0);
  // The first neighbour excluded: the scan ends there, or passes over it.
  gcEntityList_c exclude;
  exclude.add(around[0]);
  gcEntityList_c stopped, passed;
  top->getIncidentFaces(&stopped, 0, 10.0, &exclude, 0);
  top->getIncidentFaces(&passed, 0, 10.0, &exclude, 1);
  EXPECT_EQ(stopped.count(), 0);
  EXPECT_EQ(members(passed), std::vector<gcFace_w*>(around.begin() + 1, around.end()));
}

TEST_F(FaceTangencyTest, AlongTangency_WalksRoundTheSmoothSidesOfAStadium) {
  const int body = stadium();
  gcFace_w* side = planeWithNormal(body, mgVector_c(0, 1, 0));
  ASSERT_NE(side, nullptr);
  gcEntityList_c chain;
  side->findFacesAlongTangecy(chain, side, 1);
  // The other flat side and the two round ends; the top and bottom lie
  // across sharp edges.
  ASSERT_EQ(facesOf(body).size(), 6u);
  const std::vector<gcFace_w*> found = members(chain);
  ASSERT_EQ(found.size(), 3u);
  int round = 0, flat = 0;
  for (gcFace_w* f : found) {
    EXPECT_NE(f, side);
    if (f->isCylindrical()) ++round;
    if (f->isPlanar() && (f->normal() - mgVector_c(0, -1, 0)).length() < 1e-9) ++flat;
  }
  EXPECT_EQ(round, 2);
  EXPECT_EQ(flat, 1);
  // Tangent incidence agrees: both ends meet the side tangentially.
  gcEntityList_c tangent;
  EXPECT_EQ(side->getTangeInciFaces(&tangent, 1), 2);
  for (gcFace_w* f : members(tangent)) EXPECT_TRUE(f->isCylindrical());
  // The four straight edges where the sides run into the ends, and no other.
  int tangentEdges = 0;
  for (gcEdge_w* e : toptest::wrapped<gcEdge_w>(edgesOf(body))) {
    int same = -1;
    if (e->isTangentEdge(nullptr, &same) == 0) continue;
    ++tangentEdges;
    EXPECT_EQ(same, 1);  // both faces' normals point out of the slab
    EXPECT_EQ(e->isLinear(), 1);
  }
  EXPECT_EQ(tangentEdges, 4);
}

TEST_F(FaceTangencyTest, SmoothNeighbors_FollowTheTopEdgesRoundAStadium) {
  const int body = stadium();
  gcFace_w* side = planeWithNormal(body, mgVector_c(0, 1, 0));
  ASSERT_NE(side, nullptr);
  // The side's top edge: the one whose ends both lie at z = 2.
  gcEdge_w* top = nullptr;
  gcEdge_w** edges = nullptr;
  int n = 0;
  side->getEdges(&n, &edges);
  for (int i = 0; i < n; ++i) {
    mgPoint_c a, b;
    if (edges[i]->getEndPts(&a, &b) == 2 && std::fabs(a.z() - 2) < 1e-9 &&
        std::fabs(b.z() - 2) < 1e-9)
      top = edges[i];
  }
  gc_MemoryFree(edges);
  ASSERT_NE(top, nullptr);
  suPtrArray faces, chain;
  faces.SetAtGrow(0, side);
  chain.SetAtGrow(0, top);
  // Round one end, along the far side and round the other end; back at the
  // first side the walk stops.
  EXPECT_EQ(gcFace_w::getSmoothNeighbors(&faces, &chain), 3);
  ASSERT_EQ(chain.GetSize(), 4);
  int round = 0;
  for (int i = 1; i < 4; ++i) {
    auto* e = static_cast<gcEdge_w*>(chain.GetAt(i));
    mgPoint_c a, b;
    ASSERT_EQ(e->getEndPts(&a, &b), 2);
    EXPECT_NEAR(a.z(), 2.0, 1e-9);
    EXPECT_NEAR(b.z(), 2.0, 1e-9);
    round += static_cast<gcFace_w*>(faces.GetAt(i))->isCylindrical();
  }
  EXPECT_EQ(round, 2);
}

TEST_F(FaceTangencyTest, MatchingEdges_PairEdgesByTheirEndsAndClosedOnesByPoints) {
  const int cyl = cylinder(0.0, 2.0);
  gcFace_w* side = sideOf(cyl);
  gcFace_w* cap = planeWithNormal(cyl, mgVector_c(0, 0, 1));
  ASSERT_NE(side, nullptr);
  ASSERT_NE(cap, nullptr);
  gcEntityList_c mine, matches;
  EXPECT_EQ(cap->getMatchingEdges(side, &mine, &matches), 1);
  ASSERT_EQ(mine.count(), 1);
  ASSERT_EQ(matches.count(), 1);
  EXPECT_EQ(mine.getAt(0), matches.getAt(0));  // the circle they share
  // The side has a circle the cap lacks: not every edge matches.
  gcEntityList_c sideEdges, found;
  EXPECT_EQ(side->getMatchingEdges(cap, &sideEdges, &found), 0);
  EXPECT_EQ(sideEdges.count(), 2);
  EXPECT_EQ(found.count(), 1);

  // A box face against the box: each of its edges matches itself.
  const int box = makeBox();
  gcFace_w* face = planeWithNormal(box, mgVector_c(0, 0, 1));
  suPtrArray these, others, codes;
  face->getMatchedEdges(gc_wrap<gcBody_w>(box), these, others, codes);
  int same = 0;
  for (int i = 0; i < these.GetSize(); ++i) same += these.GetAt(i) == others.GetAt(i);
  EXPECT_EQ(same, 4);
  EXPECT_NE(face->getShell(), nullptr);
}
