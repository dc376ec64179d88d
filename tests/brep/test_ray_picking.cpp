// Picking with rays: a drilled block's faces in order along the ray with
// their distances, edges and vertices within the aperture, silhouette curves
// of a cylinder, the hidden faces of section-cut and sectioned-view bodies,
// and the pick rays of single curves and edges.
#include <cmath>
#include <vector>

#include "boolean_test_support.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcPointerAttrib_w.h"

using namespace booltest;

namespace {

class RayPickTest : public enginetest::EngineTest {
 protected:
  // A 10 x 10 x 10 block (x, y in [-5, 5], z in [0, 10]) with a hole of
  // radius 2 along z through its middle.
  static gcBody_w* drilledBlock() {
    gcBody_w* b = box(10, 10, 10);
    EXPECT_TRUE(b->subtract(cylinder(2, 12, 0, 0, -1), nullptr, nullptr).isEmpty());
    return b;
  }
};

struct Hits {
  int n = 0;
  std::vector<gcTopEnt_w*> entities;
  std::vector<double> distances;
  mgPoint_c first;
};

Hits rayHits(const gcBody_w* body, const mgPoint_c& origin, const mgUnitVector_c& dir,
             double aperture, uoSelectType_e select) {
  Hits h;
  gcEntityList_c list;
  double* d = nullptr;
  h.n = body->getRayHits(&origin, &dir, aperture, select, &list, d, &h.first);
  EXPECT_EQ(list.count(), h.n);
  for (int i = 0; i < list.count(); ++i) h.entities.push_back(list.getAt(i));
  if (h.n > 0) {
    EXPECT_NE(d, nullptr);
    h.distances.assign(d, d + h.n);
  } else {
    EXPECT_EQ(d, nullptr);
  }
  delete[] d;
  return h;
}

int classOf(gcTopEnt_w* e) { return e->identity(-1); }

gcEdge_w* edgeThrough(gcBody_w* body, const mgPoint_c& p) {
  int n = 0;
  gcEdge_w** edges = nullptr;
  body->getEdges(&n, &edges);
  gcEdge_w* found = nullptr;
  for (int i = 0; i < n && !found; ++i)
    if (edges[i]->isPointOn(p, 1e-9)) found = edges[i];
  PK_MEMORY_free(edges);
  return found;
}

gcFace_w* planarFace(gcBody_w* body, const mgPoint_c& p, const mgUnitVector_c& n) {
  mgUnitVector_c normal = n;
  mgPoint_c at = p;
  return body->getPlanarFace(&at, &normal);
}

void hide(gcFace_w* f) {
  ASSERT_NE(f, nullptr);
  gcPointerAttrib_w::makeAttribute(f, gcPointerAttrib_w::invisibleFace_ad,
                                   reinterpret_cast<void*>(1));
}

}  // namespace

TEST_F(RayPickTest, ThroughDrilledBlock_FacesInOrderWithDistancesFromTheOrigin) {
  gcBody_w* block = drilledBlock();
  // From inside the picking box, and from far behind it: distances count
  // from the given origin, not from where the ray enters the box.
  for (double back : {20.0, 1000.0}) {
    const Hits h = rayHits(block, mgPoint_c(-back, 0, 5), mgUnitVector_c(1, 0, 0), 0.01,
                           uo_GenSelFACES);
    ASSERT_EQ(h.n, 4) << back;
    const double expect[4] = {back - 5, back - 2, back + 2, back + 5};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(h.distances[static_cast<std::size_t>(i)], expect[i], 1e-7) << back << " " << i;
      EXPECT_EQ(classOf(h.entities[static_cast<std::size_t>(i)]), gcEnt_w::faceType());
    }
    // The hole's face is met twice, on the way in and out.
    EXPECT_EQ(h.entities[1], h.entities[2]);
    auto* entry = static_cast<gcFace_w*>(h.entities[0]);
    EXPECT_NEAR(entry->normal().x(), -1.0, 1e-12);
    EXPECT_NEAR(h.first.x(), -5.0, 1e-9);
  }
}

