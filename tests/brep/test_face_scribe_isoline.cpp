// Iso-parameter curves scribed onto faces: the faces split along them and
// the solid keeps its shape.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgPoint_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnt_w.h"
#include "session/wrapper_test_support.h"
#include "topology_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace wrtest;

namespace {

using FaceIsolineTest = WrapperTest;

// Picks a face by the type of its surface. A cylinder has two planar ends, and either may be the
// first one found, so tests on an end must not assume which it is.
gcFace_w* faceOfKind(gcBody_w* body, int kind) {
  gcEntityList_c faces;
  body->getFaces(&faces);
  for (int i = 0; i < faces.count(); ++i) {
    auto* f = static_cast<gcFace_w*>(faces.getAt(i));
    if (f->getSurface() && f->getSurface()->identity() == kind) return f;
  }
  return nullptr;
}

int faceCount(gcBody_w* body) {
  gcEntityList_c faces;
  return body->getFaces(&faces);
}

// Scribing adds edges without moving the boundary, so the tests compare this before-and-after
// measure with pi * 1 * 1 * 2, the volume of their cylinder of radius 1 and height 2.
double volume(gcBody_w* body) {
  double v = 0.0;
  EXPECT_EQ(body->getVolume(&v, 0.99), 1);
  return v;
}

}  // namespace

TEST_F(FaceIsolineTest, ULinesCutPiecesOffACylinderSide) {
  auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
  gcFace_w* side = faceOfKind(body, gcEnt_w::cylinderType());
  ASSERT_NE(side, nullptr);
  gcEntityList_c edges, faces;
  // The side runs between the edges of its seam, so each line cuts off a
  // piece.
  EXPECT_EQ(side->scribeUIsoline(0.5, edges, &faces), 1);
  // The lists are added to and not cleared, so the counts run on from one call to the next: one
  // edge and one new face here, two of each after the second line.
  EXPECT_EQ(edges.count(), 1);
  EXPECT_EQ(faces.count(), 1);
  EXPECT_EQ(faceCount(body), 4);
  // The side wrapper stays alive after the first cut and keeps the piece that holds this second
  // line, so it can be scribed again.
  EXPECT_EQ(side->scribeUIsoline(0.5 + M_PI, edges, &faces), 1);
  EXPECT_EQ(edges.count(), 2);
  EXPECT_EQ(faces.count(), 2);
  EXPECT_EQ(faceCount(body), 5);
  EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
}

TEST_F(FaceIsolineTest, ULineAcrossAPlanarEndSplitsIt) {
  auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
  gcFace_w* end = faceOfKind(body, gcEnt_w::planeType());
  ASSERT_NE(end, nullptr);
  double box[4];
  // The array takes the u range in its first two places and the v range in its last two.
  ASSERT_EQ(end->getUVBounds(box, box + 2), 1);
  gcEntityList_c edges;
  EXPECT_EQ(end->scribeUIsoline(0.5 * (box[0] + box[1]), edges, nullptr), 1);
  EXPECT_EQ(edges.count(), 1);
  EXPECT_EQ(faceCount(body), 4);
  EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
}

TEST_F(FaceIsolineTest, VLineRoundACylinderSideSplitsItByHeight) {
  // The flag must make no difference to the outcome here, so both values run on a fresh cylinder
  // against the same expectations.
  for (int useCurveEnds : {1, 0}) {
    SCOPED_TRACE(useCurveEnds);
    auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
    gcFace_w* side = faceOfKind(body, gcEnt_w::cylinderType());
    ASSERT_NE(side, nullptr);
    double box[4];
    ASSERT_EQ(side->getUVBounds(box, box + 2), 1);
    gcEntityList_c edges, faces;
    // On the side v runs along the height, so the middle v is a full circle: one closed edge that
    // parts the side into a lower and an upper band, taking the body from 3 faces to 4.
    EXPECT_EQ(side->scribeVIsoline(0.5 * (box[2] + box[3]), edges, &faces, useCurveEnds), 1);
    EXPECT_EQ(edges.count(), 1);
    EXPECT_EQ(faces.count(), 1);
    EXPECT_EQ(faceCount(body), 4);
    EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
  }
}

TEST_F(FaceIsolineTest, RefusedIsolinesLeaveTheBodyAlone) {
  auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
  gcFace_w* side = faceOfKind(body, gcEnt_w::cylinderType());
  ASSERT_NE(side, nullptr);
  gcEntityList_c edges;
  // Far beyond the height: no iso-curve there.
  EXPECT_EQ(side->scribeVIsoline(50.0, edges, nullptr, 0), 1);
  EXPECT_EQ(nullWrapper<gcFace_w>()->scribeUIsoline(0.0, edges, nullptr), 0);
  // The v form returns 1 on a null face, as it does for a line that misses, whereas the u form
  // returns 0. Its return value alone does not show that anything was cut, so the edges and faces
  // are counted too.
  EXPECT_EQ(nullWrapper<gcFace_w>()->scribeVIsoline(0.0, edges, nullptr, 0), 1);
  EXPECT_EQ(edges.count(), 0);
  EXPECT_EQ(faceCount(body), 3);
  EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
}

