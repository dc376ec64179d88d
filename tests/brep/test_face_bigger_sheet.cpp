// Sheets a little larger than a face, on the face's own surface: the widened
// parameter box against the closed forms of the widening rule.
#include "session/attrib_test_support.h"

#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/wrapper_test_support.h"

#include <cmath>

namespace {

class BiggerSheetTest : public enginetest::EngineTest {};

constexpr double kPi = 3.14159265358979323846;

int realList(double a, double b) {
  const double v[2] = {a, b};
  int list = 0, ifail = -1, type = LIST_TYPE_real, start = 1, two = 2;
  CRLIST(&type, &list, &ifail);
  PTRLLI(&list, &start, &two, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

enum Kind { kPlane, kCylinder, kSphere, kTorus };

int surfaceOf(Kind kind) {
  const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  const double one = 1.0, three = 3.0;
  int s = 0, ifail = -1;
  switch (kind) {
    case kPlane: CRPLSU(o, z, &s, &ifail); break;
    case kCylinder: CRCYSU(o, z, &one, &s, &ifail); break;
    case kSphere: CRSPSU(o, &one, &s, &ifail); break;
    case kTorus: CRTOSU(o, z, &three, &one, &s, &ifail); break;
  }
  EXPECT_EQ(ifail, KERR_ok);
  return s;
}

// The one face of a sheet made on a new surface of the kind over the box.
gcFace_w* faceOn(Kind kind, double u0, double u1, double v0, double v1) {
  const int surface = surfaceOf(kind);
  const int opts[2] = {BYGE_range, BYGE_second_range};
  const int values[2] = {realList(u0, u1), realList(v0, v1)}, n = 2;
  int sheet = 0, ifail = -1;
  CRBYGE(&surface, &n, opts, values, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  int face = 0;
  EXPECT_EQ(PK_BODY_ask_first_face(sheet, &face), KERR_ok);
  return gc_wrap<gcFace_w>(face);
}

struct Case {
  const char* what;
  Kind kind;
  double u0, u1, v0, v1;      // the face
  double wu0, wu1, wv0, wv1;  // the bigger sheet
};

}  // namespace

TEST_F(BiggerSheetTest, TheBoxGrowsByTheRuleWithinTheSurface) {
  const double halfPi = kPi / 2;
  const Case cases[] = {
      {"plane: 1 % each way", kPlane, 0, 1, 0, 2, -0.01, 1.01, -0.02, 2.02},
      {"cylinder: whole turn kept, height grows", kCylinder, 0, 2 * kPi, 0, 3, 0, 2 * kPi,
       -0.03, 3.03},
      {"cylinder: across the seam into the next turn", kCylinder, 5, 7, 0, 1, 4.98, 7.02,
       -0.01, 1.01},
      // u 0 is the surface's start: the low end stops half way there, which
      // is 0 itself; v from the pole stops at the pole.
      {"sphere: ends stop at the surface's ends", kSphere, 0, kPi, -halfPi, -halfPi + 1, 0,
       kPi + 0.01 * kPi, -halfPi, -halfPi + 1.01},
      {"torus: v stays", kTorus, 0, kPi, 0, 1, 0, kPi + 0.01 * kPi, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gcFace_w* face = faceOn(c.kind, c.u0, c.u1, c.v0, c.v1);
    double u[2], v[2];
    ASSERT_EQ(face->getUVBounds(u, v), 1);
    ASSERT_NEAR(u[0], c.u0, 1e-9);
    ASSERT_NEAR(u[1], c.u1, 1e-9);
    gcSheet_w* sheet = face->makeBiggerSheet();
    ASSERT_NE(sheet, nullptr);
    int kind = 0, ifail = -1;
    const int sheetTag = gc_tagOf(sheet);
    ENBYTY(&sheetTag, &kind, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(kind, TOKEN_BODY_sheet);
    int made = 0;
    ASSERT_EQ(PK_BODY_ask_first_face(gc_tagOf(sheet), &made), KERR_ok);
    double wu[2], wv[2];
    ASSERT_EQ(gc_wrap<gcFace_w>(made)->getUVBounds(wu, wv), 1);
    EXPECT_NEAR(wu[0], c.wu0, 1e-9);
    EXPECT_NEAR(wu[1], c.wu1, 1e-9);
    EXPECT_NEAR(wv[0], c.wv0, 1e-9);
    EXPECT_NEAR(wv[1], c.wv1, 1e-9);
    // The new face lies on the same surface; the face itself is unchanged.
    int was = 0, is = 0;
    ASSERT_EQ(PK_FACE_ask_surf_class(gc_tagOf(face), &was), KERR_ok);
    ASSERT_EQ(PK_FACE_ask_surf_class(made, &is), KERR_ok);
    EXPECT_EQ(is, was);
    ASSERT_EQ(face->getUVBounds(u, v), 1);
    EXPECT_NEAR(u[0], c.u0, 1e-9);
    EXPECT_NEAR(v[1], c.v1, 1e-9);
  }
}

TEST_F(BiggerSheetTest, NoFaceGivesNull) {
  EXPECT_EQ(wrtest::nullWrapper<gcFace_w>()->makeBiggerSheet(), nullptr);
  // A face that is gone.
  gcFace_w* face = faceOn(kPlane, 0, 1, 0, 1);
  int body = 0;
  ASSERT_EQ(PK_FACE_ask_body(gc_tagOf(face), &body), KERR_ok);
  int ifail = -1;
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(face->makeBiggerSheet(), nullptr);
}
