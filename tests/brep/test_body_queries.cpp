// The body wrapper's edits, measures, walkers, searches and flags, and the
// shell and region wrappers, on real bodies.
#include "boolean_test_support.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcRegion_w.h"
#include "brep/gcShell_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcPointerAttrib_w.h"
#include "platform/gcFacetContainer_c.h"

using namespace booltest;

namespace {

// Runs the body wrapper's merging, measuring, walking, searching and flag methods on boxes and
// cylinders whose counts and positions can be worked out by hand. Shell, region, face and curve
// wrappers reached from a body are checked against it, in two tests even after the body is
// destroyed. Results that depend on kernel order are tallied or looked up by position. Several
// tests set a flag or id first and then query it, so the order of the statements matters.
class BodyQueryTest : public enginetest::EngineTest {};

// The face of the body whose box lies in the plane coordinate[axis] = at.
gcFace_w* faceAt(gcBody_w* b, int axis, double at) {
  for (int f : facesOf(b)) {
    const std::vector<double> bb = boxOf(f);
    // The box holds three low values followed by three high ones. Both values on the axis must
    // equal the given coordinate, so only a face flat across that axis is found.
    if (std::abs(bb[axis] - at) < 1e-9 && std::abs(bb[axis + 3] - at) < 1e-9)
      return gc_wrap<gcFace_w>(f);
  }
  return nullptr;
}

}  // namespace

TEST_F(BodyQueryTest, EraseSeamsMergesTheFacesAUniteLeftAndKeepsTheTarget) {
  gcBody_w* target = box(10, 10, 10);
  gcFace_w* bottom = faceAt(target, 2, 0);
  ASSERT_NE(bottom, nullptr);
  int count = 0;
  ASSERT_TRUE(target->unite(box(10, 10, 10, 10, 0, 0), &count, 0).isEmpty());
  // The boxes meet at x = 5 and lose the two touching faces: 12 - 2 = 10. Top, bottom and the two
  // long sides are each still in two coplanar pieces, and merging those four pairs leaves 6.
  EXPECT_EQ(target->getNumberFaces(), 10);
  target->eraseSeams();
  EXPECT_EQ(target->getNumberFaces(), 6);
  EXPECT_TRUE(alive(target));
  // The wrapper fetched before the unite must stay valid, so merging has to keep this face and
  // absorb its neighbour.
  EXPECT_TRUE(alive(bottom));
  EXPECT_NEAR(volumeOf(target), 2000, 2000 * 1e-9);
  EXPECT_EQ(faultOf(target), 0);
  target->destroy(0);
}

TEST_F(BodyQueryTest, ShellsAndRegionsOfABlockWithACavity) {
  gcBody_w* block = box(4, 4, 4);
  int count = 0;
  // The small box spans z from 1.5 to 2.5 inside a block from 0 to 4. It touches no wall, so the
  // subtraction leaves a closed cavity with its own shell.
  ASSERT_TRUE(block->subtract(box(1, 1, 1, 0, 0, 1.5), &count, nullptr).isEmpty());
  gcEntityArray_c shells;
  ASSERT_EQ(block->getShells(&shells), 2);
  // Shells are tallied by sign, 1 for the outside and -1 for the cavity, so their order does not
  // matter.
  int outer = 0, inner = 0;
  for (int i = 0; i < 2; ++i) {
    gcShell_w* s = shells.at<gcShell_w>(i);
    EXPECT_EQ(s->getBody(), block);
    EXPECT_EQ(s->isClosed(), 1);
    gcEntityArray_c faces;
    gcEntityList_c edges;
    EXPECT_EQ(s->getOrientedFaces(&faces), 6);
    EXPECT_EQ(s->getEdges(edges), 12);
    EXPECT_EQ(edges.count(), 12);
    (s->getSign() == 1 ? outer : s->getSign() == -1 ? inner : count) += 1;
  }
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
  gcEntityArray_c regions;
  const int n = block->getRegions(&regions);
  int solid = 0;
  for (int i = 0; i < n; ++i) {
    solid += regions.at<gcRegion_w>(i)->isSolid();
    EXPECT_EQ(regions.at<gcRegion_w>(i)->getBody(), block);
  }
  // Only the material between the two shells is solid; the remaining regions are empty space, the
  // first in the list among them.
  EXPECT_EQ(solid, 1);
  EXPECT_EQ(regions.at<gcRegion_w>(0)->isSolid(), 0);
  block->destroy(0);
  // The region wrapper can still be asked after its body has gone, and it then answers null.
  EXPECT_EQ(regions.at<gcRegion_w>(0)->getBody(), nullptr);
}

