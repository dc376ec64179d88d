// A surface saved as a part file: the sheet of a copy restores as a sheet on
// the same surface; free geometry, which the kernel cannot transmit, is no
// file; the surface itself stays the caller's either way.
#include "session/engine_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCylinder_w.h"
#include "platform/CString.h"
#include "platform/utStatus_c.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SurfaceSaveTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(SurfaceSaveTest, SheetOfACopyIsSavedAndFreeGeometryIsNot) {
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 3.0);
  ASSERT_NE(cyl, nullptr);
  char key[] = "surf";
  ASSERT_EQ(cyl->save(key, 0, 1), 1);
  EXPECT_EQ(cyl->identity(), 4002);  // still alive and free
  utStatus_c status;
  gcBody_w* back = gcBody_w::restore(CString("surf"), 1, &status);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->isSheet(), 1);
  gcSurface_w* s = back->getFirstFace()->getSurface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->identity(), 4002);
  mgPoint_c p;
  s->evaluatePoint(1.0, 2.0, &p);
  EXPECT_NEAR(std::hypot(p.x(), p.y()), 3.0, 1e-9);
  back->destroy(0);

  char other[] = "geom";
  EXPECT_EQ(cyl->save(other, 1, 1), 0);
  EXPECT_EQ(frtest::readFile("geom.x_t"), "");
  EXPECT_EQ(cyl->identity(), 4002);
  cyl->destroy();
}
