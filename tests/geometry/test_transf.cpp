// Transform values to kernel transforms and back, and the kernel's images of
// points against the values' own.
#include "geom_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "geometry/gcPoint_w.h"
#include "geometry/gcTransf.h"
#include "platform/mgXformMakers.h"

#include <cmath>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

// The name is there for the failure messages, as one loop runs through many transforms.
struct XformCase {
  std::string name;
  mgXform_c xform;
};

// A stretch along three axes of a turned frame: not a similarity.
mgXform_c stretched() {
  const mgXform_c turn = mg_RotateXform(mgPoint_c(), mgUnitVector_c(1, 2, 3), 0.7);
  const double diag[9] = {2.0, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 3.0};
  const mgXform_c d(diag, mgVector_c(), 1.0);
  // Products apply from left to right: into the turned frame, stretch by 2, 0.5 and 3 along its
  // axes, back out, then translate.
  return turn.inverse() * d * turn * mg_TranslateXform(mgVector_c(4, -5, 6));
}

// The order matters to KernelComposition_IsFirstThenSecondLikeTheValueProduct, which picks the
// rotation as entry 1 and the stretch as entry 6.
std::vector<XformCase> cases() {
  const mgXform_c rot = mg_RotateXform(mgPoint_c(1, 2, 3), mgUnitVector_c(1, -1, 2), 1.1);
  mgXform_c scaled2 = mg_TranslateXform(mgVector_c(1, 2, 3));
  scaled2.setScale(2.0);
  mgXform_c halfTurned = mg_RotateXform(mgPoint_c(), mgUnitVector_c::zAxis, 0.3);
  halfTurned.setScale(0.5);
  mgXform_c mirrored;
  mirrored.setScale(-1.0);
  return {
      {"identity", mgXform_c()},
      {"rotation about an oblique axis off the origin", rot},
      {"translation", mg_TranslateXform(mgVector_c(-7, 0.25, 1e3))},
      {"uniform scale 2 with translation", scaled2},
      {"uniform scale 0.5 with rotation", halfTurned},
      {"negative scale", mirrored},
      {"non-uniform stretch in a turned frame", stretched()},
      {"composition", rot * scaled2 * mg_RotateXform(mgPoint_c(), mgUnitVector_c::xAxis, -2.0)},
  };
}

// Matrix and scale are compared separately, so a scale folded into the matrix would fail even
// where the images of points agree. Translations get the looser 1e-9, as their entries reach 1e3.
void expectSameXform(const mgXform_c& a, const mgXform_c& b, const std::string& name) {
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(a.getMatrixData()[k], b.getMatrixData()[k], 1e-12) << name << " entry " << k;
  EXPECT_NEAR3(a.getTranslation(), b.getTranslation(), 1e-9) << name;
  EXPECT_NEAR(a.getScale(), b.getScale(), 1e-12) << name;
}

const double kUnitMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The origin shows the translation alone; the other points bring in the matrix and the scale.
const std::vector<mgPoint_c> kSamples = {mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0),
                                         mgPoint_c(0.3, -2, 5), mgPoint_c(-40, 17, 3)};

}  // namespace

TEST_F(GeomTest, TransformRoundTrip_GivesBackMatrixTranslationAndScale) {
  for (const XformCase& c : cases()) {
    int tf = 0;
    ASSERT_EQ(gc_makeTransf(&c.xform, &tf), 1) << c.name;
    ASSERT_NE(tf, 0) << c.name;
    // The target starts with a translation and scale that none of the cases has, so a field left
    // unread shows up.
    mgXform_c back(kUnitMatrix, mgVector_c(9, 9, 9), 7.0);
    ASSERT_EQ(gc_readTransf(tf, &back), 1) << c.name;
    expectSameXform(back, c.xform, c.name);
    int ifail = 0;
    DELENT(&tf, &ifail);
  }
}

TEST_F(GeomTest, KernelMatrix_HoldsTranslationOverScaleAndInverseScaleLast) {
  mgXform_c x = mg_TranslateXform(mgVector_c(1, 2, 3));
  x.setScale(2.0);
  int tf = 0;
  ASSERT_EQ(gc_makeTransf(&x, &tf), 1);
  PK_TRANSF_sf_t m{};
  ASSERT_EQ(PK_TRANSF_ask(tf, &m), KERR_ok);
  // With translation (1, 2, 3) and scale 2 the column is 1/2, 2/2, 3/2 and 1/2. Dividing by the
  // last entry restores the scale: (1, 0, 0) goes to (1.5, 1, 1.5) / 0.5 = (3, 2, 3).
  const double lastColumn[4] = {0.5, 1.0, 1.5, 0.5};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(m.matrix[i][3], lastColumn[i]) << i;
  // The upper 3 by 3 block stays the plain rotation part, here the identity, because the scale is
  // carried by the last entry.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(m.matrix[i][j], i == j ? 1.0 : 0.0);

  // K[i][j] = R[j][i]: the kernel's matrix is the value's transposed.
  const mgXform_c rot = mg_RotateXform(mgPoint_c(), mgUnitVector_c(0, 1, 1), 0.9);
  int tr = 0;
  ASSERT_EQ(gc_makeTransf(&rot, &tr), 1);
  ASSERT_EQ(PK_TRANSF_ask(tr, &m), KERR_ok);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(m.matrix[i][j], rot.getMatrixElement(j, i));
}