TEST_F(FaceIsolineTest, SeamsAtParameterZeroSplitAFace) {
  // A cylinder's planar end, its parameters centred on the axis, so the
  // zero lines of both directions cross it.
  auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
  gcFace_w* face = faceOfKind(body, gcEnt_w::planeType());
  ASSERT_NE(face, nullptr);
  double uv[4];
  ASSERT_EQ(face->getUVBounds(uv, uv + 2), 1);
  const int before = faceCount(body);
  // Zero must lie strictly within both ranges, or a zero line would miss the face or only touch
  // its rim, and the count below would not hold.
  ASSERT_TRUE(uv[0] < 0 && uv[1] > 0 && uv[2] < 0 && uv[3] > 0);
  // The first line halves the face. The second is scribed on the same wrapper, which by then holds
  // one half only, so it adds one face more and not two.
  const int expected = before + 2;
  EXPECT_EQ(face->scribeUSeam(), 1);
  EXPECT_EQ(face->scribeVSeam(), 1);
  EXPECT_EQ(faceCount(body), expected);
  EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
  // A null face also gives 1 here, unlike scribeUIsoline with its 0.
  EXPECT_EQ(nullWrapper<gcFace_w>()->scribeUSeam(), 1);
}

namespace {

// The areas are sorted, so two lists can be compared without relying on the order in which the
// body gives its faces.
std::vector<double> faceAreas(gcBody_w* body) {
  gcEntityList_c faces;
  body->getFaces(&faces);
  std::vector<double> out;
  for (int i = 0; i < faces.count(); ++i) {
    double a = 0.0;
    EXPECT_EQ(static_cast<gcFace_w*>(faces.getAt(i))->getArea(&a, 0.999999), 1);
    out.push_back(a);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// A scribed face splits into pieces of the areas the lines cut it into; the
// other faces stay as they were.
TEST_F(FaceIsolineTest, ScribedFacesSplitIntoPiecesWhoseAreasAddUp) {
  // Each case names the face to cut by its surface type, cuts it, and lists the areas its pieces
  // should have; together they must make up the whole face.
  struct Case {
    const char* name;
    int kind;  // the surface of the face scribed
    std::function<void(gcFace_w*)> scribe;
    std::vector<double> pieces;
  } cases[] = {
      {"u line through the middle of an end", gcEnt_w::planeType(),
       [](gcFace_w* f) {
         // An ASSERT inside these functions leaves only the function itself. The face then stays
         // uncut, and the comparison of list sizes in the main loop fails.
         double box[4];
         ASSERT_EQ(f->getUVBounds(box, box + 2), 1);
         gcEntityList_c edges;
         EXPECT_EQ(f->scribeUIsoline(0.5 * (box[0] + box[1]), edges, nullptr), 1);
       },
       {M_PI / 2, M_PI / 2}},
      {"v line round the side at mid height", gcEnt_w::cylinderType(),
       [](gcFace_w* f) {
         double box[4];
         ASSERT_EQ(f->getUVBounds(box, box + 2), 1);
         gcEntityList_c edges;
         EXPECT_EQ(f->scribeVIsoline(0.5 * (box[2] + box[3]), edges, nullptr, 1), 1);
       },
       {2 * M_PI, 2 * M_PI}},
      // With the seam at u = 0 the side is cut at 0, 0.5 and 0.5 + pi.
      {"two u lines along the side", gcEnt_w::cylinderType(),
       [](gcFace_w* f) {
         // The pieces are 0.5, pi and pi - 0.5 wide and 2 high, giving areas of 1, 2 pi and 2 (pi
         // - 0.5), which add up to the side's 4 pi.
         gcEntityList_c edges;
         EXPECT_EQ(f->scribeUIsoline(0.5, edges, nullptr), 1);
         EXPECT_EQ(f->scribeUIsoline(0.5 + M_PI, edges, nullptr), 1);
       },
       {1.0, 2 * (M_PI - 0.5), 2 * M_PI}},
      {"a line across an end", gcEnt_w::planeType(),
       [](gcFace_w* f) {
         // The end found may be the top or the bottom, so its height is read from a point on it.
         // The line is a whole diameter, reaching the rim at both ends.
         const double z = f->anyPointOn().z();
         EXPECT_NE(f->scribeLine(mgPoint_c(-1, 0, z), mgPoint_c(1, 0, z)), nullptr);
       },
       {M_PI / 2, M_PI / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
    gcFace_w* face = faceOfKind(body, c.kind);
    ASSERT_NE(face, nullptr);
    double whole = 0.0;
    ASSERT_EQ(face->getArea(&whole, 0.999999), 1);
    std::vector<double> expected = faceAreas(body);
    // Only one matching area is replaced by the pieces. When an end is cut, both ends measure pi
    // and the other must stay: pi, pi, 4 pi becomes pi/2, pi/2, pi, 4 pi.
    expected.erase(std::find_if(expected.begin(), expected.end(),
                                [&](double a) { return std::abs(a - whole) < 1e-12 * whole; }));
    double sum = 0.0;
    for (double p : c.pieces) sum += p;
    // This checks the case's own numbers against the measured face before anything is cut.
    EXPECT_NEAR(sum, whole, 1e-6 * whole);
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    std::sort(expected.begin(), expected.end());
    c.scribe(face);
    const std::vector<double> got = faceAreas(body);
    // The sizes must agree before the loop below indexes both lists together.
    ASSERT_EQ(got.size(), expected.size());
    // Areas come to the accuracy asked of them, a millionth.
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], expected[i], 1e-6 * expected[i]) << i;
    EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
    body->destroy(0);
  }
}
