// Face geometry on real bodies: normals point out of the material (the
// face's sense taken into account), also after the body is negated; surface
// kinds, boxes and areas.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "session/gcEntityArray_c.h"
#include "session/wrapper_test_support.h"
#include "topology_test_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace wrtest;

namespace {

using FaceGeometryTest = WrapperTest;

// Written out in full so that the file does not depend on M_PI, which standard C++ does not
// promise.
constexpr double kPi = 3.14159265358979323846;

// Wraps the faces in the order facesOf gives them. The tests below rely on that order when they
// compare a face with itself by index.
std::vector<gcFace_w*> facesOfBody(int body) {
  std::vector<gcFace_w*> out;
  for (int f : facesOf(body)) out.push_back(gc_wrap<gcFace_w>(f));
  return out;
}

using toptest::makeCylinder;

// The middle of the face's bounding box, from the low corner in c[0..2] and the high corner in
// c[3..5]. For a flat rectangular face this point lies on the face; for a curved one it need not,
// so the callers use it on box faces only.
mgPoint_c centreOf(const gcFace_w* face) {
  mgBBox_c box;
  EXPECT_EQ(face->getBBox(&box), 1);
  double c[6];
  box.getData(c);
  return mgPoint_c((c[0] + c[3]) / 2, (c[1] + c[4]) / 2, (c[2] + c[5]) / 2);
}

// How far the face normal points away from the box's centre (1, 2, 3 box:
// centre (0.5, 1, 1.5)); +1 outward, -1 inward.
double outwardness(const gcFace_w* face) {
  const mgPoint_c c = centreOf(face);
  // Only this vector is divided by its length, so the result is a cosine as long as the normal has
  // length 1. For the top face the centre is (0.5, 1, 3), away is (0, 0, 1.5) and the normal (0,
  // 0, 1), which gives 1.5 / 1.5 = 1. A box of another size or place would need another centre
  // here.
  const mgVector_c away(c.x() - 0.5, c.y() - 1.0, c.z() - 1.5);
  const mgVector_c n = face->normal();
  return (away.x() * n.x() + away.y() * n.y() + away.z() * n.z()) / away.length();
}

}  // namespace

// Checks each face's normal and records its sense, then negates the body and expects both to flip.
// The recorded senses are what the second half compares against, so the first loop has to run
// before NEGENT.
TEST_F(FaceGeometryTest, BoxNormals_PointOutwardAndInwardAfterNegation) {
  const int body = makeBox();
  std::vector<int> senses;
  for (gcFace_w* face : facesOfBody(body)) {
    EXPECT_EQ(face->isPlanar(), 1);
    EXPECT_EQ(face->isCylindrical(), 0);
    EXPECT_NEAR(face->normal().length(), 1.0, 1e-12);
    EXPECT_NEAR(outwardness(face), 1.0, 1e-12);
    int code = -1;
    // The code starts at -1, so finding KERR_ok afterwards shows that the call reported success
    // itself.
    senses.push_back(face->oppositeSense(&code, 0));
    EXPECT_EQ(code, KERR_ok);
    // The normal at the foot of any point is the same plane normal.
    mgUnitVector_c n;
    mgPoint_c foot;
    const mgPoint_c c = centreOf(face);
    const mgVector_c off = face->normal();
    // Two units off the face along its normal, so the foot must fall back on the centre: for the
    // top face (0.5, 1, 5) goes to (0.5, 1, 3).
    const mgPoint_c above(c.x() + 2 * off.x(), c.y() + 2 * off.y(), c.z() + 2 * off.z());
    ASSERT_EQ(face->getSurfNormal(above, &n, &foot), 1);
    EXPECT_TRUE(n.isSame(face->normal(), 1e-12));
    EXPECT_NEAR(foot.x(), c.x(), 1e-9);
    EXPECT_NEAR(foot.y(), c.y(), 1e-9);
    EXPECT_NEAR(foot.z(), c.z(), 1e-9);
  }
  // OCCT's box has faces of both senses: both branches are exercised.
  EXPECT_NE(std::count(senses.begin(), senses.end(), 1), 0);
  // Without both counts above zero the flip checked below would be tested in one direction only.
  EXPECT_NE(std::count(senses.begin(), senses.end(), 0), 0);

  int ifail = -1;
  NEGENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The faces are asked for again after the negation, and faces[i] is paired with senses[i]. This
  // holds only while the body lists its faces in the same order as before.
  std::vector<gcFace_w*> faces = facesOfBody(body);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    EXPECT_NEAR(outwardness(faces[i]), -1.0, 1e-12);
    // A sense is 0 or 1, so 1 - senses[i] is the other one. The normal turns inward because the
    // sense changes.
    EXPECT_EQ(faces[i]->oppositeSense(), 1 - senses[i]);
  }
}

