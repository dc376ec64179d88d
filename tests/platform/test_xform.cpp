// Transforms: composition order, inverses (scale included), the makers and
// the drawing-interface numbers.
#include "platform/mgBBox_c.h"
#include "platform/mgXformMakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Pins down the conventions of mgXform_c. Points and vectors are rows on the left of the product,
// so a * b applies a first and b second, and a uniform scale is kept beside the matrix and
// translation. Mixed sample transforms go through the product and inverse checks, while the
// makers, the GL numbers and boxes are compared with coordinates worked by hand. The expectNear
// overloads do the comparing, one coordinate at a time with an absolute tolerance.
const double kPi = 3.14159265358979323846;

void expectNear(const mgPoint_c& a, const mgPoint_c& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x(), b.x(), tol);
  EXPECT_NEAR(a.y(), b.y(), tol);
  EXPECT_NEAR(a.z(), b.z(), tol);
}

// Unit vectors are compared through this overload too.
void expectNear(const mgVector_c& a, const mgVector_c& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x(), b.x(), tol);
  EXPECT_NEAR(a.y(), b.y(), tol);
  EXPECT_NEAR(a.z(), b.z(), tol);
}

// Rotations, translations and scales, alone and mixed.
std::vector<mgXform_c> sampleXforms() {
  std::vector<mgXform_c> xs;
  xs.push_back(mg_TranslateXform(mgVector_c(1, -2, 3)));
  xs.push_back(mg_RotateXform(mgPoint_c(1, 2, 3), mgUnitVector_c(1, 1, 0), 0.7));
  // This sample carries a scale other than 1, so products and inverses that forget the scale fail
  // on it.
  xs.push_back(mg_PointVecScaleXform(mgPoint_c(1, 0, 0), mgPoint_c(0, 5, 1), mgVector_c(1, 0, 0),
                                     mgVector_c(0, 1, 1), 2.5));
  xs.push_back(mg_CoordinateXform(mgPoint_c(-3, 4, 0.5), mgVector_c(0, 0, 2), mgVector_c(1, 1, 0)));
  xs.push_back(mg_PointVectorXform(mgPoint_c(), mgPoint_c(1, 1, 1), mgVector_c(0, 0, 1), mgVector_c(1, 0, 0), 0.3));
  return xs;
}

TEST(Xform, PointThroughProduct_EqualsFirstThenSecond) {
  const mgPoint_c p(0.3, -1.7, 2.2);
  const mgVector_c v(1.5, 0.25, -4.0);
  for (const mgXform_c& a : sampleXforms()) {
    // Each ordered pair is tried, a transform with itself included. Rotations about different axes
    // do not commute, so a swapped order shows up.
    for (const mgXform_c& b : sampleXforms()) {
      expectNear(p * (a * b), (p * a) * b, 1e-11);
      expectNear(v * (a * b), (v * a) * b, 1e-11);
      mgXform_c c = a;
      c *= b;
      expectNear(p * c, (p * a) * b, 1e-11);
    }
  }
}

TEST(Xform, ProductWithInverse_IsIdentityIncludingScale) {
  for (const mgXform_c& x : sampleXforms()) {
    ASSERT_TRUE(x.isInvertible());
    // Both orders are checked, because the translation has to be undone correctly on either side.
    EXPECT_TRUE((x * x.inverse()).isIdentity());
    EXPECT_TRUE((x.inverse() * x).isIdentity());
    const mgPoint_c p(7, -8, 9);
    expectNear(p * x * x.inverse(), p, 1e-11);
  }
  mgXform_c scaled = mg_PointVecScaleXform(mgPoint_c(), mgPoint_c(), mgVector_c(1, 0, 0), mgVector_c(1, 0, 0), 4.0);
  EXPECT_NEAR(scaled.inverse().getScale(), 0.25, 1e-15);
  // Points and directions agree here, so the scale of 4 alone must keep this from counting as
  // identity.
  EXPECT_FALSE(scaled.isIdentity());
}

TEST(Xform, SingularTransform_InverseIsIdentityNotInfinity) {
  mgXform_c zeroScale;
  zeroScale.setScale(0.0);
  EXPECT_FALSE(zeroScale.isInvertible());
  // Identity is also the answer for a transform that cannot be inverted, so callers must ask
  // isInvertible to tell the cases apart.
  EXPECT_TRUE(zeroScale.inverse().isIdentity());
  // The zero third row flattens z, so the determinant is 0 although the scale is 1.
  const double flat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  mgXform_c squash(flat, mgVector_c(1, 2, 3), 1.0);
  EXPECT_FALSE(squash.isInvertible());
  EXPECT_TRUE(squash.inverse().isIdentity());
}