TEST_F(BodyQueryTest, NegateTurnsTheShellInsideOutAndMeasuresFollow) {
  gcBody_w* b = box(1, 2, 2);
  // The extent is the box's diagonal: the root of 1 + 4 + 4 is 3.
  EXPECT_NEAR(b->maxExtent(), 3.0, 1e-12);
  EXPECT_EQ(b->getState(), PART_STATE_new);
  const int small = b->getSize();
  EXPECT_GT(small, 0);
  EXPECT_EQ(b->negate(), 1);
  gcEntityArray_c shells;
  ASSERT_EQ(b->getShells(&shells), 1);
  // Turning the body inside out flips its only shell from 1 to -1, and the self-intersection check
  // still finds nothing.
  EXPECT_EQ(shells.at<gcShell_w>(0)->getSign(), -1);
  EXPECT_EQ(b->isSelfIntersecting(), 0);
  gcBody_w* c = box(10, 10, 10);
  int count = 0;
  ASSERT_TRUE(c->subtract(cylinder(1, 10), &count, nullptr).isEmpty());
  EXPECT_GT(c->getSize(), small);
  // Being volatile, the zero is read at run time, so the compiler cannot treat the null wrapper as
  // a known constant.
  volatile int zero = 0;
  EXPECT_EQ(gc_wrap<gcBody_w>(zero)->getSize(), 0);
  b->destroy(0);
  c->destroy(0);
}

TEST_F(BodyQueryTest, WalkersVisitFacesAndCoedges) {
  gcBody_w* b = box(1, 2, 3);
  int faces = 0;
  b->doForAllFacesIf([](gcFace_w*, void* n) { ++*static_cast<int*>(n); }, &faces,
                     [](gcFace_w* f, void*, void*) { return f->isPlanar(); }, nullptr);
  EXPECT_EQ(faces, 6);
  int coedges = 0;
  b->doForAllCoEdgesIf([](gcCoEdge_w*, void* n, int) { ++*static_cast<int*>(n); }, &coedges,
                       nullptr, nullptr);
  // Six faces with four edges each give 24 coedges, two for each of the 12 edges. A null condition
  // lets every one through.
  EXPECT_EQ(coedges, 24);
  int forward = 0;
  b->doForAllCoEdgesIf([](gcCoEdge_w*, void* n, int) { ++*static_cast<int*>(n); }, &forward,
                       [](gcCoEdge_w* c, void*, void*, int) { return c->sameDirectionAsEdge(); },
                       nullptr);
  // Of the two coedges on an edge, one runs with it and one against it, so the condition keeps
  // half of the 24.
  EXPECT_EQ(forward, 12);
  b->destroy(0);
}

TEST_F(BodyQueryTest, SearchesByGeometry) {
  gcBody_w* c = cylinder(1, 2);
  mgPoint_c origin(0, 0, 0), off(3, 0, 0);
  mgUnitVector_c z(0, 0, 1), minusZ(0, 0, -1);
  EXPECT_NE(c->getFaceWithAxis(origin, z), nullptr);
  // The direction fits but the point is 3 away from the axis, so the line as a whole has to match.
  EXPECT_EQ(c->getFaceWithAxis(off, z), nullptr);
  gcFace_w* base = c->getAPlanarFaceWithNormal(&minusZ);
  ASSERT_NE(base, nullptr);
  EXPECT_NEAR(boxOf(gc_tagOf(base))[5], 0, 1e-9);
  gcFace_w* topFace = c->getAPlanarFaceWithNormal(&z);
  ASSERT_NE(topFace, nullptr);
  EXPECT_NE(topFace, base);
  // The origin lies on the base, whose outward normal is -z, so point and normal together select
  // that face.
  EXPECT_EQ(c->getPlanarFace(&origin, &minusZ), base);
  gcEntityList_c list;
  // Without a normal, the point alone decides. The top at z = 2 does not contain it, which leaves
  // one face.
  EXPECT_EQ(c->getPlanarFaceList(&origin, &list, nullptr), 1);
  mgPoint_c closest;
  double d = -1;
  EXPECT_EQ(c->closestPointOnWire(mgPoint_c(5, 0, 1), &closest, &d, nullptr), 1);
  // The nearest point of the curved side is (1, 0, 1), 4 away. The rims at z = 0 and z = 2 are
  // about 4.12 away, so the method does not measure to the edges alone.
  EXPECT_NEAR(d, 4, 1e-9);
  c->destroy(0);
}

