// The projection workers on real geometry: the curves where two faces meet
// lie on both, the curves where a swept profile meets a target sheet carry
// the identities of the faces that made them, and results that branch at
// their first curve are refused.
#include "brep/gcBodyFromCurves.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcProjection.h"
#include "brep/gcWire_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/CDWordArray.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"
#include "session/attrib_test_support.h"
#include "support/kernel_fixture.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

class ProjectionTest : public enginetest::EngineTest {};

using attribtest::facesOf;

// A square sheet of side 2 * half about the z axis, lifted to z.
gcBody_w* squareSheetAt(double half, double z) {
  const double xy[8] = {-half, -half, half, -half, half, half, -half, half};
  int body = 0;
  EXPECT_EQ(NOXK_test_make_planar_sheet(4, xy, &body), KERR_ok);
  gcBody_w* sheet = gc_wrap<gcBody_w>(body);
  EXPECT_EQ(sheet->applyXform(mg_TranslateXform(mgVector_c(0, 0, z))), 1);
  return sheet;
}

std::vector<double> boxOf(gcFace_w* face) {
  mgBBox_c box;
  EXPECT_EQ(face->getBBox(&box), 1);
  std::vector<double> c(6);
  box.getData(c.data());
  return c;
}

bool inBox(const std::vector<double>& c, const mgPoint_c& p) {
  const double tol = 1e-6;
  return p.x() >= c[0] - tol && p.y() >= c[1] - tol && p.z() >= c[2] - tol &&
         p.x() <= c[3] + tol && p.y() <= c[4] + tol && p.z() <= c[5] + tol;
}

void* asPointer(std::uintptr_t v) { return reinterpret_cast<void*>(v); }

gcCurve_w* segment(const mgPoint_c& a, const mgPoint_c& b) {
  mgVector_c d = b - a;
  gcLine_w* line = gcLine_w::make(a, mgUnitVector_c(d.x(), d.y(), d.z()));
  gcCurve_w* piece = gcTrimmedCurve_w::make(line, a, b);
  line->destroy();
  EXPECT_NE(piece, nullptr);
  return piece;
}

}  // namespace

// A box is the sweep of its bottom rectangle along z: its side faces,
// marked with their sketch edges' ids, meet a sheet across it in the
// rectangle, each side on the sheet and on its own face, with that face's
// id and the sheet's tracking value; the caps, parallel to the sheet, add
// nothing. Neither body changes.
TEST_F(ProjectionTest, SweptRectangleMeetsSheet_InFourSidesWithTheirIds) {
  gcBody_w* box = attribtest::makeBox();  // 10 x 20 x 30 on z = 0
  gcBody_w* sheet = squareSheetAt(40.0, 12.0);
  gcFace_w* target = static_cast<gcFace_w*>(facesOf(sheet).front());
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(target, gcPointerAttrib_w::trackFace_ad,
                                             asPointer(42)),
            nullptr);
  std::map<std::uint32_t, std::vector<double>> sides;  // id -> the side's box
  std::uint32_t next = 101;
  for (gcTopEnt_w* f : facesOf(box)) {
    auto* face = static_cast<gcFace_w*>(f);
    const std::vector<double> c = boxOf(face);
    if (c[5] - c[2] < 1.0) continue;  // a cap
    ASSERT_NE(gcPointerAttrib_w::makeAttribute(face, gcFaceIdAttrib_w::fromEdgeId_ad,
                                               asPointer(next)),
              nullptr);
    sides[next++] = c;
  }
  ASSERT_EQ(sides.size(), 4u);

  gcCurve_w** curves = nullptr;
  CDWordArray source, tracked;
  const int n = gc_intersectProjection(box, sheet, &curves, &source, &tracked);
  ASSERT_EQ(n, 4);
  ASSERT_NE(curves, nullptr);
  ASSERT_EQ(source.GetSize(), 4);
  ASSERT_EQ(tracked.GetSize(), 4);
  double perimeter = 0;
  std::map<std::uint32_t, int> seen;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    mgPoint_c a, b;
    curves[i]->getEndPts(&a, &b);
    EXPECT_NEAR(a.z(), 12.0, 1e-7);
    EXPECT_NEAR(b.z(), 12.0, 1e-7);
    perimeter += (b - a).length();
    EXPECT_EQ(tracked[i], 42u);
    ASSERT_EQ(sides.count(source[i]), 1u);
    EXPECT_TRUE(inBox(sides[source[i]], a));
    EXPECT_TRUE(inBox(sides[source[i]], b));
    ++seen[source[i]];
  }
  EXPECT_NEAR(perimeter, 2 * (10.0 + 20.0), 1e-6);
  EXPECT_EQ(seen.size(), 4u);  // one curve per side
  EXPECT_EQ(gc_curvesFormChain(n, curves), 1);
  for (int i = 0; i < n; ++i) curves[i]->destroy();
  delete[] curves;
  EXPECT_EQ(facesOf(box).size(), 6u);
  EXPECT_EQ(facesOf(sheet).size(), 1u);
}