TEST_F(GeomTest, KernelImagesOfPoints_EqualTheValuesOwn) {
  for (const XformCase& c : cases()) {
    int tf = 0;
    ASSERT_EQ(gc_makeTransf(&c.xform, &tf), 1) << c.name;
    for (const mgPoint_c& p : kSamples) {
      // APPTRA changes the point in place, so every sample needs a fresh one for every transform.
      gcPoint_w* point = gcPoint_w::make(p);
      ASSERT_NE(point, nullptr);
      const int pt = point->tag();
      int ifail = -1;
      APPTRA(&pt, &tf, &ifail);
      ASSERT_EQ(ifail, KERR_ok) << c.name;
      EXPECT_NEAR3(point->getPoint(), p * c.xform, 1e-9) << c.name;
      DELENT(&pt, &ifail);
    }
    int ifail = 0;
    DELENT(&tf, &ifail);
  }
}

TEST_F(GeomTest, KernelComposition_IsFirstThenSecondLikeTheValueProduct) {
  const std::vector<XformCase> all = cases();
  const mgXform_c& a = all[1].xform;  // rotation
  const mgXform_c& b = all[6].xform;  // stretch
  int ta = 0, tb = 0;
  ASSERT_EQ(gc_makeTransf(&a, &ta), 1);
  ASSERT_EQ(gc_makeTransf(&b, &tb), 1);
  PK_TRANSF_t ab = 0;
  ASSERT_EQ(PK_TRANSF_transform(ta, tb, &ab), KERR_ok);
  mgXform_c back;
  ASSERT_EQ(gc_readTransf(ab, &back), 1);
  // Rotation and stretch do not commute, so a composition in the swapped order would fail here.
  expectSameXform(back, a * b, "a then b");
  for (const mgPoint_c& p : kSamples) EXPECT_NEAR3(p * back, (p * a) * b, 1e-9);
}

TEST_F(GeomTest, MakeTransf_RefusesZeroScaleSingularMatrixAndNullArguments) {
  mgXform_c flat;
  // The scale is tiny but not zero: values this close to zero are refused as well.
  flat.setScale(5e-9);
  // The value 77 is a marker; the refusal has to overwrite it with 0.
  int tf = 77;
  NOXK_reset_call_counts();
  EXPECT_EQ(gc_makeTransf(&flat, &tf), 0);
  EXPECT_EQ(tf, 0);
  // No call of CRETFM since the reset means the scale was refused before the kernel was asked.
  EXPECT_EQ(NOXK_call_count("CRETFM"), 0);

  // The kernel refuses a singular matrix; that must not pass for success.
  const double singular[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  const mgXform_c squashed(singular, mgVector_c(), 1.0);
  const int before = liveEntities();
  tf = 77;
  EXPECT_EQ(gc_makeTransf(&squashed, &tf), 0);
  EXPECT_EQ(tf, 0);
  // The refused transform must leave no entity behind.
  EXPECT_EQ(liveEntities(), before);

  EXPECT_EQ(gc_makeTransf(nullptr, &tf), 0);
  EXPECT_EQ(tf, 0);
  EXPECT_EQ(gc_makeTransf(&flat, nullptr), 0);
}

TEST_F(GeomTest, ReadTransf_OfNullOrNonTransform_LeavesOutputAndReturnsZero) {
  // Translation and scale differ from the defaults, so a partial write to the output would be
  // noticed after each refused read.
  const mgXform_c marker(kUnitMatrix, mgVector_c(1, 2, 3), 4.0);
  mgXform_c out = marker;
  EXPECT_EQ(gc_readTransf(0, &out), 0);
  expectSameXform(out, marker, "null tag");

  gcPoint_w* point = gcPoint_w::make(mgPoint_c(1, 1, 1));
  ASSERT_NE(point, nullptr);
  // This tag is alive but of the wrong kind, unlike the dead one tried next.
  EXPECT_EQ(gc_readTransf(point->tag(), &out), 0);
  expectSameXform(out, marker, "a point");
  EXPECT_EQ(gc_readTransf(12345, &out), 0);
  expectSameXform(out, marker, "dead tag");

  int tf = 0;
  ASSERT_EQ(gc_makeTransf(&marker, &tf), 1);
  EXPECT_EQ(gc_readTransf(tf, nullptr), 0);
}
