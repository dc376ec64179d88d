// Sheets from copies of faces, with and without their attributes, and a
// sheet re-edged to its face's parameter box.
#include <vector>

#include "boolean_test_support.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSpcurve_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcFaceIdentity.h"
#include "session/gcSurfaceIdRep_c.h"

using namespace booltest;

namespace {

// Both tests judge shape by area, which areaOf sums over the sheet's faces. One builds sheets from
// two faces of a box by three routes and counts the attributes that reach each copy. The other
// makes a planar sheet from two parameter-space loops, then resets its edges and looks for the
// area of the full square.
class SheetFromFacesTest : public enginetest::EngineTest {};

// Starting n at -1 keeps a call that never writes it from passing as a count of zero.
int attribCount(gcBody_w* body, gcAttribDef_w* def) {
  int n = -1;
  PK_ATTRIB_t* a = nullptr;
  EXPECT_EQ(PK_PART_ask_all_attribs(gc_tagOf(body), gc_tagOf(def), &n, &a), KERR_ok);
  if (a) PK_MEMORY_free(a);
  return n;
}

double areaOf(gcBody_w* sheet) {
  double total = 0.0;
  gcEntityList_c faces;
  sheet->getFaces(&faces);
  for (int i = 0; i < faces.count(); ++i) {
    double a = 0.0;
    EXPECT_EQ(reinterpret_cast<gcFace_w*>(faces.getAt(i))->getArea(&a, 0.999999), 1);
    total += a;
  }
  return total;
}

}  // namespace

TEST_F(SheetFromFacesTest, CopiesOfFacesKeepOrDropTheirAttributes) {
  gcBody_w* solid = box(2, 3, 4);
  gcEntityList_c faces;
  ASSERT_EQ(solid->getFaces(&faces), 6);
  gcFace_w* two[2] = {reinterpret_cast<gcFace_w*>(faces.getAt(0)),
                      reinterpret_cast<gcFace_w*>(faces.getAt(1))};
  auto* rep = new gcSurfaceIdRep_c();
  rep->refCount = 1;
  // Each face gets one attribute of each kind, all on the same rep, so a count of 2 below means
  // one per face.
  for (gcFace_w* f : two) {
    gc_AssignSurfId(f, rep, 0, 3);
    gcPointerAttrib_w::makeAttribute(f, gcPointerAttrib_w::trackFace_ad, rep);
  }
  // Lambdas without captures convert to plain function pointers, which lets makers with different
  // parameters share one field.
  struct Case {
    const char* name;
    gcSheet_w* (*make)(gcFace_w**, int);
    int ids, tracks;
  } cases[] = {
      {"with ids", [](gcFace_w** f, int n) { return gcSheet_w::makeFromFaces(f, n, 0); }, 2, 2},
      {"ids dropped", [](gcFace_w** f, int n) { return gcSheet_w::makeFromFaces(f, n, 1); }, 0, 2},
      {"bare", [](gcFace_w** f, int n) { return gcSheet_w::makeFromBodyFace(f, n); }, 0, 0},
  };
  double a0 = 0.0, a1 = 0.0;
  two[0]->getArea(&a0, 0.999999);
  two[1]->getArea(&a1, 0.999999);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gcSheet_w* sheet = k.make(two, 2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(areaOf(sheet), a0 + a1, 1e-9);
    EXPECT_EQ(attribCount(sheet, gcFaceIdAttrib_w::faceId_ad), k.ids);
    EXPECT_EQ(attribCount(sheet, gcPointerAttrib_w::trackFace_ad), k.tracks);
    // The solid outlives every sheet, so its count after the loop also covers what destroying the
    // copies might take away.
    sheet->destroy(0);
  }
  // The faces copied keep everything.
  EXPECT_EQ(attribCount(solid, gcFaceIdAttrib_w::faceId_ad), 2);
  EXPECT_EQ(gcSheet_w::makeFromFaces(nullptr, 0, 0), nullptr);
  solid->destroy(0);
}

TEST_F(SheetFromFacesTest, ResetToUVBoxTakesTheHoleAway) {
  // A square sheet with a square hole, from loops in the plane's (u, v).
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1));
  // Each side is a straight curve of order 2 with two (u, v) poles. The modulo closes the loop:
  // for i = 3 it runs from (a, b) back to (a, a).
  auto loop = [plane](double a, double b) {
    const double c[4][2] = {{a, a}, {b, a}, {b, b}, {a, b}};
    std::vector<gcSpcurve_w*> curves;
    for (int i = 0; i < 4; ++i) {
      std::vector<double> co = {c[i][0], c[i][1], c[(i + 1) % 4][0], c[(i + 1) % 4][1]};
      std::vector<double> k = {0, 0, 1, 1};
      gcEntityList_c out;
      gcSpcurve_w::makeTrimmedSpcurve(plane, 1, 2, 2, 2, co.data(), k.data(), 0, 0, 0, 0, 0, &out);
      curves.push_back(reinterpret_cast<gcSpcurve_w*>(out.getAt(0)));
    }
    return curves;
  };
  gcEntityList_c* data = gcSheet_w::initMake();
  // Both loops run the same way round, yet the inner one still becomes a hole.
  auto outer = loop(0, 4), inner = loop(1, 2);
  gcSheet_w::addMakeData(data, 4, outer.data());
  gcSheet_w::addMakeData(data, 4, inner.data());
  gcSheet_w* sheet = nullptr;
  ASSERT_TRUE(gcSheet_w::finishMake(data, plane, &sheet).isOk());
  // 4 * 4 - 1 * 1 = 15 proves the hole exists before the reset; without it, 16 afterwards would
  // show nothing.
  ASSERT_NEAR(areaOf(sheet), 15.0, 1e-9);
  EXPECT_EQ(sheet->resetEdgesToUVBox(), 1);
  EXPECT_NEAR(areaOf(sheet), 16.0, 1e-9);
}
