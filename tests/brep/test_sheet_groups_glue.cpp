// Sheets grouped by their matching edges, copied with a check, finished
// solids that get their tolerances back or fall apart, face sets glued into
// one body, bodies grown from loose faces and closed wires inside others:
// all on real bodies.
#include <cmath>
#include <vector>

#include "boolean_test_support.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "brep/gcWire_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"

using namespace booltest;

namespace {

class SheetGroupsTest : public enginetest::EngineTest {};

// The six faces of the cube [-5, 5]^3 as sheets, shifted by dx along x.
void cubeSheets(gcEntityList_c* sheets, double dx = 0) {
  for (int axis = 0; axis < 3; ++axis)
    for (double sign : {-1.0, 1.0}) {
      double c[3] = {dx, 0, 0}, n[3] = {0, 0, 0};
      c[axis] += 5 * sign;
      n[axis] = sign;
      const mgUnitVector_c ref = axis == 0 ? mgUnitVector_c(0, 1, 0) : mgUnitVector_c(1, 0, 0);
      gcSheet_w* s = gcSheet_w::makeRectangle(10, 10, mgPoint_c(c[0], c[1], c[2]),
                                              mgUnitVector_c(n[0], n[1], n[2]), ref);
      ASSERT_NE(s, nullptr);
      sheets->add(s);
    }
}

// The face of the body lying in the plane coordinate[axis] = value.
gcFace_w* faceAt(gcBody_w* body, int axis, double value) {
  for (int f : facesOf(body)) {
    const std::vector<double> b = boxOf(f);
    if (std::fabs(b[axis] - value) < 1e-9 && std::fabs(b[axis + 3] - value) < 1e-9)
      return gc_wrap<gcFace_w>(f);
  }
  ADD_FAILURE() << "no face at " << value;
  return nullptr;
}

double toleranceOf(int entity) {
  double t = 0;
  int ifail = 0;
  OUTLEN(&entity, &t, &ifail);
  return ifail == KERR_no_tolerance ? 0 : t;
}

// A polygon through the points (closed unless told), scribed onto a
// minimum body.
gcBody_w* polygonWire(const std::vector<mgPoint_c>& pts, bool closed = true) {
  gcBody_w* body = gcBody_w::createMinBody();
  EXPECT_NE(body, nullptr);
  int b = gc_tagOf(body);
  for (std::size_t i = 0; i + (closed ? 0 : 1) < pts.size(); ++i) {
    const mgPoint_c& a = pts[i];
    const mgPoint_c& c = pts[(i + 1) % pts.size()];
    double start[3] = {a[0], a[1], a[2]}, end[3] = {c[0], c[1], c[2]};
    double dir[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    for (double& d : dir) d /= len;
    int curve = 0, ifail = 0;
    CRLICU(start, dir, &curve, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    int edges = 0, faces = 0, nfaces = 0;
    SCRIBE(&b, &curve, start, end, &edges, &faces, &nfaces, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    for (int list : {edges, faces})
      if (list != 0) DELENT(&list, &ifail);
  }
  return body;
}

gcBody_w* square(double x0, double y0, double side) {
  return polygonWire({mgPoint_c(x0, y0, 0), mgPoint_c(x0 + side, y0, 0),
                      mgPoint_c(x0 + side, y0 + side, 0), mgPoint_c(x0, y0 + side, 0)});
}

}  // namespace

// The cube's sheets meet each other four times each: they make one group,
// and a second cube apart makes another; a lone rectangle is a group of
// its own. Every sheet is in exactly one group.
TEST_F(SheetGroupsTest, DisjointSheetsGroupWhatIsJoinedByMatchingEdges) {
  gcEntityList_c sheets;
  cubeSheets(&sheets);
  cubeSheets(&sheets, 40);
  gcSheet_w* lone = gcSheet_w::makeRectangle(3, 3, mgPoint_c(100, 0, 0), mgUnitVector_c(0, 0, 1),
                                             mgUnitVector_c(1, 0, 0));
  sheets.add(lone);
  suPtrArray groups;
  ASSERT_EQ(gcSheet_w::findDisjointSheets(sheets, groups), 3);
  ASSERT_EQ(groups.GetSize(), 3);
  std::vector<int> seen(sheets.count(), 0);
  std::vector<int> sizes;
  for (int g = 0; g < groups.GetSize(); ++g) {
    auto* group = static_cast<gcEntityList_c*>(groups.GetAt(g));
    sizes.push_back(group->count());
    for (int i = 0; i < group->count(); ++i) {
      const int at = sheets.find(group->getAt(i));
      ASSERT_GE(at, 0);
      ++seen[at];
      // The first cube's sheets stay together, as do the second's.
      EXPECT_EQ(at / 6, sheets.find(group->getAt(0)) / 6);
    }
    delete group;
  }
  EXPECT_EQ(sizes, (std::vector<int>{6, 6, 1}));
  for (int i = 0; i < sheets.count(); ++i) EXPECT_EQ(seen[i], 1) << i;
  // Grouping changes no sheet.
  for (int i = 0; i < sheets.count(); ++i) EXPECT_TRUE(alive(sheets.getAt(i)));

  groups.RemoveAll();
  gcEntityList_c none;
  EXPECT_EQ(gcSheet_w::findDisjointSheets(none, groups), 0);
  // A solid is no sheet: no groups.
  gcEntityList_c solids;
  solids.add(box(1, 1, 1));
  solids.add(box(1, 1, 1, 5));
  EXPECT_EQ(gcSheet_w::findDisjointSheets(solids, groups), 0);
  EXPECT_EQ(groups.GetSize(), 0);
}

// Copies are new bodies of the same shape; the check flags a faulty copy.
TEST_F(SheetGroupsTest, CopiedSheetsAreCheckedWhenAsked) {
  gcEntityList_c sheets, copies;
  cubeSheets(&sheets);
  EXPECT_EQ(gcSheet_w::CopySheetList(sheets, copies, 1), 0);
  ASSERT_EQ(copies.count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(copies.getAt(i), sheets.getAt(i));
    EXPECT_NEAR(volumeOf(static_cast<gcBody_w*>(copies.getAt(i))), 100, 1e-9);
  }
  int bad = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_bad_loop, &bad), KERR_ok);
  gcEntityList_c faulty, faultyCopies, unchecked;
  faulty.add(sheets.getAt(0));
  faulty.add(gc_wrap<gcBody_w>(bad));
  EXPECT_EQ(gcSheet_w::CopySheetList(faulty, faultyCopies, 1), 1);
  EXPECT_EQ(faultyCopies.count(), 2);
  EXPECT_EQ(gcSheet_w::CopySheetList(faulty, unchecked, 0), 0);
  EXPECT_EQ(unchecked.count(), 2);
}

// Widened edges of a finished solid go back to what their geometry needs,
// and the solid keeps its volume.
TEST_F(SheetGroupsTest, FinishingWithRestoreTakesWidenedTolerancesBack) {
  gcBody_w* solid = box(10, 10, 10);
  const std::vector<int> edges = edgesOf(solid);
  for (int e : edges) {
    double to = 1e-3;
    int changed = 0, flag = -1, ifail = 0;
    SETLEN(&e, &to, &changed, &flag, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    if (changed != 0) DELENT(&changed, &ifail);
  }
  gcBody_w* finished = solid;
  EXPECT_TRUE(gcSheet_w::finishSolid(&finished, 1).isEmpty());
  EXPECT_NEAR(volumeOf(finished), 1000, 1e-6);
  for (int e : edgesOf(finished)) EXPECT_LT(toleranceOf(e), 1e-6) << e;

  // Without the restore the widening stays.
  gcBody_w* other = box(10, 10, 10, 30);
  for (int e : edgesOf(other)) {
    double to = 1e-3;
    int changed = 0, flag = -1, ifail = 0;
    SETLEN(&e, &to, &changed, &flag, &ifail);
    if (changed != 0) DELENT(&changed, &ifail);
  }
  gcBody_w* kept = other;
  gcSheet_w::finishSolid(&kept, 0);
  EXPECT_NEAR(toleranceOf(edgesOf(kept)[0]), 1e-3, 1e-9);
}

// A solid of two lumps is split: the body keeps one lump.
TEST_F(SheetGroupsTest, FinishingASolidThatFallsApartKeepsOneLump) {
  gcBody_w* a = box(10, 10, 10);
  gcBody_w* b = box(10, 10, 10, 50);
  ASSERT_EQ(a->combine(b), 1);
  ASSERT_TRUE(a->isSolid());
  ASSERT_NEAR(volumeOf(a), 2000, 1e-6);
  gcBody_w* finished = a;
  EXPECT_TRUE(gcSheet_w::finishSolid(&finished, 0).isEmpty());
  EXPECT_TRUE(alive(finished));
  EXPECT_NEAR(volumeOf(finished), 1000, 1e-6);
  EXPECT_EQ(faultOf(finished), 0);
}

// Two boxes glued along their touching faces are one body of both volumes;
// the merge leaves the six faces of the joined block.
TEST_F(SheetGroupsTest, GluedFacesJoinTheirBodies) {
  for (int merge : {0, 1}) {
    gcBody_w* a = box(10, 10, 10);
    gcBody_w* b = box(10, 10, 10, 10);
    gcEntityList_c target, tool;
    target.add(faceAt(a, 0, 5));
    tool.add(faceAt(b, 0, 5));
    utStatus_c status;
    gcFace_w::glueFaces(target, tool, &status, merge);
    EXPECT_TRUE(status.isEmpty()) << merge;
    EXPECT_TRUE(alive(a));
    EXPECT_FALSE(alive(b));
    EXPECT_NEAR(volumeOf(a), 2000, 1e-6);
    EXPECT_EQ(faultOf(a), 0);
    if (merge) {
      EXPECT_EQ(facesOf(a).size(), 6u);
    }
    a->destroy(0);
  }
}

// Bodies that do not meet make two lumps: that is no glue, and only the
// target's body lives on, as it was.
TEST_F(SheetGroupsTest, GluingBodiesApartFailsAndKeepsTheTarget) {
  gcBody_w* a = box(10, 10, 10);
  gcBody_w* b = box(10, 10, 10, 30);
  gcEntityList_c target, tool;
  target.add(faceAt(a, 0, 5));
  tool.add(faceAt(b, 0, 25));
  utStatus_c status;
  gcFace_w::glueFaces(target, tool, &status, 0);
  EXPECT_EQ(status.getMsgId(), 10472u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
  EXPECT_TRUE(alive(a));
  EXPECT_NEAR(volumeOf(a), 1000, 1e-6);
}

// Faces that touch make one sheet; faces apart make sheets combined into
// one body. The source body is untouched and the list ends empty.
TEST_F(SheetGroupsTest, TopoBodyFromFacesGrowsGroupsIntoOneSheet) {
  gcBody_w* solid = box(10, 10, 10);
  gcEntityList_c touching;
  touching.add(faceAt(solid, 2, 10));
  touching.add(faceAt(solid, 2, 0));
  touching.add(faceAt(solid, 0, 5));
  gcBody_w* sheet = gcBody_w::createTopoBodyFromFaces(&touching);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(touching.count(), 0);
  EXPECT_EQ(facesOf(sheet).size(), 3u);
  EXPECT_NEAR(volumeOf(sheet), 300, 1e-6);  // a sheet's measure is its area
  EXPECT_NEAR(volumeOf(solid), 1000, 1e-6);

  gcEntityList_c apart;
  apart.add(faceAt(solid, 2, 10));
  apart.add(faceAt(solid, 2, 0));
  gcBody_w* two = gcBody_w::createTopoBodyFromFaces(&apart);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(facesOf(two).size(), 2u);
  EXPECT_NEAR(volumeOf(two), 200, 1e-6);

  gcEntityList_c empty;
  EXPECT_EQ(gcBody_w::createTopoBodyFromFaces(&empty), nullptr);
}

// A small square inside a large one is inside; beside it, or the large one
// in the small one, is not; an open wire is never inside.
TEST_F(SheetGroupsTest, ClosedWireInsideAnother) {
  gcBody_w* big = square(0, 0, 10);
  gcBody_w* small = square(2, 2, 3);
  gcBody_w* beside = square(20, 0, 3);
  EXPECT_EQ(small->isInsideEwire(big), 1);
  EXPECT_EQ(big->isInsideEwire(small), 0);
  EXPECT_EQ(beside->isInsideEwire(big), 0);
  gcBody_w* open = polygonWire({mgPoint_c(1, 1, 0), mgPoint_c(2, 1, 0), mgPoint_c(2, 2, 0)}, false);
  EXPECT_EQ(open->isInsideEwire(big), 0);
  EXPECT_EQ(small->isInsideEwire(nullptr), 0);
}

// A saved face comes back as a one-face sheet of the face's area.
TEST_F(SheetGroupsTest, SavedFaceRestoresAsItsSheet) {
  gcBody_w* solid = box(10, 4, 2);
  char key[] = "face_save_test";
  EXPECT_EQ(faceAt(solid, 2, 2)->save(key), 1);
  utStatus_c status;
  gcBody_w* back = gcBody_w::restore(CString(key), 1, &status);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(facesOf(back).size(), 1u);
  EXPECT_NEAR(volumeOf(back), 40, 1e-6);
}
