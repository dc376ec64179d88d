// Sheets from a surface and loops of SP-curves: the loops the host hands
// over through the make data, the tolerance search over the kernel's
// states, and faces rebuilt as B-surfaces: checked by area, by the surface
// the face lies on, by the fault log and by what is left behind.
#include <array>
#include <cmath>
#include <vector>

#include "brep/gcFace_w.h"
#include "brep/gcSheetLoops.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcExtruSurface_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSpcurve_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "session/engine_test_support.h"
#include "session/gcEntityList_c.h"
#include "session/gcTag.h"
#include "support/kernel_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class SheetLoopsTest : public enginetest::EngineTest {};

// One SP-curve of the data, as the host's reader makes them (direct mode).
gcSpcurve_w* spcurve(gcSurface_w* s, int dim, int order, std::vector<double> coords,
                     std::vector<double> knots) {
  gcEntityList_c out;
  const int count = static_cast<int>(coords.size()) / dim;
  EXPECT_EQ(gcSpcurve_w::makeTrimmedSpcurve(s, 1, dim, order, count, coords.data(),
                                            knots.data(), 0, 0, 0, 0.0, 0.0, &out),
            1);
  return out.count() == 1 ? reinterpret_cast<gcSpcurve_w*>(out.getAt(0)) : nullptr;
}

gcSpcurve_w* uvLine(gcSurface_w* s, double u0, double v0, double u1, double v1) {
  return spcurve(s, 2, 2, {u0, v0, u1, v1}, {0, 0, 1, 1});
}

// A whole circle of parameter space (nine rational quadratic poles).
gcSpcurve_w* uvCircle(gcSurface_w* s, double cu, double cv, double r) {
  const double w = std::sqrt(0.5);
  const double p[9][3] = {{1, 0, 1},  {1, 1, w},  {0, 1, 1},  {-1, 1, w}, {-1, 0, 1},
                          {-1, -1, w}, {0, -1, 1}, {1, -1, w}, {1, 0, 1}};
  std::vector<double> c;
  for (const auto& q : p) c.insert(c.end(), {cu + r * q[0], cv + r * q[1], q[2]});
  return spcurve(s, 3, 3, c, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1});
}

// The corners in order as a closed loop of straight SP-curves; `gap`
// leaves the last side short of the first corner by that much in v.
std::vector<gcSpcurve_w*> polygon(gcSurface_w* s, std::vector<std::array<double, 2>> corners,
                                  double gap = 0.0) {
  std::vector<gcSpcurve_w*> loop;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    auto b = corners[(i + 1) % corners.size()];
    if (i + 1 == corners.size()) b[1] += gap;
    loop.push_back(uvLine(s, a[0], a[1], b[0], b[1]));
  }
  return loop;
}

gcEntityList_c* makeData(const std::vector<std::vector<gcSpcurve_w*>>& loops) {
  gcEntityList_c* data = gcSheet_w::initMake();
  for (auto loop : loops) gcSheet_w::addMakeData(data, static_cast<int>(loop.size()), loop.data());
  return data;
}

double areaOf(gcSheet_w* sheet) {
  gcFace_w* f = sheet->getFirstFace();
  double a = -1.0;
  EXPECT_EQ(f ? f->getArea(&a, 0.999999) : 0, 1);
  return a;
}

int surfaceClassOf(gcSheet_w* sheet) {
  PK_CLASS_t cls = 0;
  PK_FACE_ask_surf_class(gc_tagOf(sheet->getFirstFace()), &cls);
  return cls;
}

gcPlane_w* xyPlane() { return gcPlane_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1)); }

}  // namespace

TEST_F(SheetLoopsTest, SquareWithCircularHoleHasTheAreaBetweenAndMakeDataGo) {
  gcPlane_w* plane = xyPlane();
  auto square = polygon(plane, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  gcEntityList_c* data = makeData({square, {uvCircle(plane, 2, 2, 1)}});
  const int before = noxtest::liveEntities();
  gcSheet_w* sheet = nullptr;
  const utStatus_c st = gcSheet_w::finishMake(data, plane, &sheet);
  ASSERT_TRUE(st.isOk());
  ASSERT_NE(sheet, nullptr);
  EXPECT_NEAR(areaOf(sheet), 16.0 - kPi, 1e-5);
  // The three lists of the make data went; the curves stay the caller's.
  sheet->destroy(0);
  EXPECT_EQ(noxtest::liveEntities(), before - 3);
  for (gcSpcurve_w* c : square) {
    PK_CLASS_t cls = 0;
    EXPECT_EQ(PK_ENTITY_ask_class(gc_tagOf(c), &cls), KERR_ok);
    EXPECT_EQ(cls, PK_CLASS_trcurve);
  }
}

TEST_F(SheetLoopsTest, LoopOnCylinderGivesSheetOnTheCylinder) {
  gcCylinder_w* cyl = gcCylinder_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 2.0);
  gcEntityList_c* data = makeData({polygon(cyl, {{0.5, 0}, {1.5, 0}, {1.5, 2}, {0.5, 2}})});
  gcSheet_w* sheet = nullptr;
  ASSERT_TRUE(gcSheet_w::finishMake(data, cyl, &sheet).isOk());
  EXPECT_EQ(surfaceClassOf(sheet), PK_CLASS_cyl);
  EXPECT_NEAR(areaOf(sheet), 2.0 * 1.0 * 2.0, 1e-5);  // r du dv
}

