// Trims, sections and the marker unite of bodies on real geometry: which
// piece survives, what it measures, which pieces die and what the caller's
// lists hold afterwards.
#include <cmath>

#include "boolean_test_support.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcPlane_w.h"
#include "platform/mgXform_c.h"
#include "session/gcEntityList_c.h"

using namespace booltest;

namespace {

class BodyTrimTest : public enginetest::EngineTest {};

// The face (or edge) of the body whose box centre lies nearest the point.
gcFace_w* faceNear(gcBody_w* body, double x, double y, double z, bool edge = false) {
  gcFace_w* best = nullptr;
  double bestD = 1e300;
  for (int f : edge ? edgesOf(body) : facesOf(body)) {
    std::vector<double> b = boxOf(f);
    const double dx = (b[0] + b[3]) / 2 - x, dy = (b[1] + b[4]) / 2 - y, dz = (b[2] + b[5]) / 2 - z;
    const double d = dx * dx + dy * dy + dz * dz;
    if (d < bestD) bestD = d, best = gc_wrap<gcFace_w>(f);
  }
  return best;
}

gcSheet_w* square(double z, double normalZ = 1) {
  return gcSheet_w::makeRectangle(60, 60, mgPoint_c(0, 0, z), mgUnitVector_c(0, 0, normalZ),
                                  mgUnitVector_c(1, 0, 0));
}

}  // namespace