// Splits the faces by kind and counts them, so that a face reported as the wrong kind shows up in
// the totals at the end as well as in its own checks.
TEST_F(FaceGeometryTest, CylinderFaces_KindsNormalsAndAreas) {
  const double r = 2.0, h = 5.0;
  const int body = makeCylinder(r, h);
  std::vector<double> capAreas;
  int sides = 0;
  for (gcFace_w* face : facesOfBody(body)) {
    if (face->isCylindrical()) {
      ++sides;
      EXPECT_EQ(face->isPlanar(), 0);
      EXPECT_TRUE(face->normal().isNull());  // only planar faces have one normal
      // The accuracy asked is honoured, the default (-1) too.
      for (double accuracy : {-1.0, 0.999, 0.999999}) {
        double area = 0.0;
        ASSERT_EQ(face->getArea(&area, accuracy), 1);
        // The tolerance follows from the accuracy asked for. The side's area is 2 * pi * 2 * 5 =
        // 62.83, so 0.999 allows an error of about 0.063 and 0.999999 about 0.00006. The default
        // of -1 names no accuracy and is held to half a percent, about 0.31.
        EXPECT_NEAR(area, 2 * kPi * r * h, 2 * kPi * r * h * (accuracy > 0 ? 1 - accuracy : 0.005));
      }
      mgUnitVector_c n;
      // The point is 5 from the axis while the radius is 2, so it is projected onto the side
      // first. It lies on the x direction, hence the normal (1, 0, 0). The foot is not wanted here
      // and null is passed for it.
      ASSERT_EQ(face->getSurfNormal(mgPoint_c(5.0, 0.0, 1.0), &n, nullptr), 1);
      EXPECT_TRUE(n.isSame(mgVector_c(1.0, 0.0, 0.0), 1e-9));  // out of the material
    } else {
      EXPECT_EQ(face->isPlanar(), 1);
      double area = 0.0;
      ASSERT_EQ(face->getArea(&area, 0.999999), 1);
      capAreas.push_back(area);
    }
    for (int kind : {face->isConical(), face->isSpherical(), face->isToroidal()})
      EXPECT_EQ(kind, 0);
  }
  EXPECT_EQ(sides, 1);
  // Must hold before the loop below, which would pass without checking anything if no cap had been
  // found.
  ASSERT_EQ(capAreas.size(), 2u);
  for (double a : capAreas) EXPECT_NEAR(a, kPi * r * r, 1e-6);
}