// Faces without identities give 0 ids; bodies that miss give no curve.
TEST_F(ProjectionTest, FacesWithoutIds_GiveZero_AndMissesGiveNothing) {
  gcBody_w* box = attribtest::makeBox();
  gcBody_w* across = squareSheetAt(40.0, 5.0);
  gcCurve_w** curves = nullptr;
  CDWordArray source, tracked;
  ASSERT_EQ(gc_intersectProjection(box, across, &curves, &source, &tracked), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(source[i], 0u);
    EXPECT_EQ(tracked[i], 0u);
    curves[i]->destroy();
  }
  delete[] curves;

  gcBody_w* above = squareSheetAt(40.0, 50.0);
  curves = nullptr;
  EXPECT_EQ(gc_intersectProjection(box, above, &curves, nullptr, nullptr), 0);
  delete[] curves;  // an empty result is handed out all the same
}

// A plane across a cylinder's side meets it in its circle, kept a circle.
TEST_F(ProjectionTest, PlaneAcrossCylinderSide_MeetsItInItsCircle) {
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double radius = 2.5, height = 4.0;
  int cylinder = 0, ifail = -1;
  CRCYSO(base, axis, &radius, &height, &cylinder, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcBody_w* sheet = squareSheetAt(10.0, 1.0);
  gcFace_w* plane = static_cast<gcFace_w*>(facesOf(sheet).front());
  gcFace_w* side = nullptr;
  for (gcTopEnt_w* f : facesOf(gc_wrap<gcBody_w>(cylinder)))
    if (!static_cast<gcFace_w*>(f)->isPlanar()) side = static_cast<gcFace_w*>(f);
  ASSERT_NE(side, nullptr);

  gcCurve_w** curves = nullptr;
  const int n = gc_curvesFromFaceIntersection(plane, side, &curves);
  ASSERT_GE(n, 1);
  double length = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(curves[i]->curveType(1), gcEnt_w::circleType());
    length += curves[i]->getLength(nullptr);
    mgPoint_c a, b;
    curves[i]->getEndPts(&a, &b);
    EXPECT_NEAR(std::hypot(a.x(), a.y()), radius, 1e-7);
    EXPECT_NEAR(a.z(), 1.0, 1e-7);
    curves[i]->destroy();
  }
  delete[] curves;
  EXPECT_NEAR(length, 2 * 3.14159265358979323846 * radius, 1e-4);

  // The cylinder's bottom face lies below the sheet: no curve, output kept.
  gcFace_w* bottom = nullptr;
  for (gcTopEnt_w* f : facesOf(gc_wrap<gcBody_w>(cylinder)))
    if (boxOf(static_cast<gcFace_w*>(f))[5] < 0.5) bottom = static_cast<gcFace_w*>(f);
  ASSERT_NE(bottom, nullptr);
  gcCurve_w* untouched[1] = {nullptr};
  curves = untouched;
  EXPECT_EQ(gc_curvesFromFaceIntersection(plane, bottom, &curves), 0);
  EXPECT_EQ(curves, untouched);
}