TEST_F(RayPickTest, RayAwayFromPickingBox_NoHitsAndNoDistances) {
  gcBody_w* block = drilledBlock();
  const uoSelectType_e all = uo_GenSelFACES | uo_GenSelEDGES | uo_GenSelVERTICES |
                             uo_GenSelSILHOUETTES;
  const Hits h = rayHits(block, mgPoint_c(600, 0, 5), mgUnitVector_c(1, 0, 0), 0.1, all);
  EXPECT_EQ(h.n, 0);
  EXPECT_EQ(NOXK_call_count("RAYFIR") + NOXK_call_count("PICKEN"), 0);
}

TEST_F(RayPickTest, EdgesAndVerticesWithinAperture_GatheredBeforeFaces) {
  gcBody_w* block = drilledBlock();
  // Down the plane x = 5.02 past the two vertical edges at x = 5.
  Hits h = rayHits(block, mgPoint_c(5.02, 15, 5), mgUnitVector_c(0, -1, 0), 0.05,
                   uo_GenSelEDGES | uo_GenSelVERTICES);
  ASSERT_EQ(h.n, 2);
  EXPECT_EQ(h.entities[0], edgeThrough(block, mgPoint_c(5, 5, 5)));
  EXPECT_EQ(h.entities[1], edgeThrough(block, mgPoint_c(5, -5, 5)));
  EXPECT_NEAR(h.distances[0], 10.0, 1e-7);
  EXPECT_NEAR(h.distances[1], 20.0, 1e-7);
  // Corner to corner: the vertices come first, then the corners' edges,
  // then the faces; each kind nearest first.
  const double r3 = std::sqrt(3.0);
  h = rayHits(block, mgPoint_c(15, 15, 20), mgUnitVector_c(-1, -1, -1), 1e-3,
              uo_GenSelVERTICES | uo_GenSelEDGES);
  ASSERT_EQ(h.n, 8);
  EXPECT_EQ(classOf(h.entities[0]), gcEnt_w::vertexType());
  EXPECT_EQ(classOf(h.entities[1]), gcEnt_w::vertexType());
  EXPECT_NEAR(h.distances[0], 10 * r3, 1e-7);
  EXPECT_NEAR(h.distances[1], 20 * r3, 1e-7);
  for (std::size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(classOf(h.entities[i]), gcEnt_w::edgeType());
    EXPECT_NEAR(h.distances[i], i < 5 ? 10 * r3 : 20 * r3, 1e-6);
  }
  // firstHit: the first point of the last kind hit (vertices).
  EXPECT_NEAR(h.first.x(), 5.0, 1e-7);
}

TEST_F(RayPickTest, VerticesAlone_NoRenderPreparation) {
  gcBody_w* block = drilledBlock();
  NOXK_reset_call_counts();
  const Hits h = rayHits(block, mgPoint_c(15, 15, 20), mgUnitVector_c(-1, -1, -1), 1e-3,
                         uo_GenSelVERTICES);
  EXPECT_EQ(h.n, 2);
  EXPECT_EQ(NOXK_call_count("CRMINO"), 0);
  EXPECT_EQ(NOXK_call_count("RRVIND"), 0);
  rayHits(block, mgPoint_c(15, 15, 20), mgUnitVector_c(-1, -1, -1), 1e-3, uo_GenSelEDGES);
  EXPECT_EQ(NOXK_call_count("RRVIND"), 1);
}

TEST_F(RayPickTest, SilhouettesOfCylinder_PickedFromThePartsCurves) {
  gcBody_w* cyl = cylinder(1.0, 2.0);
  // The two outlines of the side seen along x, as the silhouette display
  // leaves them in the body's part.
  for (double y : {1.0, -1.0}) {
    gcLine_w* l = gcLine_w::make(mgPoint_c(0, y, 0), mgUnitVector_c(0, 0, 1));
    gcTrimmedCurve_w* t = gcTrimmedCurve_w::make(l, 0.0, 2.0);
    l->destroy();
    const gcEnt_w* geometry[1] = {t};
    ASSERT_EQ(cyl->addGeometry(geometry, 1), 1);
  }
  const Hits h = rayHits(cyl, mgPoint_c(-10, 1.05, 1), mgUnitVector_c(1, 0, 0), 0.1,
                         uo_GenSelSILHOUETTES);
  ASSERT_EQ(h.n, 1);
  EXPECT_EQ(classOf(h.entities[0]), gcEnt_w::trimmedType());
  EXPECT_NEAR(h.distances[0], 10.0, 1e-9);
  EXPECT_NEAR(h.first.y(), 1.0, 1e-9);
  // Through the side instead: no outline within the aperture, two faces hit.
  EXPECT_EQ(rayHits(cyl, mgPoint_c(-10, 0.5, 1), mgUnitVector_c(1, 0, 0), 0.1,
                    uo_GenSelSILHOUETTES).n, 0);
  const Hits both = rayHits(cyl, mgPoint_c(-10, 0.5, 1), mgUnitVector_c(1, 0, 0), 0.1,
                            uo_GenSelSILHOUETTES | uo_GenSelFACES);
  ASSERT_EQ(both.n, 2);
  const double x = std::sqrt(1 - 0.25);
  EXPECT_NEAR(both.distances[0], 10 - x, 1e-7);
  EXPECT_NEAR(both.distances[1], 10 + x, 1e-7);
}

