// gcCurve_w::makeSheet: the planar sheet a closed curve bounds.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geom_test_support.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcBcurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"

namespace {

using geomtest::GeomTest;

// Makes a sheet body from a tilted circle and follows it down to its single face, whose plane,
// normal and area are compared with the circle's. The circle is read again while the sheet still
// exists. An open line and a closed curve that leaves its plane must both give null, and the live
// count shows that neither attempt leaves anything behind.
TEST_F(GeomTest, ClosedCurveBoundsAPlanarSheetAndAnOpenOneNone) {
  // Start and end both equal the centre, which gives no angle, so the circle keeps its own origin.
  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c(0, 1, 1), 2.0,
                                        mgPoint_c(1, 2, 3), mgPoint_c(1, 2, 3));
  ASSERT_NE(circle, nullptr);
  gcBody_w* sheet = circle->makeSheet();
  ASSERT_NE(sheet, nullptr);
  const int body = gc_tagOf(sheet);
  int kind = 0, ifail = -1;
  ENBYTY(&body, &kind, &ifail);
  EXPECT_EQ(kind, TOKEN_BODY_sheet);
  int n = 0;
  PK_ENTITY_t* faces = nullptr;
  ASSERT_EQ(PK_BODY_ask_faces(body, &n, &faces), KERR_ok);
  ASSERT_EQ(n, 1);
  gcFace_w* face = gc_wrap<gcFace_w>(faces[0]);
  // The list belongs to the caller and can go once the face is wrapped; the face itself stays with
  // the body.
  PK_MEMORY_free(faces);
  EXPECT_EQ(face->isPlanar(), 1);
  // The right-hand rule about the circle.
  const mgVector_c fn = face->normal();
  EXPECT_NEAR(fn.x(), 0.0, 1e-9);
  EXPECT_NEAR(fn.y(), std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(fn.z(), std::sqrt(0.5), 1e-9);
  double area = 0.0;
  ASSERT_EQ(face->getArea(&area, -1.0), 1);
  // Pi times the radius squared is 4 pi, with acos(-1) for pi.
  EXPECT_NEAR(area, 4.0 * std::acos(-1.0), 1e-6);
  // The curve handed in is still the caller's, unchanged.
  double r = 0.0;
  mgPoint_c centre;
  mgUnitVector_c normal;
  EXPECT_EQ(circle->getCircleData(&r, &centre, &normal), 1);
  EXPECT_NEAR(r, 2.0, 1e-12);
  sheet->destroy(0);
  circle->destroy();

  const int before = noxtest::liveEntities();
  double knots[4] = {0, 0, 1, 1}, coords[6] = {0, 0, 0, 1, 0, 0};
  // Two control points of order 2 give a straight, open piece from (0, 0, 0) to (1, 0, 0).
  gcBcurve_w* line = gcBcurve_w::make(3, 2, 2, 0, knots, coords);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->makeSheet(), nullptr);
  line->destroy();
  // A closed curve that lies in no plane bounds no planar sheet.
  double pk[6] = {0, 1, 2, 3, 4, 5};
  // The heights 0, 1, 0, -1, 1 keep the five control points out of any common plane.
  double pp[15] = {0, 0, 0, 4, 0, 1, 4, 3, 0, 0, 3, 2, -1, 1, 1};
  gcBcurve_w* twisted = gcBcurve_w::make(3, 4, 5, 1, pk, pp);
  ASSERT_NE(twisted, nullptr);
  EXPECT_EQ(twisted->makeSheet(), nullptr);
  twisted->destroy();
  EXPECT_EQ(noxtest::liveEntities(), before);
}

}  // namespace
