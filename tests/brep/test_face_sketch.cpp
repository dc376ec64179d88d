// Faces for sketches on real geometry: the outline of a face on a sketch
// plane has the area the face covers seen along the sketch's z axis, and
// the sheets of nested profiles become one face with holes, or the fault
// between two profiles is named.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"
#include "session/wrapper_test_support.h"
#include "support/kernel_fixture.h"
#include "topology_test_support.h"

#include <cmath>
#include <vector>

using namespace wrtest;

namespace {

using FaceSketchTest = WrapperTest;

constexpr double kPi = 3.14159265358979323846;
// Areas are measured by the kernel's mass properties at its default
// accuracy; projected outlines are exact, so a tight bound holds.
constexpr double kAreaTol = 1e-6;

double areaOf(gcFace_w* face) {
  double area = -1.0;
  EXPECT_EQ(face->getArea(&area, -1.0), 1);
  return area;
}

gcFace_w* onlyFace(gcBody_w* sheet) {
  const std::vector<int> faces = facesOf(gc_tagOf(sheet));
  EXPECT_EQ(faces.size(), 1u);
  return faces.empty() ? nullptr : gc_wrap<gcFace_w>(faces.front());
}

// The face of the body whose area is nearest to `area`.
gcFace_w* faceWithArea(int body, double area) {
  gcFace_w* best = nullptr;
  double gap = 1e300;
  for (int f : facesOf(body)) {
    gcFace_w* face = gc_wrap<gcFace_w>(f);
    const double d = std::abs(areaOf(face) - area);
    if (d < gap) {
      gap = d;
      best = face;
    }
  }
  return best;
}

// The sheet's one face lies on z = 0 with its normal +z.
void expectOnSketchPlane(gcBody_w* sheet) {
  gcFace_w* face = onlyFace(sheet);
  ASSERT_NE(face, nullptr);
  mgBBox_c box;
  ASSERT_EQ(face->getBBox(&box), 1);
  double c[6];
  box.getData(c);
  EXPECT_NEAR(c[2], 0.0, 1e-6);
  EXPECT_NEAR(c[5], 0.0, 1e-6);
  const mgVector_c n = face->normal();
  EXPECT_NEAR(n.z(), 1.0, 1e-9);
}

// A planar 2 x 3 rectangle on z = 0.
gcBody_w* rectangleSheet() {
  const double xy[8] = {0, 0, 2, 0, 2, 3, 0, 3};
  int body = 0;
  EXPECT_EQ(NOXK_test_make_planar_sheet(4, xy, &body), KERR_ok);
  return gc_wrap<gcBody_w>(body);
}

// A disc sheet of the given radius about (x, y) on z = 0: the shadow of a
// cylinder's top face, which the cylinder leaves behind. The cylinder is
// lower than half its radius, so that its end faces are the smaller ones.
gcBody_w* discSheet(double x, double y, double radius) {
  const double base[3] = {x, y, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  const double height = 0.25 * radius;
  int cylinder = 0, ifail = -1;
  CRCYSO(base, axis, &radius, &height, &cylinder, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  gcBody_w* disc = faceWithArea(cylinder, kPi * radius * radius)->projectToSketch(mgXform_c());
  EXPECT_NE(disc, nullptr);
  gc_wrap<gcBody_w>(cylinder)->destroy(0);
  return disc;
}

}  // namespace

// A face turned by an angle away from the sketch plane covers its area times
// the cosine of the angle; one turned a quarter is seen edge-on and covers
// nothing. The face and its body stay as they were.
TEST_F(FaceSketchTest, TiltedFace_CoversAreaTimesCosine) {
  struct Case {
    double degrees;
    double lift;  // how far the frame moves the face off the plane
  } cases[] = {{0, 0}, {0, 4}, {30, 0}, {60, -2.5}, {89, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    gcBody_w* sheet = rectangleSheet();
    gcFace_w* face = onlyFace(sheet);
    const mgXform_c turn =
        mg_RotateXform(mgPoint_c(1, 1.5, 0), mgUnitVector_c(1, 0, 0), c.degrees * kPi / 180);
    const mgXform_c frame = turn * mg_TranslateXform(mgVector_c(0, 0, c.lift));
    gcBody_w* shadow = face->projectToSketch(frame);
    ASSERT_NE(shadow, nullptr);
    expectOnSketchPlane(shadow);
    EXPECT_NEAR(areaOf(onlyFace(shadow)), 6.0 * std::cos(c.degrees * kPi / 180), kAreaTol);
    EXPECT_NEAR(areaOf(face), 6.0, kAreaTol);
    EXPECT_EQ(facesOf(gc_tagOf(sheet)).size(), 1u);
    shadow->destroy(0);
    sheet->destroy(0);
  }
}

// A face already in the sketch plane projects onto itself, and the
// projection leaves nothing behind but its sheet.
TEST_F(FaceSketchTest, FaceInPlane_ProjectsOntoItself) {
  gcBody_w* sheet = rectangleSheet();
  gcFace_w* face = onlyFace(sheet);
  const int live = noxtest::liveEntities();
  gcBody_w* shadow = face->projectToSketch(mgXform_c());
  ASSERT_NE(shadow, nullptr);
  mgBBox_c box;
  ASSERT_EQ(onlyFace(shadow)->getBBox(&box), 1);
  double c[6];
  box.getData(c);
  const double want[6] = {0, 0, 0, 2, 3, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(c[i], want[i], 1e-6) << i;
  EXPECT_NEAR(areaOf(onlyFace(shadow)), 6.0, kAreaTol);
  shadow->destroy(0);
  EXPECT_EQ(noxtest::liveEntities(), live);
}

// A cylinder's end face seen along the axis is the disc of its circle; its
// side face seen along the axis covers nothing, and seen across it folds.
TEST_F(FaceSketchTest, CylinderFaces_CastTheirAnalyticShadows) {
  const double r = 1.5, h = 2.0;
  const int cylinder = toptest::makeCylinder(r, h);
  const int before = static_cast<int>(facesOf(cylinder).size());

  gcBody_w* disc = faceWithArea(cylinder, kPi * r * r)->projectToSketch(mgXform_c());
  ASSERT_NE(disc, nullptr);
  expectOnSketchPlane(disc);
  EXPECT_NEAR(areaOf(onlyFace(disc)), kPi * r * r, kAreaTol);
  gcEdge_w* rim = disc->getFirstEdge();
  ASSERT_NE(rim, nullptr);
  double radius = 0;
  mgPoint_c centre;
  mgUnitVector_c axis;
  ASSERT_TRUE(rim->getCircleData(&radius, &centre, &axis));
  EXPECT_NEAR(radius, r, 1e-9);
  EXPECT_NEAR(centre.x(), 0.0, 1e-9);
  EXPECT_NEAR(centre.y(), 0.0, 1e-9);
  EXPECT_NEAR(centre.z(), 0.0, 1e-9);

  gcFace_w* side = faceWithArea(cylinder, 2 * kPi * r * h);
  EXPECT_EQ(side->projectToSketch(mgXform_c()), nullptr);
  // Seen across the axis the whole side folds over itself: its near and
  // far halves cover the same rectangle, which is no outline of one face.
  const mgXform_c across = mg_RotateXform(mgPoint_c(), mgUnitVector_c(1, 0, 0), kPi / 2);
  EXPECT_EQ(side->projectToSketch(across), nullptr);
  EXPECT_EQ(static_cast<int>(facesOf(cylinder).size()), before);
}

// Half a cylinder's side (the half on y >= 0), seen along y: a rectangle of
// the diameter by the height, though its silhouette lies on its boundary
// only where the face turns edge-on.
TEST_F(FaceSketchTest, HalfCylinder_SeenAcrossAxis_IsDiameterByHeight) {
  const double r = 1.0, h = 2.0;
  gcBody_w* half = gc_wrap<gcBody_w>(toptest::makeCylinder(r, h));
  const double base[3] = {0.0, -1.5, -1.0}, axis[3] = {0.0, 0.0, 1.0};
  double w = 4.0, d = 3.0, t = 4.0;
  int box = 0, ifail = -1;
  CRBXSO(base, axis, &w, &d, &t, &box, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int count = 0;
  ASSERT_TRUE(half->subtract(gc_wrap<gcBody_w>(box), &count, nullptr).isEmpty());
  gcFace_w* curved = faceWithArea(gc_tagOf(half), kPi * r * h);
  ASSERT_NEAR(areaOf(curved), kPi * r * h, 1e-4);
  // Turning a quarter about x takes the model's +y onto the sketch's +z.
  const mgXform_c alongY = mg_RotateXform(mgPoint_c(), mgUnitVector_c(1, 0, 0), kPi / 2);
  gcBody_w* shadow = curved->projectToSketch(alongY);
  ASSERT_NE(shadow, nullptr);
  expectOnSketchPlane(shadow);
  EXPECT_NEAR(areaOf(onlyFace(shadow)), 2 * r * h, kAreaTol);
}

TEST_F(FaceSketchTest, NullFace_GivesNull) {
  EXPECT_EQ(nullWrapper<gcFace_w>()->projectToSketch(mgXform_c()), nullptr);
}

// Nested profiles become the largest with holes, of the outer area less the
// inner ones, wherever the largest comes in the list.
TEST_F(FaceSketchTest, NestedProfiles_GiveOneFaceWithHoles) {
  struct Disc {
    double x, y, r;
  };
  struct Case {
    std::vector<Disc> discs;
    int largest;
  } cases[] = {
      {{{0, 0, 5}}, 0},
      {{{0, 0, 5}, {1, 0, 2}}, 0},
      {{{1, 0, 2}, {0, 0, 5}}, 1},
      {{{-2.5, 0, 1}, {0, 0, 5}, {2, 1, 1.5}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    gcEntityList_c sheets, boundaries;
    double want = 0;
    for (const Disc& d : c.discs) {
      gcBody_w* disc = discSheet(d.x, d.y, d.r);
      sheets.add(disc);
      boundaries.add(disc->getFirstEdge());
      want += (&d == &c.discs[c.largest] ? 1 : -1) * kPi * d.r * d.r;
    }
    int index = -1;
    unsigned code = 0;
    gcBody_w* face = gcFace_w::makeOneSketchFace(sheets, boundaries, &index, &code);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face, sheets.getAt(c.largest));
    EXPECT_EQ(index, c.largest);
    EXPECT_EQ(code, 12018u);
    gcFace_w* only = onlyFace(face);
    EXPECT_NEAR(areaOf(only), want, kAreaTol);
    int loops = 0;
    gcLoop_w** all = nullptr;
    only->getLoops(&loops, &all);
    gc_MemoryFree(all);
    EXPECT_EQ(loops, static_cast<int>(c.discs.size()));
    for (int i = 0; i < sheets.count(); ++i) {
      if (i != c.largest) {
        EXPECT_FALSE(alive(sheets.getAt(i)));
      }
    }
  }
}

// Profiles that do not nest are refused, naming the pair: index
// i * count + k against the largest k, i + count * j between two others.
TEST_F(FaceSketchTest, ProfilesThatDoNotNest_NameThePairAndTheFault) {
  struct Disc {
    double x, y, r;
  };
  struct Case {
    const char* what;
    std::vector<Disc> discs;
    int index;
    unsigned code;
  } cases[] = {
      {"side by side", {{0, 0, 2}, {5, 0, 1}}, 1 * 2 + 0, 11010},
      {"smaller first, apart", {{5, 0, 1}, {0, 0, 2}}, 0 * 2 + 1, 11010},
      {"touching the outline", {{0, 0, 5}, {4, 0, 1}}, 1 * 2 + 0, 11009},
      {"crossing the outline", {{0, 0, 5}, {4.5, 0, 1}}, 1 * 2 + 0, 11009},
      {"inner inside inner", {{0, 0, 5}, {0, 0, 3}, {0.5, 0, 1}}, 1 + 3 * 2, 11846},
      {"inner crossing inner", {{0, 0, 5}, {-1, 0, 2}, {1, 0, 2}}, 1 + 3 * 2, 11009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gcEntityList_c sheets, boundaries;
    for (const Disc& d : c.discs) {
      gcBody_w* disc = discSheet(d.x, d.y, d.r);
      sheets.add(disc);
      boundaries.add(disc->getFirstEdge());
    }
    int index = -1;
    unsigned code = 0;
    EXPECT_EQ(gcFace_w::makeOneSketchFace(sheets, boundaries, &index, &code), nullptr);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(code, c.code);
    // A refusal consumes nothing: every profile is still the caller's.
    for (int i = 0; i < sheets.count(); ++i) {
      EXPECT_TRUE(alive(sheets.getAt(i)));
      EXPECT_NEAR(areaOf(onlyFace(static_cast<gcBody_w*>(sheets.getAt(i)))),
                  kPi * c.discs[i].r * c.discs[i].r, kAreaTol);
    }
  }
}

// Lists that cannot be paired are refused before any kernel call.
TEST_F(FaceSketchTest, UnpairedLists_GiveNull) {
  gcEntityList_c sheets, boundaries;
  unsigned code = 0;
  int index = -1;
  EXPECT_EQ(gcFace_w::makeOneSketchFace(sheets, boundaries, &index, &code), nullptr);
  EXPECT_EQ(code, 12018u);
  gcBody_w* disc = discSheet(0, 0, 1);
  sheets.add(disc);
  EXPECT_EQ(gcFace_w::makeOneSketchFace(sheets, boundaries, &index, &code), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(alive(disc));
}
