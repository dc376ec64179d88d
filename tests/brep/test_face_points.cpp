// Points on and inside faces, axes of cylindrical faces, and where points
// lie against faces, on real boxes, cylinders and a plate with a hole.
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/utStatus_c.h"
#include "topology_test_support.h"

#include <cmath>
#include <vector>

using namespace wrtest;

namespace {

using FacePointsTest = WrapperTest;

// Wraps the kernel's face tags, so the tests can call gcFace_w methods on each face of a body made
// by plain kernel calls.
std::vector<gcFace_w*> facesOfBody(int body) { return toptest::wrapped<gcFace_w>(facesOf(body)); }

// The planar face whose normal is n (a box face, a cylinder's end).
gcFace_w* faceWithNormal(int body, const mgVector_c& n) {
  // The whole difference of the two normals is measured, so the sign counts: for n = (0, 0, 1) a
  // box's bottom face, with normal (0, 0, -1), is 2 away and is passed over. Without a match the
  // result is null, which callers check before use.
  for (gcFace_w* f : facesOfBody(body))
    if (f->isPlanar() && (f->normal() - n).length() < 1e-9) return f;
  return nullptr;
}

// Gives the first cylindrical face in the body's list, which is enough here because the bodies it
// is used on are plain cylinders with one curved side.
gcFace_w* cylindricalFace(int body) {
  for (gcFace_w* f : facesOfBody(body))
    if (f->isCylindrical()) return f;
  return nullptr;
}

// A 4 x 4 x 1 plate with a hole of radius 1 through its middle.
int makePlateWithHole() {
  int target = makeBox(4.0, 4.0, 1.0);
  // The tool starts at z = -1 and is 3 high, so it ends at z = 2 and passes right through the
  // plate between z = 0 and z = 1. Ends flush with the plate would leave coincident faces for the
  // subtraction to resolve.
  const double base[3] = {2.0, 2.0, -1.0}, axis[3] = {0.0, 0.0, 1.0};
  double r = 1.0, h = 3.0;
  int tool = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &tool, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  int nopts = 1, op = BOOL_subtract, list = 0, n = 0;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The subtraction hands back its result bodies in a list, an entity of its own. Only the list is
  // deleted; the cut plate goes on under the target's tag.
  if (list != 0) DELENT(&list, &ifail);
  return target;
}

// Asks the kernel directly where the point lies, as a second opinion on the wrapper's own
// classification. The kernel classifies point entities, so one is made for the question and
// deleted afterwards.
int containment(gcFace_w* face, const mgPoint_c& p) {
  const double xyz[3] = {p.x(), p.y(), p.z()};
  int point = 0, ifail = -1, answer = 0;
  CRCAPO(xyz, &point, &ifail);
  int f = gc_tagOf(face);
  ENCONT(&point, &f, &answer, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&point, &ifail);
  return answer;
}

// The inside point is strictly inside, the normal is the face's own there.
void expectInsidePoint(gcFace_w* face) {
  mgPoint_c p;
  mgVector_c n;
  // A failed ASSERT here leaves this helper only; the calling test goes on with its next face.
  ASSERT_EQ(face->getAPointInside(&p, &n), 1);
  // Without a tolerance, isPointOn classifies: 1 is inside, 2 outside and 3 on the boundary.
  // Expecting 1 therefore also rules out a point on an edge.
  EXPECT_EQ(face->isPointOn(p), 1);
  EXPECT_EQ(containment(face, p), QUERY_in);
  mgUnitVector_c own;
  // The surface normal is taken at the very point returned, so the check holds on curved faces
  // too. A normal with the wrong sign would differ by a length of 2.
  ASSERT_EQ(face->getSurfNormal(p, &own, nullptr), 1);
  EXPECT_LT((n - own).length(), 1e-9);
}

}  // namespace

TEST_F(FacePointsTest, EveryBoxFace_AnyPointOnLiesOnItAndInsidePointIsInside) {
  const int box = makeBox();
  for (gcFace_w* f : facesOfBody(box)) {
    const mgPoint_c any = f->anyPointOn();
    // With a tolerance, isPointOn answers yes or no, 1 or 0, unlike the form without one.
    EXPECT_EQ(f->isPointOn(any, 0.0), 1);
    // Any point on the face may lie on its boundary, so only "out" is excluded; the inside point
    // below has to meet the stricter test.
    EXPECT_NE(containment(f, any), QUERY_out);
    expectInsidePoint(f);
  }
}