TEST_F(RayPickTest, SectionCutBody_EdgeOfTwoHiddenFacesDroppedDistancesStayPaired) {
  gcBody_w* block = drilledBlock();
  gcPointerAttrib_w::makeAttribute(block, gcPointerAttrib_w::surfaceCutBody_ad,
                                   reinterpret_cast<void*>(1));
  hide(planarFace(block, mgPoint_c(5, 0, 5), mgUnitVector_c(1, 0, 0)));
  hide(planarFace(block, mgPoint_c(0, 5, 5), mgUnitVector_c(0, 1, 0)));
  const Hits h = rayHits(block, mgPoint_c(5.02, 15, 5), mgUnitVector_c(0, -1, 0), 0.05,
                         uo_GenSelEDGES);
  ASSERT_EQ(h.n, 1);
  EXPECT_EQ(h.entities[0], edgeThrough(block, mgPoint_c(5, -5, 5)));
  EXPECT_NEAR(h.distances[0], 20.0, 1e-7);
  // Faces: the hidden x = 5 face goes, the others stay.
  const Hits f = rayHits(block, mgPoint_c(-20, 0, 5), mgUnitVector_c(1, 0, 0), 0.01,
                         uo_GenSelFACES);
  ASSERT_EQ(f.n, 3);
  EXPECT_NEAR(f.distances[2], 22.0, 1e-7);
}

TEST_F(RayPickTest, SectionedViewBody_HitsNextToHiddenFacesDropped) {
  gcBody_w* block = drilledBlock();
  gcPointerAttrib_w::makeAttribute(block, gcPointerAttrib_w::trackBody_ad,
                                   reinterpret_cast<void*>(1));
  hide(planarFace(block, mgPoint_c(0, 5, 5), mgUnitVector_c(0, 1, 0)));
  // The x = 5 face shares vertices with the hidden y = 5 face, the x = -5
  // face too; the hole's face does not.
  const Hits f = rayHits(block, mgPoint_c(-20, 0, 5), mgUnitVector_c(1, 0, 0), 0.01,
                         uo_GenSelFACES);
  ASSERT_EQ(f.n, 2);
  EXPECT_NEAR(f.distances[0], 18.0, 1e-7);
  EXPECT_NEAR(f.distances[1], 22.0, 1e-7);
  // Of the two vertical edges at x = 5 only the one at y = 5 ends at the
  // hidden face's vertices.
  const Hits e = rayHits(block, mgPoint_c(5.02, 15, 5), mgUnitVector_c(0, -1, 0), 0.05,
                         uo_GenSelEDGES);
  ASSERT_EQ(e.n, 1);
  EXPECT_EQ(e.entities[0], edgeThrough(block, mgPoint_c(5, -5, 5)));
  EXPECT_NEAR(e.distances[0], 20.0, 1e-7);
}

TEST_F(RayPickTest, ProcessVisibleEntities_CompactsDistances) {
  gcBody_w* block = drilledBlock();
  gcFace_w* top = planarFace(block, mgPoint_c(0, 0, 10), mgUnitVector_c(0, 0, 1));
  gcFace_w* bottom = planarFace(block, mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, -1));
  gcFace_w* side = planarFace(block, mgPoint_c(5, 0, 5), mgUnitVector_c(1, 0, 0));
  hide(top);
  gcTopEnt_w* ents[3] = {top, bottom, side};
  double d[3] = {1.0, 2.0, 3.0};
  gcEntityList_c out;
  // The top is hidden; the side touches it at its vertices; the bottom
  // shares no vertex with it.
  EXPECT_EQ(gcBody_w::processVisibleEntities(&out, 3, ents, d), 1);
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.getAt(0), bottom);
  EXPECT_EQ(d[0], 2.0);
}

