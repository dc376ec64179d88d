// Exchange arrays of surfaces that are not B-surfaces, and sheets of
// surfaces made with simplification.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geom_test_support.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcSphere_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"

namespace {

using geomtest::GeomTest;


TEST_F(GeomTest, ApproximatedDataArraysOfASphereDescribeABsurfaceOnIt) {
  const double c[3] = {1, 2, 3};
  gcSurface_w* sphere = gc_makeSphereSurface(c, 2.0);
  ASSERT_NE(sphere, nullptr);
  auto* asB = static_cast<gcBsurface_w*>(sphere);
  double ur[2] = {0.0, 2.0}, vr[2] = {-0.5, 0.5};
  // The periodic flags start at -1, so the zeros expected below must have been written by the
  // call.
  int dim = 0, oU = 0, oV = 0, nU = 0, nV = 0, pU = -1, pV = -1;
  // These sizes match the capacities passed in: 200 knots per direction and 20000 control values.
  std::vector<double> ku(200), kv(200), ctrl(20000);
  // Not a B-surface: only when approximation is asked.
  EXPECT_EQ(asB->getDataArrays(200, 20000, 0, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU, &pV,
                               ku.data(), kv.data(), ctrl.data(), 0),
            0);
  ASSERT_EQ(asB->getDataArrays(200, 20000, 1, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU, &pV,
                               ku.data(), kv.data(), ctrl.data(), 0),
            1);
  EXPECT_EQ(pU, 0);
  EXPECT_EQ(pV, 0);
  gcBsurface_w* b = gcBsurface_w::make(dim, oU, oV, nU, nV, ctrl.data(), ku.data(), kv.data(),
                                       0, 0);
  ASSERT_NE(b, nullptr);
  // A B-surface is defined from knot[order - 1] to knot[number of poles]. With order 4, four poles
  // and knots 0, 0, 0, 0, 1, 1, 1, 1 that is knot[3] = 0 to knot[4] = 1.
  const double u0 = ku[oU - 1], u1 = ku[nU], v0 = kv[oV - 1], v1 = kv[nV];
  // Nine by nine points, borders included, are compared with the true radius. The tolerance of
  // 0.01 allows for the approximation.
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      const std::vector<double> p =
          geomtest::surfacePointAt(gc_tagOf(b), u0 + (u1 - u0) * i / 8, v0 + (v1 - v0) * j / 8);
      EXPECT_NEAR(std::hypot(p[0] - 1, p[1] - 2, p[2] - 3), 2.0, 0.01);
    }
  // Arrays too small are refused.
  EXPECT_EQ(asB->getDataArrays(200, nU * nV * dim - 1, 1, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU,
                               &pV, ku.data(), kv.data(), ctrl.data(), 0),
            0);
  b->destroy();
  sphere->destroy();
}

TEST_F(GeomTest, SheetOfAFlatBsurfaceIsPlanarWhenSimplified) {
  for (int simplify : {0, 1}) {
    SCOPED_TRACE(simplify);
    // A bilinear patch whose corners lie in one tilted plane.
    std::vector<double> coords = {0, 0, 0, 4, 0, 1, 0, 3, 2, 4, 3, 3};
    double knots[4] = {0, 0, 1, 1};
    gcBsurface_w* s = gcBsurface_w::make(3, 2, 2, 2, 2, coords.data(), knots, knots, 0, 0);
    ASSERT_NE(s, nullptr);
    gcBody_w* sheet = s->makeSheetBody(0, simplify, 0);
    ASSERT_NE(sheet, nullptr);
    gcFace_w* face = sheet->getFirstFace();
    ASSERT_NE(face, nullptr);
    // Flat shape alone does not make the face planar: without simplification it is expected to
    // report 0, with it 1.
    EXPECT_EQ(face->isPlanar(), simplify);
    double area = 0.0;
    ASSERT_EQ(face->getArea(&area, -1.0), 1);
    // |(4, 0, 1) x (0, 3, 2)| = |(-3, -8, 12)|
    EXPECT_NEAR(area, std::sqrt(9.0 + 64.0 + 144.0), 1e-6);
    sheet->destroy(0);
  }
}

}  // namespace
