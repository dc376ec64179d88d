// General transforms: validity of factors, and the drawing numbers built
// through kernel transforms.
#include "geom_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "geometry/mgGenXform_c.h"
#include "platform/mgXformMakers.h"

#include <memory>

using namespace geomtest;

namespace {

// The image of p under 16 drawing numbers stored column by column.
mgPoint_c glImage(const double gl[16], const mgPoint_c& p) {
  // gl[12] to gl[14] hold the translation, and dividing by q[3] takes account of a scale kept in
  // gl[15].
  double q[4];
  for (int r = 0; r < 4; ++r)
    q[r] = gl[r] * p.x() + gl[4 + r] * p.y() + gl[8 + r] * p.z() + gl[12 + r];
  return mgPoint_c(q[0] / q[3], q[1] / q[3], q[2] / q[3]);
}

// rigid(F(D(F^-1 p))) worked out on values alone.
mgPoint_c expectedImage(const mgXform_c& rigid, const mgXform_c& frame, const double f[3],
                        const mgPoint_c& p) {
  // Points multiply from the left, so a product applies its left factor first: into the frame,
  // scale, out of the frame, then rigid. With an identity frame and factors 2, 1, 0.25, the point
  // (3, -4, 7) becomes (6, -4, 1.75) before the rigid part.
  const mgPoint_c local = p * frame.inverse();
  const mgPoint_c scaled(local.x() * f[0], local.y() * f[1], local.z() * f[2]);
  return (scaled * frame) * rigid;
}

}  // namespace

TEST(GenXform, SetAndCreate_AcceptFactorsFromMilliToThousandOnly) {
  mgGenXform_c g;
  const double two[3] = {2, 2, 2};
  const mgXform_c move = mg_TranslateXform(mgVector_c(1, 0, 0));
  EXPECT_EQ(g.set(&move, nullptr, two), 1);
  EXPECT_EQ(g.getFactors()[2], 2.0);
  EXPECT_TRUE(g.getScaleFrame().isIdentity());

  const double tooSmall[3] = {1, 0.0005, 1};
  // A refused set leaves the factors as they were: factor 1 still has the 2 from the call before.
  EXPECT_EQ(g.set(nullptr, nullptr, tooSmall), 0);
  EXPECT_EQ(g.getFactors()[1], 2.0);
  // Both limits are themselves allowed values.
  const double edges[3] = {1000, 0.001, 1};
  EXPECT_EQ(g.set(nullptr, nullptr, edges), 1);
  EXPECT_EQ(g.getFactors()[0], 1000.0);

  // A rigid transform alone resets frame and factors.
  const mgXform_c frame = mg_RotateXform(mgPoint_c(), mgUnitVector_c::zAxis, 0.5);
  EXPECT_EQ(g.set(nullptr, &frame, nullptr), 1);
  EXPECT_EQ(g.set(&move, nullptr, nullptr), 1);
  EXPECT_TRUE(g.getScaleFrame().isIdentity());
  EXPECT_EQ(g.isScaleIdentity(), 1);

  std::unique_ptr<mgGenXform_c> plain(mgGenXform_c::create(nullptr, nullptr, nullptr));
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->getRigid().isIdentity());
  EXPECT_EQ(plain->isScaleIdentity(), 1);
  const double nan[3] = {1, std::nan(""), 1};
  // NaN compares false with both limits, so a test for being outside the range would let it
  // through; it has to be refused as not being inside.
  EXPECT_EQ(mgGenXform_c::create(&move, nullptr, nan), nullptr);
  EXPECT_EQ(mgGenXform_c::create(nullptr, nullptr, tooSmall), nullptr);

  std::unique_ptr<mgGenXform_c> full(mgGenXform_c::create(&move, &frame, edges));
  ASSERT_NE(full, nullptr);
  mgGenXform_c copied(*full);
  EXPECT_EQ(copied.getFactors()[0], 1000.0);
  EXPECT_NEAR3(mgPoint_c(1, 0, 0) * copied.getScaleFrame(), mgPoint_c(1, 0, 0) * frame, 1e-15);
}

TEST_F(GeomTest, GenGLData_ScalesAlongTheFrameThenPlacesRigidly) {
  const mgXform_c rigid = mg_RotateXform(mgPoint_c(1, 2, 3), mgUnitVector_c(1, 1, 0), 0.4) *
                          mg_TranslateXform(mgVector_c(5, -1, 2));
  const mgXform_c frame = mg_CoordinateXform(mgPoint_c(2, 0, 1), mgVector_c(1, 1, 0),
                                             mgVector_c(-1, 1, 0));
  // Three different factors along turned axes, so that swapped axes or a scaling along the world's
  // x, y and z would show.
  const double f[3] = {2.0, 1.0, 0.25};
  mgGenXform_c g(rigid);
  ASSERT_EQ(g.set(nullptr, &frame, f), 1);
  const int before = liveEntities();
  double gl[16] = {};
  g.getGenGLData(gl);
  EXPECT_EQ(liveEntities(), before);  // every temporary transform deleted
  EXPECT_DOUBLE_EQ(gl[15], 1.0);
  for (const mgPoint_c& p : {mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0), mgPoint_c(3, -4, 7)})
    EXPECT_NEAR3(glImage(gl, p), expectedImage(rigid, frame, f, p), 1e-9);

  // An identity rigid part is skipped, the frame never.
  mgGenXform_c unplaced;
  ASSERT_EQ(unplaced.set(nullptr, &frame, f), 1);
  unplaced.getGenGLData(gl);
  const mgPoint_c p(3, -4, 7);
  EXPECT_NEAR3(glImage(gl, p), expectedImage(mgXform_c(), frame, f, p), 1e-9);
}

TEST_F(GeomTest, GenGLData_WithNearUnitFactors_IsTheRigidTransformsOwn) {
  mgXform_c rigid = mg_RotateXform(mgPoint_c(), mgUnitVector_c::yAxis, 1.0);
  rigid.setScale(3.0);
  mgGenXform_c g(rigid);
  // The third factor is 5e-9 off 1, near enough to count as no scaling, so no kernel call is
  // expected.
  const double f[3] = {1, 1, 1.000000005};
  ASSERT_EQ(g.set(nullptr, nullptr, f), 1);
  double own[16], gl[16];
  rigid.getGLData(own);
  // Reset after getGLData, so that the count covers getGenGLData alone.
  NOXK_reset_call_counts();
  g.getGenGLData(gl);
  EXPECT_EQ(NOXK_total_call_count(), 0);
  // The numbers must be exactly equal, the rigid transform's scale of 3 included.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(gl[k], own[k]) << k;
}

TEST_F(GeomTest, GenGLData_WithSingularFrame_LeavesOutputUnchanged) {
  // The zero third row leaves the matrix without an inverse, so the frame cannot be undone. set
  // still accepts it with factors in range; the failure comes in getGenGLData.
  const double flat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  const mgXform_c frame(flat, mgVector_c(), 1.0);
  const double f[3] = {2, 2, 2};
  mgGenXform_c g;
  ASSERT_EQ(g.set(nullptr, &frame, f), 1);
  double gl[16];
  // A fill that no result here would give by chance, so that any write shows.
  for (double& v : gl) v = 42.0;
  const int before = liveEntities();
  g.getGenGLData(gl);
  for (double v : gl) EXPECT_EQ(v, 42.0);
  // No temporary transform is left behind on the failing path either.
  EXPECT_EQ(liveEntities(), before);
}