// Two faces carry the value; one of them borders a face carrying the
// excluded value, so the search gives the other alone.
TEST_F(BodyQueryTest, TrackingSearchDropsFacesNextToTheExcludedValue) {
  gcBody_w* b = box(10, 10, 10);
  gcFace_w* top = faceAt(b, 2, 10);
  gcFace_w* left = faceAt(b, 0, -5);
  gcFace_w* right = faceAt(b, 0, 5);
  top->setTrackingId(3);
  left->setTrackingId(3);
  right->setTrackingId(4);  // borders the top, not the left
  int count = -1;
  gcEntityList_c list;
  // An excluded value of 0 filters nothing. Either face may come first, so both are accepted.
  gcFace_w* first = b->getFaceFromTrackingId(3, 0, &count, &list);
  EXPECT_TRUE(first == top || first == left);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list.count(), 2);
  count = -1;
  gcEntityList_c thin;
  // The top shares an edge with the right face, which carries 4, and drops out. The left face lies
  // opposite the right one and stays.
  EXPECT_EQ(b->getFaceFromTrackingId(3, 4, &count, &thin), left);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(thin.count(), 1);
  // The second search does not see ids set through setTrackingId. It writes a count of 0 and
  // accepts a null list.
  EXPECT_EQ(b->getFaceFromTrackingId2(3, 0, &count, nullptr), nullptr);
  EXPECT_EQ(count, 0);
  gcEdge_w* e = gc_wrap<gcEdge_w>(edgesOf(b)[5]);
  e->setTrackingId(77);
  EXPECT_EQ(b->getEdgeFromTrackingId(77), e);
  EXPECT_EQ(b->getEdgeFromTrackingId(78), nullptr);
  b->destroy(0);
}

TEST_F(BodyQueryTest, TimeStampsAndFlags) {
  gcBody_w* b = box(1, 1, 1);
  EXPECT_EQ(b->getTimeStamp(0), 100u);
  EXPECT_EQ(b->isSameTimeStamp(100), 1);
  b->updateTimeStamp(7, 0);
  EXPECT_EQ(b->getTimeStamp(0), 7u);
  EXPECT_EQ(b->isSameTimeStamp(100), 0);
  // The flip flag belongs to wires only.
  b->setFlipAttribute();
  // On a solid the setter does nothing, and the removal that follows is harmless.
  EXPECT_EQ(b->hasFlipAttribute(), 0);
  b->removeFlipAttribute();
  EXPECT_EQ(b->isSectionedViewBody(), 0);
  EXPECT_EQ(b->getCurvatureDisplay(), 0);
  gcFace_w* face = gc_wrap<gcFace_w>(facesOf(b)[3]);
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(face, gcPointerAttrib_w::CurvatureFlag_ad,
                                             reinterpret_cast<void*>(1)),
            nullptr);
  EXPECT_EQ(face->getCurvatureDisplay(), 1);
  // One flagged face is enough for the body to report the flag.
  EXPECT_EQ(b->getCurvatureDisplay(), 1);
  // A stored tessellation's facets of the face carry the flag too, until
  // the reset.
  ASSERT_EQ(b->tessellate(50, nullptr, nullptr, 0, 0, 0), 1);
  gcFacetContainer_c* facets = face->getFacetContainer(nullptr);
  ASSERT_NE(facets, nullptr);
  // The facets are flagged by hand, so that the reset has to clear them as well as the face's
  // attribute.
  facets->curvatureDisplay = 1;
  b->resetCurvatureDisplay();
  EXPECT_EQ(face->getCurvatureDisplay(), 0);
  EXPECT_EQ(b->getCurvatureDisplay(), 0);
  EXPECT_EQ(facets->curvatureDisplay, 0);
  gcEntityArray_c faces;
  ASSERT_EQ(b->getFaces(&faces), 6);
  EXPECT_EQ(b->isFaceInBody(6, faces), 1);
  gcBody_w* other = box(1, 1, 1, 5);
  // Another box of the same size does not contain these faces: membership goes by identity, not by
  // shape.
  EXPECT_EQ(other->isFaceInBody(6, faces), 0);
  EXPECT_EQ(b->isSheet(), 0);
  EXPECT_EQ(b->isGeneral(), 0);
  b->destroy(0);
  other->destroy(0);
}

// A construction curve follows its edge and belongs to the body's part:
// copied with the body, deleted with it.
TEST_F(BodyQueryTest, ConstructionCurveOfAnEdgeJoinsThePart) {
  gcBody_w* c = cylinder(2, 3);
  gcEdge_w* ring = c->getFirstEdge();
  ASSERT_NE(ring, nullptr);
  gcCurve_w* added = c->addConstructionCurve(ring);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->identity(), 3005);
  // Lengths of B-curves come from a polyline of chord 1e-4.
  EXPECT_NEAR(added->getLength(nullptr), 2 * kPi * 2, 1e-3);
  // It lies on the edge's circle: a point of that circle is on it.
  const double z = boxOf(gc_tagOf(ring))[2];
  double d = -1;
  EXPECT_EQ(added->getNearestPt(mgPoint_c(0, 2, z), nullptr, nullptr, &d), 1);
  EXPECT_NEAR(d, 0, 1e-9);
  EXPECT_EQ(c->addConstructionCurve(nullptr), nullptr);
  c->destroy(0);
  // The curve belongs to the part, so the wrapper must not be used once the body is destroyed.
  EXPECT_FALSE(alive(added));
}