// The chain test looks at the first curve's ends only.
TEST_F(ProjectionTest, ChainTest_RefusesBranchesAtTheFirstCurvesEnds) {
  const mgPoint_c o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), xy(1, 1, 0), z(0, 0, 1);
  struct Case {
    const char* what;
    std::vector<std::pair<mgPoint_c, mgPoint_c>> pieces;
    int chain;
  } cases[] = {
      {"two, even on one another", {{o, x}, {o, x}}, 1},
      {"rectangle", {{o, x}, {x, xy}, {xy, y}, {y, o}}, 1},
      {"start shared twice", {{o, x}, {o, y}, {z, o}}, 0},
      {"end shared twice", {{o, x}, {x, xy}, {y, x}}, 0},
      {"branch away from the first", {{o, x}, {x, xy}, {xy, y}, {xy, z}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<gcCurve_w*> curves;
    for (const auto& p : c.pieces) curves.push_back(segment(p.first, p.second));
    EXPECT_EQ(gc_curvesFormChain(static_cast<int>(curves.size()), curves.data()), c.chain);
    for (gcCurve_w* k : curves) k->destroy();
  }
}

// Bad faces are refused by the kernel without making anything.
TEST_F(ProjectionTest, FaceIntersection_RefusesWhatIsNoFace) {
  gcBody_w* box = attribtest::makeBox();
  const int face = gc_tagOf(facesOf(box).front());
  const int body = gc_tagOf(box);
  const int dead = 999999;
  int curves = -1, points = -1, nc = -1, np = -1, ifail = 0;
  INFAFA(&face, &body, &curves, &nc, &points, &np, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  INFAFA(&dead, &face, &curves, &nc, &points, &np, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  EXPECT_EQ(curves, 0);
  EXPECT_EQ(points, 0);
  INFAFA(&face, &face, nullptr, &nc, &points, &np, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  int sheet = 0;
  EXPECT_EQ(PK_FACE_project_to_sheet(body, 0, &sheet), KERR_wrong_class);
  EXPECT_EQ(PK_FACE_project_to_sheet(face, body, &sheet), KERR_wrong_class);
  EXPECT_EQ(PK_FACE_project_to_sheet(dead, 0, &sheet), KERR_bad_tag);
  EXPECT_EQ(sheet, 0);
  EXPECT_EQ(PK_FACE_project_to_sheet(face, 0, nullptr), KERR_null_argument);
}

// The faces' box seen from the middle of the wire's first edge: entry and
// exit along the direction, and whether the faces lie behind.
TEST_F(ProjectionTest, ProjDistance_GivesTheBoxRangeAndTheSense) {
  gcCurve_w* edge = segment(mgPoint_c(0, 0, 0), mgPoint_c(2, 0, 0));
  auto* wire = static_cast<gcWire_w*>(edge->makeEwire());
  ASSERT_NE(wire, nullptr);
  gcBody_w* sheet = squareSheetAt(1.0, 10.0);
  gcEntityList_c faces;
  faces.add(facesOf(sheet).front());
  struct Case {
    mgUnitVector_c direction;
    double near, far;
    int behind;
  } cases[] = {
      {mgUnitVector_c(0, 0, 1), 10.0, 10.0, 0},
      {mgUnitVector_c(0, 0, -1), -10.0, -10.0, 1},
      {mgUnitVector_c(1, 0, 0), 0.0, 0.0, 1},  // misses: no range, no sense
  };
  for (Case& c : cases) {
    double near = 99, far = 99;
    utStatus_c status;
    EXPECT_EQ(wire->findProjDistance(faces, c.direction, &near, &far, &status), c.behind);
    EXPECT_NEAR(near, c.near, 2e-6);
    EXPECT_NEAR(far, c.far, 2e-6);
    EXPECT_LE(near, far);
    EXPECT_TRUE(status.isEmpty());
  }

  mgUnitVector_c up(0, 0, 1);
  double near = 99, far = 99;
  utStatus_c status;
  gcEntityList_c none;
  EXPECT_EQ(wire->findProjDistance(none, up, &near, &far, &status), 0);
  EXPECT_EQ(status.getMsgId(), 10975u);
  gcEntityList_c notFaces;
  notFaces.add(sheet);
  status = utStatus_c();
  EXPECT_EQ(wire->findProjDistance(notFaces, up, &near, &far, &status), 0);
  EXPECT_EQ(status.getMsgId(), 10975u);
  EXPECT_EQ(near, 99);
  gcWire_w* bare = static_cast<gcWire_w*>(gcBody_w::createMinBody());
  status = utStatus_c();
  EXPECT_EQ(bare->findProjDistance(faces, up, &near, &far, &status), 0);
  EXPECT_EQ(status.getMsgId(), 10472u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
  EXPECT_EQ(far, 99);
}

namespace {

// A wire body through the points in order (closed when the last is the
// first: then a one-face sheet), its edges carrying the ids in order.
gcWire_w* polyline(const std::vector<mgPoint_c>& points, const std::vector<std::uint32_t>& ids) {
  std::vector<gcCurve_w*> pieces;
  CDWordArray edgeIds;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    pieces.push_back(segment(points[i], points[i + 1]));
    edgeIds.SetAtGrow(static_cast<int>(i), ids[i]);
  }
  gcBody_w* body = gc_makeBodyFromCurves(static_cast<int>(pieces.size()), pieces.data(), 0,
                                         &edgeIds, nullptr, 0, nullptr);
  for (gcCurve_w* c : pieces) c->destroy();
  EXPECT_NE(body, nullptr);
  return static_cast<gcWire_w*>(body);
}

}  // namespace

// A closed rectangle projected up onto a sheet: four sides, each above its
// own sketch edge with that edge's id and the sheet's tracking value; the
// swept solid's caps add nothing and nothing made on the way is left.
TEST_F(ProjectionTest, RectangleProjectedOntoSheet_GivesItsSidesWithTheirIds) {
  const mgPoint_c a(0, 0, 0), b(4, 0, 0), c(4, 2, 0), d(0, 2, 0);
  gcWire_w* wire = polyline({a, b, c, d, a}, {11, 12, 13, 14});
  const std::map<std::uint32_t, std::pair<mgPoint_c, mgPoint_c>> edges = {
      {11, {a, b}}, {12, {b, c}}, {13, {c, d}}, {14, {d, a}}};
  gcBody_w* sheet = squareSheetAt(10.0, 5.0);
  gcEntityList_c targets;
  targets.add(facesOf(sheet).front());
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(targets.getAt(0), gcPointerAttrib_w::trackFace_ad,
                                             asPointer(42)),
            nullptr);
  const int live = noxtest::liveEntities();

  mgVector_c up(0, 0, 10);  // the sweep's length: past the sheet
  gcCurve_w** curves = nullptr;
  CDWordArray source, tracked;
  utStatus_c status;
  const int n = wire->projectFaces(targets, up, &curves, source, tracked, &status);
  ASSERT_EQ(n, 4);
  EXPECT_TRUE(status.isEmpty());
  std::map<std::uint32_t, int> seen;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tracked[i], 42u);
    ASSERT_EQ(edges.count(source[i]), 1u);
    ++seen[source[i]];
    const auto& e = edges.at(source[i]);
    mgPoint_c p, q;
    curves[i]->getEndPts(&p, &q);
    EXPECT_NEAR(p.z(), 5.0, 1e-7);
    EXPECT_NEAR(q.z(), 5.0, 1e-7);
    // The curve lies over its edge: its ends are the edge's ends, lifted.
    const double there = std::hypot(p.x() - e.first.x(), p.y() - e.first.y()) +
                         std::hypot(q.x() - e.second.x(), q.y() - e.second.y());
    const double back = std::hypot(p.x() - e.second.x(), p.y() - e.second.y()) +
                        std::hypot(q.x() - e.first.x(), q.y() - e.first.y());
    EXPECT_LT(std::min(there, back), 1e-6);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(gc_curvesFormChain(n, curves), 1);
  for (int i = 0; i < n; ++i) curves[i]->destroy();
  delete[] curves;
  EXPECT_EQ(noxtest::liveEntities(), live);
}

// Failures name what could not be made and leave nothing behind.
TEST_F(ProjectionTest, ProjectFaces_FailuresSetTheirStatus) {
  gcWire_w* wire = polyline({mgPoint_c(0, 0, 0), mgPoint_c(3, 0, 0)}, {7});
  gcBody_w* sheet = squareSheetAt(10.0, 5.0);
  gcEntityList_c targets, none;
  targets.add(facesOf(sheet).front());
  const int live = noxtest::liveEntities();
  mgVector_c up(0, 0, 10);
  gcCurve_w** curves = nullptr;
  CDWordArray source, tracked;
  utStatus_c status;
  EXPECT_EQ(wire->projectFaces(none, up, &curves, source, tracked, &status), 0);
  EXPECT_EQ(status.getMsgId(), 10975u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
  mgVector_c zero(0, 0, 0);
  status = utStatus_c();
  EXPECT_EQ(wire->projectFaces(targets, zero, &curves, source, tracked, &status), 0);
  EXPECT_EQ(status.getMsgId(), 10472u);
  EXPECT_EQ(curves, nullptr);
  EXPECT_EQ(source.GetSize(), 0);
  EXPECT_EQ(noxtest::liveEntities(), live);

  // A line projected onto an untracked face: one curve, its edge's id, 0.
  status = utStatus_c();
  ASSERT_EQ(wire->projectFaces(targets, up, &curves, source, tracked, &status), 1);
  EXPECT_EQ(source[0], 7u);
  EXPECT_EQ(tracked[0], 0u);
  curves[0]->destroy();
  delete[] curves;
}

// A line in the plane z = 0 seen along y and a line seen along z meet in
// space along the crossing of their sweeps; both end where they started.
TEST_F(ProjectionTest, TwoSketchesSeenAlongTwoDirections_MeetInTheirSweepsCrossing) {
  gcWire_w* sketch = polyline({mgPoint_c(0, 0, 0), mgPoint_c(4, 0, 0)}, {21});
  gcWire_w* wire = polyline({mgPoint_c(2, -3, 1), mgPoint_c(2, 3, 1)}, {31});
  mgUnitVector_c alongY(0, 1, 0), alongZ(0, 0, 1);
  gcCurve_w** curves = nullptr;
  CDWordArray sketchIds, wireIds;
  const int n = wire->projectSketch(sketch, alongY, alongZ, &curves, sketchIds, wireIds);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(sketchIds[0], 21u);
  EXPECT_EQ(wireIds[0], 31u);
  mgPoint_c p, q;
  curves[0]->getEndPts(&p, &q);
  for (const mgPoint_c& e : {p, q}) {
    EXPECT_NEAR(e.x(), 2.0, 1e-7);
    EXPECT_NEAR(e.z(), 0.0, 1e-7);
  }
  EXPECT_NEAR(std::abs(q.y() - p.y()), 6.0, 1e-6);
  curves[0]->destroy();
  delete[] curves;
  mgPoint_c s0, s1, w0, w1;
  sketch->getFirstEdge()->getEndPts(&s0, &s1);
  wire->getFirstEdge()->getEndPts(&w0, &w1);
  EXPECT_TRUE(s0.isSame(mgPoint_c(0, 0, 0), 1e-9) || s1.isSame(mgPoint_c(0, 0, 0), 1e-9));
  EXPECT_TRUE(w0.isSame(mgPoint_c(2, -3, 1), 1e-9) || w1.isSame(mgPoint_c(2, -3, 1), 1e-9));
}