TEST(Xform, PointMapsAsScaledRowTimesMatrixPlusTranslation) {
  // R turns x into y; s = 2; t = (1, 2, 3): (1, 0, 0) -> 2.(0, 1, 0) + t.
  const double r[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  mgXform_c x(r, mgVector_c(1, 2, 3), 2.0);
  expectNear(mgPoint_c(1, 0, 0) * x, mgPoint_c(1, 4, 3));
  // A vector takes the rotation and scale but not the translation; the unit vector below takes the
  // rotation alone and keeps length 1.
  expectNear(mgVector_c(1, 0, 0) * x, mgVector_c(0, 2, 0));
  mgUnitVector_c u = mgUnitVector_c::xAxis * x;
  expectNear(u, mgVector_c(0, 1, 0));
}

TEST(Xform, Makers_TakeGivenPointsAndDirectionsWhereAsked) {
  mgXform_c rot = mg_RotateXform(mgPoint_c(1, 0, 0), mgUnitVector_c::zAxis, kPi / 2);
  // The offset from the centre (1, 0, 0) turns into (0, 1, 0), giving (1, 1, 0). The next point
  // lies on the axis and stays put.
  expectNear(mgPoint_c(2, 0, 0) * rot, mgPoint_c(1, 1, 0));
  expectNear(mgPoint_c(1, 0, 5) * rot, mgPoint_c(1, 0, 5));

  mgXform_c pv = mg_PointVectorXform(mgPoint_c(1, 1, 1), mgPoint_c(5, 5, 5), mgVector_c(0, 0, 3),
                                     mgVector_c(0, -2, 0), 0.0);
  expectNear(mgPoint_c(1, 1, 1) * pv, mgPoint_c(5, 5, 5));
  expectNear(mgUnitVector_c::zAxis * pv, mgVector_c(0, -1, 0));
  // Opposite directions still turn onto each other.
  mgXform_c flip = mg_PointVectorXform(mgPoint_c(), mgPoint_c(), mgVector_c(0, 0, 1), mgVector_c(0, 0, -1), 0.0);
  expectNear(mgUnitVector_c::zAxis * flip, mgVector_c(0, 0, -1));

  mgXform_c ps = mg_PointVecScaleXform(mgPoint_c(0, 0, 0), mgPoint_c(10, 0, 0), mgVector_c(2, 0, 0),
                                       mgVector_c(0, 1, 0), 3.0);
  // The offset 2 along x becomes 3 * 2 = 6 along y, added to the target point (10, 0, 0).
  expectNear(mgPoint_c(2, 0, 0) * ps, mgPoint_c(10, 6, 0));

  // The frame's rows are its axes; model -> frame is the inverse.
  mgXform_c f = mg_CoordinateXform(mgPoint_c(1, 2, 3), mgVector_c(0, 2, 0), mgVector_c(-1, 0.5, 0));
  expectNear(mgPoint_c(1, 0, 0) * f, mgPoint_c(1, 3, 3));
  expectNear(mgPoint_c(0, 1, 0) * f, mgPoint_c(0, 2, 3));
  expectNear(mgPoint_c(0, 0, 1) * f, mgPoint_c(1, 2, 4));
  expectNear(f.getMatrix().getZAxis(), mgVector_c(0, 0, 1));
  expectNear(mgPoint_c(1, 3, 3) * f.inverse(), mgPoint_c(1, 0, 0));

  mgXform_c restored = mg_RestoreXform(f.getMatrix(), f.getTranslation(), f.getScale());
  expectNear(mgPoint_c(4, 5, 6) * restored, mgPoint_c(4, 5, 6) * f);
}

TEST(Xform, GLData_ColumnMajorWithTranslationLast) {
  const double r[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  mgXform_c x(r, mgVector_c(1, 2, 3), 2.0);
  double gl[16];
  x.getGLData(gl);
  // The GL matrix times the column (p, 1) must give p * x.
  const mgPoint_c p(0.5, -1.5, 2.0);
  double q[4];
  // Column-major storage puts element (row, col) at gl[4 * col + row], so the translation sits at
  // 12 to 14. Here p maps to 2 * (1.5, 0.5, 2) + (1, 2, 3) = (4, 3, 7).
  for (int row = 0; row < 4; ++row)
    q[row] = gl[row] * p.x() + gl[4 + row] * p.y() + gl[8 + row] * p.z() + gl[12 + row];
  expectNear(mgPoint_c(q[0], q[1], q[2]), p * x);
  EXPECT_DOUBLE_EQ(q[3], 1.0);
}

TEST(Xform, BoxThroughRotation_HoldsAllTurnedCorners) {
  mgBBox_c box(mgPoint_c(0, 0, 0), mgPoint_c(2, 1, 1));
  mgXform_c rot = mg_RotateXform(mgPoint_c(), mgUnitVector_c::zAxis, kPi / 4);
  mgBBox_c turned = box * rot;
  const double h = std::sqrt(0.5);
  // Different corners set the limits: (0, 1) turns to x = -h, (2, 0) to x = 2h and (2, 1) to y =
  // 3h. Turning only the box's min and max would miss the first two.
  expectNear(turned.getMin(), mgPoint_c(-h, 0, 0), 1e-12);
  expectNear(turned.getMax(), mgPoint_c(2 * h, 3 * h, 1), 1e-12);
  // An empty box has no corners to turn and must stay empty.
  EXPECT_TRUE((mgBBox_c() * rot).isEmpty());
}

}  // namespace
