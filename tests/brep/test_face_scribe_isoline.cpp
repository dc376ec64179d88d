// Iso-parameter curves scribed onto faces: the faces split along them and
// the solid keeps its shape.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnt_w.h"
#include "session/wrapper_test_support.h"
#include "topology_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wrtest;

namespace {

using FaceIsolineTest = WrapperTest;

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
  EXPECT_EQ(edges.count(), 1);
  EXPECT_EQ(faces.count(), 1);
  EXPECT_EQ(faceCount(body), 4);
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
  ASSERT_EQ(end->getUVBounds(box, box + 2), 1);
  gcEntityList_c edges;
  EXPECT_EQ(end->scribeUIsoline(0.5 * (box[0] + box[1]), edges, nullptr), 1);
  EXPECT_EQ(edges.count(), 1);
  EXPECT_EQ(faceCount(body), 4);
  EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
}

TEST_F(FaceIsolineTest, VLineRoundACylinderSideSplitsItByHeight) {
  for (int useCurveEnds : {1, 0}) {
    SCOPED_TRACE(useCurveEnds);
    auto* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.0, 2.0));
    gcFace_w* side = faceOfKind(body, gcEnt_w::cylinderType());
    ASSERT_NE(side, nullptr);
    double box[4];
    ASSERT_EQ(side->getUVBounds(box, box + 2), 1);
    gcEntityList_c edges, faces;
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
  ASSERT_TRUE(uv[0] < 0 && uv[1] > 0 && uv[2] < 0 && uv[3] > 0);
  const int expected = before + 2;
  EXPECT_EQ(face->scribeUSeam(), 1);
  EXPECT_EQ(face->scribeVSeam(), 1);
  EXPECT_EQ(faceCount(body), expected);
  EXPECT_NEAR(volume(body), 2.0 * M_PI, 1e-6);
  EXPECT_EQ(nullWrapper<gcFace_w>()->scribeUSeam(), 1);
}
