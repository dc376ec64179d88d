// gcFace_w::findMinRadii on the faces of real bodies: the radius of a
// cylinder's side, with the sign of the material's side.
#include <cmath>

#include "boolean_test_support.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "platform/mgPoint_c.h"

namespace {

using namespace booltest;

class FaceMinRadiiTest : public enginetest::EngineTest {};

gcFace_w* sideOf(gcBody_w* b) {
  for (int f : facesOf(b))
    if (gc_wrap<gcFace_w>(f)->isCylindrical()) return gc_wrap<gcFace_w>(f);
  return nullptr;
}

TEST_F(FaceMinRadiiTest, CylinderSideGivesItsRadiusNegatedWhenTheFaceTurns) {
  gcBody_w* b = cylinder(2.5, 4.0, 1, 2, 3);
  gcFace_w* side = sideOf(b);
  ASSERT_NE(side, nullptr);
  double radii[2] = {0, 0};
  mgPoint_c points[2];
  gcSurfaceParam_c params[2];
  int error = -1;
  ASSERT_EQ(side->findMinRadii(radii, points, params, &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(radii[0], 2.5, 1e-12);
  // The point lies on the side: 2.5 from the axis, within its height.
  EXPECT_NEAR(std::hypot(points[0].x() - 1, points[0].y() - 2), 2.5, 1e-9);
  EXPECT_GE(points[0].z(), 3 - 1e-9);
  EXPECT_LE(points[0].z(), 7 + 1e-9);
  // Turned inside out, the side bends towards its normal, as a hole does.
  ASSERT_EQ(b->negate(), 1);
  ASSERT_EQ(side->findMinRadii(radii, points, nullptr, &error), 1);
  EXPECT_NEAR(radii[0], -2.5, 1e-12);
  // A planar end has no bend.
  for (int f : facesOf(b)) {
    if (gc_wrap<gcFace_w>(f)->isPlanar()) {
      EXPECT_EQ(gc_wrap<gcFace_w>(f)->findMinRadii(radii, points, nullptr, &error), 0);
    }
  }
  EXPECT_EQ(error, 0);
  b->destroy(0);
  // A dead face fails and says so.
  EXPECT_EQ(side->findMinRadii(radii, points, nullptr, &error), 0);
  EXPECT_NE(error, 0);
}

}  // namespace