TEST_F(FacePointsTest, BoxFace_InsidePointIsTheCentreOfItsRectangle) {
  const int box = makeBox();  // 1 x 2 x 3
  gcFace_w* top = faceWithNormal(box, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  mgPoint_c p;
  ASSERT_EQ(top->getAPointInside(&p, nullptr), 1);
  EXPECT_LT(p.distance(mgPoint_c(0.5, 1.0, 3.0)), 1e-9);
}

TEST_F(FacePointsTest, DiscsCylinderSidesAndHoledFaces_GiveAnInsidePoint) {
  const int cyl = toptest::makeCylinder(1.0, 2.0);
  for (gcFace_w* f : facesOfBody(cyl)) {
    EXPECT_EQ(f->isPointOn(f->anyPointOn(), 0.0), 1);
    expectInsidePoint(f);
  }
  const int plate = makePlateWithHole();
  // The top of the plate is not its parameter box; its centre lies in the hole.
  gcFace_w* top = faceWithNormal(plate, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->isPointOn(mgPoint_c(2.0, 2.0, 1.0)), 2);
  expectInsidePoint(top);
  for (gcFace_w* f : facesOfBody(plate)) {
    expectInsidePoint(f);
    // The hole's face has only ring edges: its point comes from their curve.
    const mgPoint_c any = f->anyPointOn();
    EXPECT_EQ(f->isPointOn(any, 0.0), 1);
    EXPECT_NE(containment(f, any), QUERY_out);
  }
}

TEST_F(FacePointsTest, CylinderSide_AxisIsTheCylindersAxis) {
  // The cylinder stands along +y from (1, 2, 3) and is 4 high, so its end circles are centred at y
  // = 2 and y = 6.
  const double base[3] = {1.0, 2.0, 3.0}, axis[3] = {0.0, 1.0, 0.0};
  double r = 0.5, h = 4.0;
  int body = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcFace_w* side = cylindricalFace(body);
  ASSERT_NE(side, nullptr);
  mgPoint_c o;
  mgUnitVector_c a;
  ASSERT_EQ(side->axisOfConicalFace(o, a), 1);
  // The axis may come back pointing either way along y, so only its size is compared.
  EXPECT_NEAR(std::fabs(a.y()), 1.0, 1e-12);
  EXPECT_LT((mgVector_c(o - mgPoint_c(1, 2, 3)) * a).length(), 1e-9);  // on the axis line

  // The end circles' centres, lower along the axis first.
  mgPoint_c p1, p2;
  ASSERT_EQ(side->pointsOfAxisConicalFace(p1, p2, 0, nullptr, nullptr), 1);
  // The % is the dot product: p2 lies the full height of 4 beyond p1 along a, which fixes the
  // order of the two points as well as their distance.
  EXPECT_GT((p2 - p1) % a, 3.999);
  const mgPoint_c c1(1, 2, 3), c2(1, 6, 3);
  // As the sign of a is left open, p1 may be either end's centre; being close to one of the two is
  // enough.
  EXPECT_LT(std::fmin(p1.distance(c1), p1.distance(c2)), 1e-9);
  // A given axis orders them its way; the analytic exclusion refuses.
  mgPoint_c q1, q2;
  mgUnitVector_c down = -mgVector_c(a);
  // With the reversed axis given, the end that came second before must now come first.
  ASSERT_EQ(side->pointsOfAxisConicalFace(q1, q2, 0, &o, &down), 1);
  EXPECT_LT(q1.distance(p2), 1e-9);
  EXPECT_EQ(side->pointsOfAxisConicalFace(q1, q2, 1, nullptr, nullptr), 0);

  mgUnitVector_c dir;
  EXPECT_EQ(side->getRevolvedSurfaceOrientaion(&dir), 1);
  EXPECT_NEAR(std::fabs(dir.y()), 1.0, 1e-12);

  struct { mgPoint_c p; mgUnitVector_c d; int want; } cases[] = {
      {mgPoint_c(1, 2, 3), mgUnitVector_c(0, 1, 0), 1},
      {mgPoint_c(1, -7, 3), mgUnitVector_c(0, -1, 0), 1},  // anywhere on the line
      {mgPoint_c(1.1, 2, 3), mgUnitVector_c(0, 1, 0), 0},
      {mgPoint_c(1, 2, 3), mgUnitVector_c(1, 0, 0), 0},
  };
  for (auto& c : cases) EXPECT_EQ(side->faceWithAxis(c.p, c.d), c.want);

  // A planar face has no axis.
  gcFace_w* end = faceWithNormal(body, mgVector_c(0, 1, 0));
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->axisOfConicalFace(o, a), 0);
  EXPECT_EQ(end->getRevolvedSurfaceOrientaion(&dir), 0);
  // This line is the cylinder's axis and meets the end at its centre at a right angle, yet the
  // planar face still answers 0.
  EXPECT_EQ(end->faceWithAxis(cases[0].p, cases[0].d), 0);
}