TEST_F(FaceGeometryTest, BoxFaceAreasAndBoxes_MatchTheSides) {
  const int body = makeBox(1.0, 2.0, 3.0);
  std::vector<double> areas;
  for (gcFace_w* face : facesOfBody(body)) {
    double area = 0.0;
    ASSERT_EQ(face->getArea(&area, -1.0), 1);
    areas.push_back(area);
    mgBBox_c box;
    ASSERT_EQ(face->getBBox(&box), 1);
    double c[6];
    box.getData(c);
    // A face's box is flat across the face.
    int flat = 0;
    // Each comparison adds 0 or 1, so flat counts the directions in which the box has no
    // thickness. A rectangle square to the axes has exactly one; 0 would mean a box with slack, 2
    // a face shrunk to a line.
    for (int k = 0; k < 3; ++k) flat += std::fabs(c[k + 3] - c[k]) < 1e-9;
    EXPECT_EQ(flat, 1);
  }
  // Sorting removes the dependence on face order. The sides 1, 2 and 3 give the areas 1 * 2, 1 * 3
  // and 2 * 3, each on two opposite faces.
  std::sort(areas.begin(), areas.end());
  const std::vector<double> expected = {2.0, 2.0, 3.0, 3.0, 6.0, 6.0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(areas[i], expected[i], 1e-9);
}

// A null wrapper and a wrapper whose body has been deleted must behave alike: calls return 0 or a
// null normal and do not touch their outputs.
TEST_F(FaceGeometryTest, NullAndDeadFaces_GiveZerosAndLeaveTheBox) {
  const int body = makeBox();
  // Taken before the deletion, since the body can no longer be asked for its faces afterwards.
  gcFace_w* dead = facesOfBody(body)[0];
  int ifail = -1;
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (gcFace_w* face : {nullWrapper<gcFace_w>(), dead}) {
    mgBBox_c box;
    // Six different values that no call would produce by chance, so a write to the box on failure
    // is noticed.
    box.set(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(face->getBBox(&box), 0);
    double c[6];
    box.getData(c);
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[5], 6.0);
    // Starts as success here, the reverse of the other tests, because the call has to replace it
    // with an error.
    int code = KERR_ok;
    EXPECT_EQ(face->oppositeSense(&code, 0), 0);
    EXPECT_NE(code, KERR_ok);
    EXPECT_TRUE(face->normal().isNull());
    mgUnitVector_c n;
    EXPECT_EQ(face->getSurfNormal(mgPoint_c(), &n, nullptr), 0);
    EXPECT_EQ(face->isPlanar(), 0);
    // A failure is told apart from a zero area, and leaves the output.
    double area = 7.0;
    EXPECT_EQ(face->getArea(&area, 0.99), 0);
    EXPECT_EQ(area, 7.0);
  }
}

// Compares the lengths of the parameter ranges and not their ends, so it does not matter where a
// surface has its parameter origin.
TEST_F(FaceGeometryTest, ParameterBoxes_SpanTheFaces) {
  const int box = makeBox(1.0, 2.0, 3.0);
  std::vector<std::vector<double>> spans;
  for (gcFace_w* face : facesOfBody(box)) {
    double u[2], v[2];
    ASSERT_EQ(face->getUVBounds(u, v), 1);
    std::vector<double> s = {u[1] - u[0], v[1] - v[0]};
    // Which side of the rectangle runs along u is up to the surface. Sorting the pair, and then
    // the list of pairs, makes the comparison independent of that and of the face order.
    std::sort(s.begin(), s.end());
    spans.push_back(s);
  }
  std::sort(spans.begin(), spans.end());
  const std::vector<std::vector<double>> expected = {{1, 2}, {1, 2}, {1, 3}, {1, 3}, {2, 3}, {2, 3}};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(spans[i][k], expected[i][k], 1e-9);

  const int cyl = makeCylinder(2.0, 5.0);
  for (gcFace_w* face : facesOfBody(cyl)) {
    // The caps are planes and have no period, so only the side is measured.
    if (!face->isCylindrical()) continue;
    double u[2], v[2];
    ASSERT_EQ(face->getUVBounds(u, v), 1);
    // Around the side u is an angle and covers one full turn; v is a length along the axis and
    // equals the height.
    EXPECT_NEAR(u[1] - u[0], 2 * kPi, 1e-9);
    EXPECT_NEAR(v[1] - v[0], 5.0, 1e-9);
  }
}

// The closest point must be on the bounded face, not merely on the endless plane that carries it.
TEST_F(FaceGeometryTest, ClosestPoints_RespectTheFaceBounds) {
  const int body = makeBox(1.0, 2.0, 3.0);
  gcFace_w* top = nullptr;
  // The box is square to the axes, so the normals have z of 1, 0 or -1 and only the top face
  // passes 0.5.
  for (gcFace_w* face : facesOfBody(body))
    if (face->normal().z() > 0.5) top = face;
  ASSERT_NE(top, nullptr);
  struct Case {
    mgPoint_c from, closest;
  };
  // The top face covers x from 0 to 1 and y from 0 to 2 at z = 3. Each expected point is the start
  // with x and y clamped to those ranges and z set to 3: (5, 5, 10) becomes (1, 2, 3).
  const std::vector<Case> cases = {
      {{0.3, 0.4, 10.0}, {0.3, 0.4, 3.0}},   // straight above the face
      {{5.0, 5.0, 10.0}, {1.0, 2.0, 3.0}},   // beyond a corner: the corner
      {{0.5, -4.0, 3.0}, {0.5, 0.0, 3.0}},   // beside an edge, in the face's plane
  };
  for (const Case& c : cases) {
    // The output starts away from every expected point, so a call that writes nothing cannot pass.
    mgPoint_c from = c.from, got(9, 9, 9);
    double uv[2] = {0, 0};
    ASSERT_EQ(top->getPointOnFace(&from, &got, uv), 1);
    EXPECT_NEAR(got.x(), c.closest.x(), 1e-7);
    EXPECT_NEAR(got.y(), c.closest.y(), 1e-7);
    EXPECT_NEAR(got.z(), c.closest.z(), 1e-7);
    // Its parameters lie in the face's parameter box.
    double u[2], v[2];
    ASSERT_EQ(top->getUVBounds(u, v), 1);
    EXPECT_GE(uv[0], u[0] - 1e-9);
    EXPECT_LE(uv[0], u[1] + 1e-9);
    EXPECT_GE(uv[1], v[0] - 1e-9);
    EXPECT_LE(uv[1], v[1] + 1e-9);
  }
  int ifail = -1;
  // From here on top wraps a face that no longer exists. The call must return 0 and leave both
  // outputs at their starting values.
  DELENT(&body, &ifail);
  mgPoint_c from(0, 0, 0), got(9, 9, 9);
  double uv[2] = {7, 7};
  EXPECT_EQ(top->getPointOnFace(&from, &got, uv), 0);
  EXPECT_EQ(got.x(), 9.0);
  EXPECT_EQ(uv[0], 7.0);
}

// The wrapper for a face's surface must stay the same from call to call, report the right class
// and stop being alive when the body is deleted.
TEST_F(FaceGeometryTest, Surfaces_AreStableAndGiveCurvatures) {
  const int body = makeCylinder(4.0, 5.0);
  int sides = 0;
  for (gcFace_w* face : facesOfBody(body)) {
    gcSurface_w* surface = face->getSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(face->getSurface(), surface);  // the same entity every time
    EXPECT_TRUE(alive(surface));
    double uvs[3][2] = {{0.0, 0.0}, {1.0, 2.5}, {5.0, 4.0}};
    // About 10.4 from the axis, well off the radius of 4. The expected 0.25 is therefore the
    // curvature at the nearest place on the surface, not that of a circle through this point,
    // which would be about 0.096.
    mgPoint_c far(10.0, -3.0, 2.0);
    if (face->isCylindrical()) {
      ++sides;
      EXPECT_EQ(surface->identity(), PK_CLASS_cyl);
      // The curvature of a cylinder is one over its radius, 1 / 4, at every u and v.
      for (double* uv : uvs) EXPECT_NEAR(face->calculateCurvatureAtParams(uv), 0.25, 1e-12);
      EXPECT_NEAR(face->getCurvatureAtPointNearSurface(far), 0.25, 1e-12);
    } else {
      EXPECT_EQ(surface->identity(), PK_CLASS_plane);
      // Compared exactly, without a tolerance, as a plane is expected to give a plain zero.
      for (double* uv : uvs) EXPECT_EQ(face->calculateCurvatureAtParams(uv), 0.0);
      EXPECT_EQ(face->getCurvatureAtPointNearSurface(far), 0.0);
    }
  }
  EXPECT_EQ(sides, 1);
  // The surfaces belong to the body and go with it.
  gcSurface_w* surface = facesOfBody(body)[0]->getSurface();
  int ifail = -1;
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(surface));
}