TEST_F(SheetLoopsTest, ToleranceSearchClosesASmallGapAndGivesUpOnAWideOne) {
  gcPlane_w* plane = xyPlane();
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> corners;
    double gap;
    int retry;
    bool ok;
    long tries;      // CRTSFA calls
    long log0;       // fault-log entry 0 on failure
    bool sheetBack;  // a sheet returned with the failure
  } cases[] = {
      // 3e-8 doubled six times passes the gap.
      {"small gap, searched", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1e-6, 1, true, 7, 0, false},
      {"small gap, no search", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1e-6, 0, false, 1,
       TSFA_raise_gap, true},
      // A side of 1.5e-6 refuses 1.92e-6 as too large: the search bisects
      // back to 1.44e-6, which closes the gap and keeps the side.
      {"short side, bisected", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1 - 1.5e-6}}, 1e-6,
       1, true, 8, 0, false},
      {"side missing", {{0, 0}, {1, 0}, {1, 1}}, 0.0, 1, false, 20, -70, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<gcSpcurve_w*> loop = polygon(plane, k.corners, k.gap);
    if (k.corners.size() == 3) loop.pop_back();  // the side back to the start
    gcEntityList_c* data = makeData({loop});
    const int before = noxtest::liveEntities();
    NOXK_reset_call_counts();
    gcSheet_w* sheet = nullptr;
    const utStatus_c st = gcSheet_w::make(plane, *data, &sheet, 1, 0.0, k.retry, 0);
    EXPECT_EQ(NOXK_call_count("CRTSFA"), k.tries);
    EXPECT_EQ(st.isOk(), k.ok);
    if (k.ok) {
      ASSERT_NE(sheet, nullptr);
      EXPECT_NEAR(areaOf(sheet), 1.0, 1e-5);
    } else {
      EXPECT_EQ(st.getMsgId(), 10493u);
      EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
      EXPECT_EQ(gcBody_w::getIgesErrorCode(0), k.log0);
      EXPECT_EQ(sheet != nullptr, k.sheetBack);
    }
    if (sheet) sheet->destroy(0);
    // The search's loops, surface copies and trial sheets are gone.
    EXPECT_EQ(noxtest::liveEntities(), before);
    data->deleteListsInEntityList();
    delete data;
  }
}

TEST_F(SheetLoopsTest, LoopsThatCannotBeRebuiltStopTheSearch) {
  // A loop member that is no SP-curve cannot be rebuilt for the search.
  gcPlane_w* plane = xyPlane();
  auto loop = polygon(plane, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  int line = 0, ifail = -1;
  const double root[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
  CRLICU(root, dir, &line, &ifail);
  loop[0] = gc_wrap<gcSpcurve_w>(line);
  gcEntityList_c* data = makeData({loop});
  gcSheet_w* sheet = nullptr;
  const utStatus_c st = gcSheet_w::make(plane, *data, &sheet, 1, 0.0, 1, 0);
  EXPECT_EQ(st.getMsgId(), 10493u);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(0), -60);
  // Without the search the kernel itself refuses the loop.
  EXPECT_FALSE(gcSheet_w::make(plane, *data, &sheet, 1, 0.0, 0, 0).isOk());
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(0), KERR_sheet_loops);
  data->deleteListsInEntityList();
  delete data;
}

TEST_F(SheetLoopsTest, ExtrudedCircleFaceIsRebuiltKeepingItsArea) {
  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 2.0, nullptr);
  mgUnitVector_c up(0, 0, 1);
  gcExtruSurface_w* extruded = gcExtruSurface_w::make(circle, up);
  ASSERT_NE(extruded, nullptr);
  double bounds[4] = {0.5, 2.0, 0.0, 3.0};
  gcSheet_w* sheet = nullptr;
  ASSERT_TRUE(gcSheet_w::make(extruded, 1, 1, bounds, &sheet).isOk());
  ASSERT_EQ(surfaceClassOf(sheet), PK_CLASS_swept);
  EXPECT_EQ(gc_rebuildSheetAsBsurf(&sheet), 0);
  // The extrusion is a cylinder: rebuilt as a B-surface and simplified,
  // the face lies on the cylinder with the same area.
  EXPECT_EQ(surfaceClassOf(sheet), PK_CLASS_cyl);
  EXPECT_NEAR(areaOf(sheet), 2.0 * 1.5 * 3.0, 1e-5);
  // A sheet with nothing to rebuild is left as it is.
  gcPlane_w* plane = xyPlane();
  gcSheet_w* flat = nullptr;
  ASSERT_TRUE(gcSheet_w::make(plane, 1, 1, bounds, &flat).isOk());
  gcSheet_w* given = flat;
  EXPECT_EQ(gc_rebuildSheetAsBsurf(&flat), 0);
  EXPECT_EQ(flat, given);
  EXPECT_EQ(surfaceClassOf(flat), PK_CLASS_plane);
}