TEST_F(RayPickTest, FirstRayHit_OutwardNormalAlsoOnReversedFaces) {
  gcBody_w* block = drilledBlock();
  struct Case {
    mgPoint_c origin;
    double hitX, normalX;
    int opposite;
  } cases[] = {
      {mgPoint_c(-20, 0, 5), -5.0, -1.0, -1},  // planar entry face
      {mgPoint_c(0, 0, 5), 2.0, -1.0, 1},      // the hole: its normal faces the axis
  };
  for (const Case& c : cases) {
    gcFace_w* face = nullptr;
    mgPoint_c p;
    gcSurfaceParam_c uv;
    mgUnitVector_c n;
    ASSERT_EQ(block->getFirstRayHit(c.origin, mgUnitVector_c(1, 0, 0), &face, &p, &uv, &n), 1);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(p.x(), c.hitX, 1e-9);
    EXPECT_NEAR(n.x(), c.normalX, 1e-9);
    if (c.opposite == 1) {
      EXPECT_EQ(face->oppositeSense(), 1);
    }
    mgPoint_c on;
    ASSERT_EQ(face->getSurface()->evaluatePoint(uv.u(), uv.v(), &on), 1);
    EXPECT_NEAR(on.x(), c.hitX, 1e-7);
    EXPECT_NEAR(on.z(), 5.0, 1e-7);
  }
  gcFace_w* face = reinterpret_cast<gcFace_w*>(1);
  mgPoint_c p;
  EXPECT_EQ(block->getFirstRayHit(mgPoint_c(-20, 0, 50), mgUnitVector_c(1, 0, 0), &face, &p,
                                  nullptr, nullptr),
            0);
  EXPECT_EQ(face, nullptr);
}

TEST_F(RayPickTest, CurveAndEdgeRays_MeasuredFromTheGivenStart) {
  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 1.0,
                                        nullptr);
  ASSERT_NE(circle, nullptr);
  struct Case {
    mgPoint_c start;
    mgUnitVector_c dir;
    int n;
    double distance;
  } cases[] = {
      {mgPoint_c(1, 0, 10), mgUnitVector_c(0, 0, -1), 1, 10.0},      // through the rim
      {mgPoint_c(1, 0, 1000), mgUnitVector_c(0, 0, -1), 1, 1000.0},  // from outside the box
      {mgPoint_c(1, 0, 600), mgUnitVector_c(0, 0, 1), 0, 0.0},       // away from the box
      {mgPoint_c(0, 0, 10), mgUnitVector_c(0, 0, -1), 0, 0.0},       // down the axis
  };
  for (const Case& c : cases) {
    gcEntityList_c hit;
    double* d = nullptr;
    EXPECT_EQ(circle->getRayHits(&c.start, &c.dir, 0.01, &hit, d), c.n);
    if (c.n > 0) {
      ASSERT_NE(d, nullptr);
      EXPECT_NEAR(d[0], c.distance, 1e-7);
      EXPECT_EQ(hit.getAt(0), circle);
    } else {
      EXPECT_EQ(d, nullptr);
      EXPECT_EQ(hit.count(), 0);
    }
    delete[] d;
  }
  EXPECT_TRUE(alive(circle));
  // An edge of the block: the hits name the edge itself, which lives on.
  gcBody_w* block = drilledBlock();
  gcEdge_w* edge = edgeThrough(block, mgPoint_c(5, 5, 5));
  ASSERT_NE(edge, nullptr);
  gcEntityList_c hits;
  double* d = nullptr;
  mgPoint_c first;
  const mgPoint_c from(5.02, 15, 3);
  const mgUnitVector_c dir(0, -1, 0);
  EXPECT_EQ(edge->getRayHits(&from, &dir, 0.05, &hits, d, &first), 1);
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d[0], 10.0, 1e-7);
  EXPECT_EQ(hits.getAt(0), edge);
  EXPECT_NEAR(first.z(), 3.0, 1e-7);
  delete[] d;
  EXPECT_EQ(block->getNumberFaces(), 7);
}