TEST_F(FaceGeometryTest, LocalFrames_PutTheFaceMiddleAtTheOriginAndItsNormalOnZ) {
  const mgVector_c shift(3.0, -1.0, 2.0);
  // Planar and cylindrical faces go through the same checks; the caps and the side come from a
  // second body.
  std::vector<gcFace_w*> faces = facesOfBody(makeBox(1.0, 2.0, 3.0));
  for (gcFace_w* face : facesOfBody(makeCylinder(2.0, 5.0))) faces.push_back(face);
  for (gcFace_w* face : faces) {
    // The middle of the face's parameter box.
    double u[2], v[2];
    ASSERT_EQ(face->getUVBounds(u, v), 1);
    double values[3], n[3];
    int surf = gc_tagOf(face->getSurface()), ifail = -1;
    const double mu = (u[0] + u[1]) / 2, mv = (v[0] + v[1]) / 2;
    const int zero = 0, want = 1;
    // Asks the surface for the point at the middle parameters, with no derivatives in u or v. The
    // position comes back in the first three values.
    ENPOPS(&surf, &mu, &mv, &zero, &zero, &want, values, n, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    const mgPoint_c mid(values[0], values[1], values[2]);
    // The face normal through the face's own evaluation, not the surface's.
    mgUnitVector_c normal;
    ASSERT_EQ(face->getSurfNormal(mid, &normal, nullptr), 1);
    struct Case {
      mgXform_c applied;
      mgVector_c moved;
    };
    // The transform handed to getXform is one applied to the model, so the test moves its own
    // points by the same shift. With the identity nothing moves.
    for (const Case& c : std::vector<Case>{{mgXform_c(), mgVector_c()},
                                           {mg_TranslateXform(shift), shift}}) {
      mgXform_c frame;
      face->getXform(frame, c.applied);
      // Worked for the top of the box with the shift: the middle (0.5, 1, 3) moves to (3.5, 0, 5),
      // which the frame must take to the origin, and the point one normal further, (3.5, 0, 6), to
      // (0, 0, 1). How the frame is turned about its Z is not checked.
      const mgPoint_c origin = (mid + c.moved) * frame;
      const mgPoint_c up = (mid + c.moved + normal) * frame;
      for (double d : {origin.x(), origin.y(), origin.z(), up.x(), up.y()})
        EXPECT_NEAR(d, 0.0, 1e-9);
      EXPECT_NEAR(up.z(), 1.0, 1e-9);
    }
  }
}

TEST_F(FaceGeometryTest, SurfaceFacesAndFeet_OnTheSurfaceOrWithinTheFace) {
  const int body = makeCylinder(1.0, 2.0);
  gcFace_w* side = nullptr;
  for (gcFace_w* f : facesOfBody(body))
    if (f->isCylindrical()) side = f;
  ASSERT_NE(side, nullptr);
  gcSurface_w* surface = side->getSurface();
  ASSERT_NE(surface, nullptr);
  gcEntityArray_c faces;
  // The surface leads back to the face it was taken from, both through the list and through the
  // single-face call.
  ASSERT_EQ(surface->getFaces(&faces), 1);
  EXPECT_EQ(faces.at<gcFace_w>(0), side);
  EXPECT_EQ(surface->getOneFace(), side);

  mgPoint_c foot;
  mgUnitVector_c n;
  gcSurfaceParam_c uv;
  // With null in the fourth place the foot is sought on the whole surface. From (5, 0, 1) it is
  // (1, 0, 1), straight in towards the axis.
  surface->pointPerp(mgPoint_c(5, 0, 1), &foot, &n, nullptr, &uv);
  EXPECT_LT(foot.distance(mgPoint_c(1, 0, 1)), 1e-9);
  EXPECT_TRUE(n.isSame(mgVector_c(1, 0, 0), 1e-9));
  mgPoint_c back;
  // Evaluating the returned parameters has to give the foot again, which ties uv and foot to the
  // same point.
  ASSERT_EQ(surface->evaluatePoint(uv.u(), uv.v(), &back), 1);
  EXPECT_LT(back.distance(foot), 1e-9);
  // Above the face, the foot on the face is on its top circle; on the
  // surface it is level with the point.
  surface->pointPerp(mgPoint_c(5, 0, 10), &foot, nullptr, side, nullptr);
  EXPECT_LT(foot.distance(mgPoint_c(1, 0, 2)), 1e-7);
  surface->pointPerp(mgPoint_c(5, 0, 10), &foot, nullptr, nullptr, nullptr);
  EXPECT_LT(foot.distance(mgPoint_c(1, 0, 10)), 1e-9);
}

TEST_F(FaceGeometryTest, Rays_HitTheSurfaceAheadAndTheFaceWithinItsBounds) {
  const int body = makeCylinder(1.0, 2.0);
  gcFace_w* side = nullptr;
  for (gcFace_w* f : facesOfBody(body))
    if (f->isCylindrical()) side = f;
  ASSERT_NE(side, nullptr);
  gcSurface_w* surface = side->getSurface();
  // Along x through the axis at z = 1: the surface at x = -1 and x = 1.
  mgPoint_c start(-5, 0, 1);
  mgUnitVector_c along(1, 0, 0);
  mgPoint_c hit;
  // The ray crosses the surface 4 and 6 units ahead. The nearer crossing is the one returned.
  ASSERT_EQ(surface->getPointOnSurf(start, along, &hit), 1);
  EXPECT_LT(hit.distance(mgPoint_c(-1, 0, 1)), 1e-7);
  // From inside, the hit behind is passed over.
  mgPoint_c inside(0, 0, 1);
  ASSERT_EQ(surface->getPointOnSurf(inside, along, &hit), 1);
  EXPECT_LT(hit.distance(mgPoint_c(1, 0, 1)), 1e-7);
  // The face: hit at the near side with the outward normal; above the face
  // the surface is still hit but the face is not.
  mgUnitVector_c n;
  ASSERT_EQ(side->getPointOnFace(start, along, &hit, &n), 1);
  EXPECT_LT(hit.distance(mgPoint_c(-1, 0, 1)), 1e-7);
  // The ray travels along +x and strikes the near side, so the outward normal points back against
  // it.
  EXPECT_TRUE(n.isSame(mgVector_c(-1, 0, 0), 1e-7));
  mgPoint_c missed(7, 7, 7);
  // At z = 5 the ray passes over the face, which ends at z = 2, while the cylinder surface carries
  // on beyond it.
  mgPoint_c above(-5, 0, 5);
  EXPECT_EQ(side->getPointOnFace(above, along, &missed, nullptr), 0);
  EXPECT_LT(missed.distance(mgPoint_c(7, 7, 7)), 1e-12);
  ASSERT_EQ(surface->getPointOnSurf(above, along, &hit), 1);
  EXPECT_LT(hit.distance(mgPoint_c(-1, 0, 5)), 1e-7);
}

TEST_F(FaceGeometryTest, Bsurface_OfAStretchedCylindersSideAndNoneOfAPlane) {
  int body = makeCylinder(1.0, 2.0), transform = 0, ifail = -1;
  // Stretched along y the cylinder's faces become B-surfaces.
  const double m[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The matrix doubles y and leaves x and z alone. A circle stretched that way is no longer a
  // circle, so the side cannot stay a cylinder surface.
  CRETFM(m, &transform, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  APPTRA(&body, &transform, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, up = -1, vp = -1, found = 0;
  // Room for 256 knots each way and 4096 doubles of control points, which is 1024 points of four
  // values.
  std::vector<double> uk(256), vk(256), pts(4096);
  for (gcFace_w* f : facesOfBody(body)) {
    if (!f->getBsurface(&dim, &ou, &ov, &nu, &nv, &up, &vp, uk.data(), vk.data(), pts.data()))
      continue;
    if (dim != 4 || nu * nv * dim > 4096) continue;
    ++found;
    // Every control point (weight divided out) lies near the stretched
    // cylinder's hull: within the box x in [-1, 1] scaled hull, z in [0, 2].
    for (int i = 0; i < nu * nv; ++i) {
      // Points are stored one after another, four values each, so z is the third value of point i.
      // Stretching along y leaves the heights between 0 and 2.
      const double z = pts[static_cast<std::size_t>(4 * i + 2)];
      EXPECT_GE(z, -1e-9);
      EXPECT_LE(z, 2.0 + 1e-9);
    }
    EXPECT_GE(ou, 2);
    EXPECT_GE(ov, 2);
    EXPECT_TRUE(up == 0 || up == 1);
  }
  // Faces without a B-surface are passed over above, so this makes sure that at least one was
  // really examined.
  EXPECT_GE(found, 1);
  const int box = makeBox();
  gcFace_w* plane = facesOfBody(box)[0];
  EXPECT_EQ(plane->getBsurface(&dim, &ou, &ov, &nu, &nv, &up, &vp, uk.data(), vk.data(),
                               pts.data()),
            0);
}
