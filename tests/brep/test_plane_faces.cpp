// A plane against a box's faces: the face lying on it and the distance that
// surely passes a face.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcPlane_w.h"
#include "session/gcEntityList_c.h"
#include "topology_test_support.h"

using namespace wrtest;

namespace {

using PlaneFacesTest = WrapperTest;

gcFace_w* faceWithNormal(int body, const mgVector_c& n) {
  for (gcFace_w* f : toptest::wrapped<gcFace_w>(facesOf(body)))
    if (f->isPlanar() && (f->normal() - n).length() < 1e-9) return f;
  return nullptr;
}

}  // namespace

TEST_F(PlaneFacesTest, MatchedFace_IsTheFaceOnThePlaneUnlessExcluded) {
  const int box = makeBox(1.0, 2.0, 3.0);
  gcBody_w* body = gc_wrap<gcBody_w>(box);
  gcFace_w* top = faceWithNormal(box, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0.3, 0.4, 3.0), mgUnitVector_c(0, 0, 1));
  ASSERT_NE(plane, nullptr);
  gcEntityList_c others;
  EXPECT_EQ(plane->getMatchedFaceInBody(body, nullptr, &others), top);
  EXPECT_EQ(others.count(), 5);
  EXPECT_LT(others.find(top), 0);
  // Excluded, the top face is no answer and is not among the others.
  gcEntityList_c excluded, rest;
  excluded.add(top);
  EXPECT_EQ(plane->getMatchedFaceInBody(body, &excluded, &rest), nullptr);
  EXPECT_EQ(rest.count(), 5);
  EXPECT_LT(rest.find(top), 0);
  // A plane through no face matches none.
  gcPlane_w* between = gcPlane_w::make(mgPoint_c(0, 0, 1.5), mgUnitVector_c(0, 0, 1));
  EXPECT_EQ(between->getMatchedFaceInBody(body, nullptr, nullptr), nullptr);
  plane->destroy();
  between->destroy();
}

TEST_F(PlaneFacesTest, FarDistance_ReachesFromTheBoxCentrePastTheFace) {
  const int box = makeBox(1.0, 2.0, 3.0);
  gcFace_w* bottom = faceWithNormal(box, mgVector_c(0, 0, -1));
  ASSERT_NE(bottom, nullptr);
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 10.0), mgUnitVector_c(0, 0, 1));
  // The bottom face's box: 1 x 2 at z = 0, centre 10 below the plane.
  EXPECT_NEAR(plane->getFarDistance(mgUnitVector_c(0, 0, 1), bottom), 10.0 + std::sqrt(5.0),
              1e-9);
  // Along a slant the plane is further.
  const mgUnitVector_c slant(0, 0.6, 0.8);
  EXPECT_NEAR(plane->getFarDistance(slant, bottom), 10.0 / 0.8 + std::sqrt(5.0), 1e-9);
  EXPECT_EQ(plane->getFarDistance(mgUnitVector_c(1, 0, 0), bottom), 0.0);
  plane->destroy();
}