TEST_F(FacePointsTest, PointClassification_InsideOutsideBoundary) {
  const int box = makeBox();  // 1 x 2 x 3; top at z = 3
  gcFace_w* top = faceWithNormal(box, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  struct { mgPoint_c p; int want; } points[] = {
      {mgPoint_c(0.5, 1.0, 3.0), 1}, {mgPoint_c(5.0, 5.0, 3.0), 2},
      {mgPoint_c(0.5, 0.0, 3.0), 3},  // on an edge
      {mgPoint_c(0.0, 0.0, 3.0), 3},  // at a vertex
      {mgPoint_c(0.5, 1.0, 4.0), 2},  // off the plane
  };
  for (auto& c : points) EXPECT_EQ(top->isPointOn(c.p), c.want) << c.p.x() << " " << c.p.z();

  double u[2], v[2];
  ASSERT_EQ(top->getUVBounds(u, v), 1);
  const double um = 0.5 * (u[0] + u[1]), vm = 0.5 * (v[0] + v[1]);
  // A box face fills its parameter box, so the middle is inside, a bound is an edge, and one unit
  // beyond the upper u bound is outside.
  struct { double u, v; int want; } params[] = {
      {um, vm, 1}, {u[1] + 1.0, vm, 2}, {u[0], vm, 3}, {um, v[1], 3}};
  for (auto& c : params) EXPECT_EQ(top->isParmgPointOn(c.u, c.v), c.want);

  // The cylinder's side takes parameters of any period.
  const int cyl = toptest::makeCylinder(1.0, 2.0);
  gcFace_w* side = cylindricalFace(cyl);
  ASSERT_NE(side, nullptr);
  ASSERT_EQ(side->getUVBounds(u, v), 1);
  const double vmid = 0.5 * (v[0] + v[1]);
  // Adding 2 pi goes once round the cylinder and lands on the same point, so the answer must still
  // be inside.
  EXPECT_EQ(side->isParmgPointOn(0.5 * (u[0] + u[1]) + 2 * 3.14159265358979323846, vmid), 1);
  // The three points lie on the side at mid height, on the top rim, and on the axis, a full radius
  // from the surface.
  EXPECT_EQ(side->isPointOn(mgPoint_c(0.0, 1.0, 1.0)), 1);
  EXPECT_EQ(side->isPointOn(mgPoint_c(1.0, 0.0, 2.0)), 3);
  EXPECT_EQ(side->isPointOn(mgPoint_c(0.0, 0.0, 1.0)), 2);

  gcFace_w* none = nullWrapper<gcFace_w>();
  // A null face classifies as 3 here, while the yes-or-no form with a tolerance answers 0 for it,
  // so the two cannot be read alike.
  EXPECT_EQ(none->isPointOn(mgPoint_c()), 3);
}

TEST_F(FacePointsTest, PointWithinToleranceAndOnPlane) {
  const int box = makeBox();
  gcFace_w* top = faceWithNormal(box, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  // Each point is tried against the bounded face and against its unbounded plane. An offset of
  // 1e-3 fails the default 1e-8 but passes when 1e-2 is given.
  struct { mgPoint_c p; double tol; int onFace, onPlane; } cases[] = {
      {mgPoint_c(0.5, 1.0, 3.0 + 1e-9), 0.0, 1, 1},  // 0 stands for 1e-8
      {mgPoint_c(0.5, 1.0, 3.0 + 1e-3), 0.0, 0, 0},
      {mgPoint_c(0.5, 1.0, 3.0 + 1e-3), 1e-2, 1, 1},
      {mgPoint_c(9.0, 9.0, 3.0), 0.0, 0, 1},  // off the face, on its plane
  };
  for (auto& c : cases) {
    EXPECT_EQ(top->isPointOn(c.p, c.tol), c.onFace);
    EXPECT_EQ(top->isPointOnPlane(c.p, c.tol), c.onPlane);
  }
  mgPoint_c far(9.0, 9.0, 3.0), above(9.0, 9.0, 4.0);
  mgUnitVector_c up(0, 0, 1), down(0, 0, -1), side(1, 0, 0);
  // The point lies off the face but on its plane, and the direction may point with or against the
  // normal. A direction within the plane is refused, and so is a point above it.
  EXPECT_EQ(top->isOverlap(far, down), 1);
  EXPECT_EQ(top->isOverlap(far, side), 0);
  EXPECT_EQ(top->isOverlap(above, up), 0);
  EXPECT_EQ(top->checkPointOnPlanarFace(&far, nullptr), 1);
  EXPECT_EQ(top->checkPointOnPlanarFace(&far, &down), 1);
  EXPECT_EQ(top->checkPointOnPlanarFace(&far, &side), 0);
  EXPECT_EQ(top->checkPointOnPlanarFace(&above, nullptr), 0);

  // A curved face has no plane: no point lies on it.
  gcFace_w* cylSide = cylindricalFace(toptest::makeCylinder(1.0, 2.0));
  ASSERT_NE(cylSide, nullptr);
  // The point lies on the curved side itself, so the 0 comes from the kind of surface and not from
  // distance.
  EXPECT_EQ(cylSide->isPointOnPlane(mgPoint_c(1.0, 0.0, 1.0), 0.0), 0);
  EXPECT_EQ(cylSide->isOverlap(far, up), 0);
  EXPECT_EQ(cylSide->checkPointOnPlanarFace(&far, nullptr), 0);
}

TEST_F(FacePointsTest, FaceBoxClash) {
  const int box = makeBox();
  gcFace_w* top = faceWithNormal(box, mgVector_c(0, 0, 1));
  ASSERT_NE(top, nullptr);
  // Both boxes stand over the same small square. The first spans z from 2.5 to 3.5 and so crosses
  // the face at z = 3; the second begins 0.5 above it.
  const double near[6] = {0.2, 0.2, 2.5, 0.4, 0.4, 3.5}, away[6] = {0.2, 0.2, 3.5, 0.4, 0.4, 4.0};
  mgBBox_c a, b;
  a.set(near);
  b.set(away);
  utStatus_c status;
  EXPECT_EQ(top->faceBoxClashWithBox(a, status), 1);
  EXPECT_EQ(top->faceBoxClashWithBox(b, status), 0);
  // Finding no clash is an ordinary answer and leaves the status empty.
  EXPECT_TRUE(status.isEmpty());
  gcFace_w* dead = top;
  int tag = box, ifail = 0;
  // Deleting the box kills its face while the wrapper pointer is kept. The box that clashed before
  // now gives 0, and only the status tells this failure from a plain miss.
  DELENT(&tag, &ifail);
  EXPECT_EQ(dead->faceBoxClashWithBox(a, status), 0);
  EXPECT_EQ(status.getMsgId(), 11884u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
}

TEST_F(FacePointsTest, DeadOrNullFace_FailsCleanly) {
  gcFace_w* none = nullWrapper<gcFace_w>();
  mgPoint_c p(7, 7, 7);
  EXPECT_EQ(none->getAPointInside(&p, nullptr), 0);
  // A failed call leaves the caller's point as it was.
  EXPECT_LT(p.distance(mgPoint_c(7, 7, 7)), 1e-12);
  EXPECT_LT(none->anyPointOn().distance(mgPoint_c()), 1e-12);
  EXPECT_EQ(none->isParmgPointOn(0.0, 0.0), 3);
  EXPECT_EQ(none->isPointOn(p, 1.0), 0);
}

TEST_F(FacePointsTest, KernelClassifierRefusesBadForms) {
  const int box = makeBox();
  int face = facesOf(box)[0];
  const double values[3] = {0, 0, 0};
  int form = 4, answer = 0, ifail = 0;
  ENPIFA(&face, &form, values, &answer, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // One parameter that is not a number is enough for a refusal, even in a valid form.
  const double nan[2] = {std::nan(""), 0.0};
  form = FACE_POINT_uv;
  ENPIFA(&face, &form, nan, &answer, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  PK_LOGICAL_t isBox = 0;
  // A body's tag is passed where a face is wanted, which must be reported as the wrong class.
  EXPECT_EQ(PK_FACE_is_uvbox(box, &isBox), KERR_wrong_class);
}