// The 10-cube (x, y in [-5, 5], z in [0, 10]) trimmed by the tilted plane
// x + z = 7: keeping the edge at x = 5, z = 10 (in front, x + z > 7) gives
// the 320 there, keeping the face x = -5 (behind) the 680.
TEST_F(BodyTrimTest, TrimBySurfKeepsThePieceOfTheKeepFace) {
  struct Case {
    const char* name;
    double kx, ky, kz;  // the keep entity: the one nearest this point
    bool edge;
    double volume;
  } cases[] = {{"keep the left face's piece", -5, 0, 5, false, 680},
               {"keep the top right edge's piece", 5, 0, 10, true, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcBody_w* body = box(10, 10, 10);
    gcTopEnt_w* keep = faceNear(body, c.kx, c.ky, c.kz, c.edge);
    const double r = 1 / std::sqrt(2.0);
    gcPlane_w* plane = gcPlane_w::make(mgPoint_c(2, 0, 5), mgUnitVector_c(r, 0, r));
    gcEntityList_c newFaces;
    gcBody_w* kept = body->trimBySurf(plane, keep, nullptr, &newFaces);
    ASSERT_NE(kept, nullptr);
    EXPECT_NEAR(volumeOf(kept), c.volume, 1e-6);
    EXPECT_EQ(faultOf(kept), 0);
    // The one cut face of the kept piece, and the other piece gone.
    ASSERT_EQ(newFaces.count(), 1);
    int owner = 0;
    ASSERT_EQ(PK_FACE_ask_body(gc_tagOf(newFaces.getAt(0)), &owner), KERR_ok);
    EXPECT_EQ(owner, gc_tagOf(kept));
    EXPECT_TRUE(alive(body) == (kept == body));
    EXPECT_TRUE(alive(plane));
    kept->destroy(0);
    if (alive(body)) body->destroy(0);
  }
}

TEST_F(BodyTrimTest, TrimBySurfThatMissesOrCannotNameAPieceCutsNothing) {
  gcBody_w* body = box(10, 10, 10);
  const std::vector<int> faces = facesOf(body);
  gcFace_w* keep = gc_wrap<gcFace_w>(faces[0]);
  gcPlane_w* above = gcPlane_w::make(mgPoint_c(0, 0, 30), mgUnitVector_c(0, 0, 1));
  EXPECT_EQ(body->trimBySurf(above, keep, nullptr, nullptr), nullptr);
  EXPECT_EQ(facesOf(body), faces);
  // A keep entity that is no face or edge: the body is not cut at all.
  gcPlane_w* through = gcPlane_w::make(mgPoint_c(0, 0, 5), mgUnitVector_c(0, 0, 1));
  EXPECT_EQ(body->trimBySurf(through, body, nullptr, nullptr), nullptr);
  EXPECT_EQ(body->trimBySurf(through, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(facesOf(body), faces);
  EXPECT_NEAR(volumeOf(body), 1000, 1e-6);
}

// The plane z = 30 moved down by 27 cuts at z = 3; the plane itself stays
// where it was.
TEST_F(BodyTrimTest, TrimBySurfWithAPlacementCutsWithAMovedCopy) {
  gcBody_w* body = box(10, 10, 10);
  gcFace_w* top = faceNear(body, 0, 0, 10);
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 30), mgUnitVector_c(0, 0, 1));
  mgXform_c down;
  down.setTranslation(mgVector_c(0, 0, -27));
  gcBody_w* kept = body->trimBySurf(plane, top, &down, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_NEAR(volumeOf(kept), 700, 1e-6);
  EXPECT_NEAR(boxOf(gc_tagOf(kept))[2], 3, 1e-9);
  EXPECT_TRUE(alive(plane));
  EXPECT_NEAR(plane->rootPoint().z(), 30, 1e-12);
}

TEST_F(BodyTrimTest, TrimBySheetReportsACutOnlyForTwoPieces) {
  gcBody_w* body = box(10, 10, 10);
  gcEntityList_c pieces;
  int failure = -1;
  EXPECT_EQ(body->trimBySheet(square(4), &pieces, &failure), 1);
  EXPECT_EQ(failure, 0);
  ASSERT_EQ(pieces.count(), 2);
  EXPECT_NEAR(volumeOf(static_cast<gcBody_w*>(pieces.getAt(0))) +
                  volumeOf(static_cast<gcBody_w*>(pieces.getAt(1))),
              1000, 1e-6);
  // A sheet on the top face only touches: one piece, 0.
  gcBody_w* other = box(10, 10, 10, 100, 0, 0);
  gcEntityList_c one;
  gcSheet_w* touching = gcSheet_w::makeRectangle(10, 10, mgPoint_c(100, 0, 10),
                                                 mgUnitVector_c(0, 0, 1), mgUnitVector_c(1, 0, 0));
  EXPECT_EQ(other->trimBySheet(touching, &one, &failure), 0);
  EXPECT_EQ(failure, 0);
  ASSERT_EQ(one.count(), 1);
  EXPECT_EQ(one.getAt(0), other);
  EXPECT_NEAR(volumeOf(other), 1000, 1e-6);
}

// The section keeps what lies in front of the sheet (side 1) or, the sheet
// reversed, behind it (side 0).
TEST_F(BodyTrimTest, SectionBodyBySheetKeepsOneSideOrTheOther) {
  struct Case {
    int side;
    double volume, low, high;
  } cases[] = {{1, 600, 4, 10}, {0, 400, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    gcBody_w* body = box(10, 10, 10);
    gcSheet_w* sheet = square(4);
    gcEntityList_c pieces;
    EXPECT_EQ(body->sectionBodyBySheet(sheet, c.side, &pieces, 1, nullptr), 1);
    ASSERT_EQ(pieces.count(), 1);
    EXPECT_EQ(pieces.getAt(0), body);
    EXPECT_NEAR(volumeOf(body), c.volume, 1e-6);
    std::vector<double> b = boxOf(gc_tagOf(body));
    EXPECT_NEAR(b[2], c.low, 1e-9);
    EXPECT_NEAR(b[5], c.high, 1e-9);
    EXPECT_FALSE(alive(sheet));
    body->destroy(0);
  }
}

TEST_F(BodyTrimTest, SectionBodyBySheetOfATargetList) {
  gcBody_w* a = box(10, 10, 10);
  gcBody_w* b = box(10, 10, 10, 20, 0, 0);
  gcEntityList_c targets, pieces;
  targets.add(a);
  targets.add(b);
  EXPECT_EQ(a->sectionBodyBySheet(square(7), 1, &pieces, 0, &targets), 1);
  ASSERT_EQ(pieces.count(), 2);
  EXPECT_NEAR(volumeOf(a), 300, 1e-6);
  EXPECT_NEAR(volumeOf(b), 300, 1e-6);
}

TEST_F(BodyTrimTest, PerformBooleanHandsOutPiecesAndFailures) {
  gcBody_w* body = box(10, 10, 10);
  gcEntityList_c pieces;
  int failure = -1;
  EXPECT_EQ(body->performBoolean(BOOL_unite, box(10, 10, 10, 5, 0, 0), &pieces, &failure), 1);
  EXPECT_EQ(failure, 0);
  ASSERT_EQ(pieces.count(), 1);
  EXPECT_NEAR(volumeOf(body), 1500, 1e-6);
  // A wire-less minimum body cannot take part: the kernel's code comes out.
  gcEntityList_c none;
  EXPECT_EQ(body->performBoolean(BOOL_unite, gcBody_w::createMinBody(), &none, &failure), 0);
  EXPECT_EQ(failure, KERR_boolean_arguments);
  EXPECT_EQ(none.count(), 0);
  EXPECT_NEAR(volumeOf(body), 1500, 1e-6);
}

// A unite of face sets that makes one body merges at the marker; one that
// leaves two bodies fails with 10354 and deletes the extra result, never
// the caller's own body.
TEST_F(BodyTrimTest, UniteWithMarkerSucceedsForOneBodyAndSparesTheTargetOtherwise) {
  gcBody_w* body = box(10, 10, 10);
  gcBody_w* tool = box(10, 10, 10, 5, 0, 0);
  gcFace_w* marker = faceNear(body, 0, 0, 10);
  utStatus_c st = body->uniteWithMarker(tool, marker, 0);
  EXPECT_TRUE(st.isEmpty());
  EXPECT_NEAR(volumeOf(body), 1500, 1e-6);
  // The merge at the marker joins the coplanar tops: six faces again.
  EXPECT_EQ(facesOf(body).size(), 6u);
  EXPECT_EQ(faultOf(body), 0);

  gcBody_w* far = box(2, 2, 2, 100, 0, 0);
  const int before = gc_tagOf(far);
  st = body->uniteWithMarker(far, nullptr, 0);
  EXPECT_EQ(st.getMsgId(), 10354u);
  EXPECT_EQ(st.getSeverity(), utSeverityFailure);
  EXPECT_TRUE(alive(body));
  EXPECT_NEAR(volumeOf(body), 1500, 1e-6);
  EXPECT_FALSE(alive(gc_wrap<gcBody_w>(before)));
}

// The sheet of a plane trims the cube (the piece of its top face kept);
// a plane above it cuts nothing and the body stays whole.
TEST_F(BodyTrimTest, TrimBySurfsCutsByTheKnittedSheetOfTheSurfaces) {
  gcBody_w* body = box(10, 10, 10);
  gcFace_w* top = faceNear(body, 0, 0, 10);
  gcEntityList_c surfaces;
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 6), mgUnitVector_c(0, 0, 1));
  surfaces.add(plane);
  gcBody_w* kept = body->trimBySurfs(&surfaces, top, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_NEAR(volumeOf(kept), 400, 1e-6);
  EXPECT_NEAR(boxOf(gc_tagOf(kept))[2], 6, 1e-9);
  EXPECT_TRUE(alive(body) == (kept == body));
  EXPECT_TRUE(alive(plane));

  gcEntityList_c beside;
  beside.add(gcPlane_w::make(mgPoint_c(0, 0, 50), mgUnitVector_c(0, 0, 1)));
  EXPECT_EQ(kept->trimBySurfs(&beside, faceNear(kept, 0, 0, 10), nullptr), nullptr);
  EXPECT_NEAR(volumeOf(kept), 400, 1e-6);
}

// Face sets of a cube round its bottom face, bounded by chosen edges.
TEST_F(BodyTrimTest, SeparateFaceSetsSplitsAtTheBoundingEdges) {
  gcBody_w* body = box(10, 10, 10);
  gcFace_w* bottom = faceNear(body, 0, 0, 0);
  // Without bounding edges every face is round the seed.
  gcEntityList_c all, rest;
  ASSERT_EQ(body->separateFaceSets(bottom, nullptr, &all, nullptr, &rest), 1);
  EXPECT_EQ(all.count(), 6);
  EXPECT_EQ(rest.count(), 0);
  // The four vertical edges part no face from another for good: the sides
  // still meet the bottom and the top.
  gcEntityList_c vertical;
  for (int e : edgesOf(body)) {
    std::vector<double> b = boxOf(e);
    if (b[5] - b[2] > 5) vertical.add(gc_wrap<gcEdge_w>(e));
  }
  ASSERT_EQ(vertical.count(), 4);
  gcEntityList_c bottomSet, extra, second;
  ASSERT_EQ(body->separateFaceSets(bottom, &vertical, &bottomSet, &extra, &second), 1);
  EXPECT_EQ(bottomSet.count(), 6);
  // Bounding the bottom face by its own four edges leaves it alone, and the
  // other five faces make the one set beyond.
  gcEntityList_c bottomEdges;
  for (int e : edgesOf(body)) {
    std::vector<double> b = boxOf(e);
    if (b[5] < 1e-9) bottomEdges.add(gc_wrap<gcEdge_w>(e));
  }
  ASSERT_EQ(bottomEdges.count(), 4);
  gcEntityList_c alone, beyond;
  ASSERT_EQ(body->separateFaceSets(bottom, &bottomEdges, &alone, nullptr, &beyond), 1);
  ASSERT_EQ(alone.count(), 1);
  EXPECT_EQ(alone.getAt(0), bottom);
  EXPECT_EQ(beyond.count(), 5);
  EXPECT_FALSE(beyond.hasEntity(bottom));
  EXPECT_EQ(body->getNumberFaces(), 6);
  // A seed of another body fails.
  gcBody_w* other = box(1, 1, 1, 50, 0, 0);
  gcEntityList_c none;
  EXPECT_EQ(body->separateFaceSets(other->getFirstFace(), nullptr, &none, nullptr, nullptr), 0);
}
