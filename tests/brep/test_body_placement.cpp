// Moving a body, its representative points and its self-intersection check,
// on real kernel bodies.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "brep/gcVertex_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "topology_test_support.h"

#include <cmath>
#include <vector>

using namespace wrtest;

namespace {

// Moves boxes and compares their corners with points transformed alongside, then checks the body's
// sample point, centre, self-intersection check and added geometry. Corners are read from the
// kernel anew each time, so a comparison sees the body as it now is. Counters and hooks of the
// test kernel show what a wrapper passed on or cleaned up, and can plant faults that a sound body
// lacks. Null wrappers are called as well, and each method answers them with a fixed result.
class BodyPlacementTest : public WrapperTest {};

std::vector<mgPoint_c> cornersOf(int body) {
  std::vector<mgPoint_c> out;
  for (int v : toptest::verticesOf(body)) out.push_back(gc_wrap<gcVertex_w>(v)->point());
  return out;
}

// Compares by distance, not coordinate by coordinate, and the limit itself is excluded.
bool near(const mgPoint_c& a, const mgPoint_c& b, double tol = 1e-7) {
  return (a - b).length() < tol;
}

// Every expected point is a corner of the body, and their numbers agree.
void expectCorners(int body, const std::vector<mgPoint_c>& expected) {
  const std::vector<mgPoint_c> got = cornersOf(body);
  // Equal counts together with the search below make this a comparison of whole sets. On a
  // mismatch the assertion leaves only this helper, and the calling test goes on.
  ASSERT_EQ(got.size(), expected.size());
  for (const mgPoint_c& e : expected) {
    // Vertices come in no fixed order, so each expected point is looked for among all the corners.
    bool found = false;
    for (const mgPoint_c& g : got) found = found || near(e, g);
    EXPECT_TRUE(found) << e.x() << " " << e.y() << " " << e.z();
  }
}

}  // namespace

TEST_F(BodyPlacementTest, ApplyXformMovesCornersAndRepeatedCallsCompose) {
  const int tag = makeBox(1.0, 2.0, 3.0);
  gcBody_w* body = gc_wrap<gcBody_w>(tag);
  const std::vector<mgPoint_c> before = cornersOf(tag);
  const mgXform_c steps[] = {
      mg_TranslateXform(mgVector_c(1.0, 0.0, 0.0)),
      mg_RotateXform(mgPoint_c(0.0, 0.0, 0.0), mgUnitVector_c(0.0, 0.0, 1.0), M_PI / 2),
      mg_TranslateXform(mgVector_c(0.0, -2.0, 5.0)),
  };
  std::vector<mgPoint_c> expected = before;
  // Checking after each step shows that moves add up. If the rotation replaced the earlier shift,
  // corner (1, 2, 3) would land at (-2, 1, 3) and not at (-2, 2, 3).
  for (const mgXform_c& step : steps) {
    ASSERT_EQ(body->applyXform(step), 1);
    // The point stands to the left of the transform, and applying the steps one after another must
    // match what the body has gone through.
    for (mgPoint_c& p : expected) p = p * step;
    expectCorners(tag, expected);
  }
  // (1,2,3) -> (2,2,3) -> (-2,2,3) -> (-2,0,8)
  bool found = false;
  // This corner was worked out by hand, so it also guards against an error in the point arithmetic
  // that the expected list relies on.
  for (const mgPoint_c& p : cornersOf(tag)) found = found || near(p, mgPoint_c(-2.0, 0.0, 8.0));
  EXPECT_TRUE(found);
  body->destroy(0);
}

TEST_F(BodyPlacementTest, ApplyXformLeavesNoTransformBehindAndRefusesNullBody) {
  gcBody_w* body = gc_wrap<gcBody_w>(makeBox());
  const long deletes = calls("DELENT");
  EXPECT_EQ(body->applyXform(mg_TranslateXform(mgVector_c(0.0, 0.0, 1.0))), 1);
  // One more delete call than before means the kernel transform made for the move was removed
  // again. Otherwise each move would leave one behind.
  EXPECT_EQ(calls("DELENT"), deletes + 1);
  EXPECT_EQ(nullWrapper<gcBody_w>()->applyXform(mgXform_c()), 0);
  body->destroy(0);
}

TEST_F(BodyPlacementTest, GetAPointLiesOnTheBody) {
  const int bodies[] = {makeBox(1.0, 2.0, 3.0), toptest::makeCylinder(1.5, 2.0)};
  for (int tag : bodies) {
    gcBody_w* body = gc_wrap<gcBody_w>(tag);
    const mgPoint_c p = body->getAPoint();
    mgPoint_c closest;
    // Starts away from 0, so a distance that is never written cannot pass as a point on the body.
    double dist = 1.0;
    ASSERT_EQ(body->closestPointOn(p, &closest, nullptr, &dist, nullptr), 1);
    EXPECT_NEAR(dist, 0.0, 1e-7);
    body->destroy(0);
  }
}

TEST_F(BodyPlacementTest, GetAPointOfMinimumBodyIsItsVertex) {
  gcBody_w* body = gcBody_w::createMinBody();
  ASSERT_NE(body, nullptr);
  const std::vector<mgPoint_c> corners = cornersOf(gc_tagOf(body));
  // A minimum body has a single vertex, which leaves only one possible answer for the sample
  // point.
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_TRUE(near(body->getAPoint(), corners[0]));
  body->destroy(0);
}

TEST_F(BodyPlacementTest, GetCenterOfBoxIsItsCentre) {
  struct Case {
    double w, d, h;
    mgVector_c move;
  } cases[] = {{1.0, 2.0, 3.0, {0.0, 0.0, 0.0}}, {4.0, 1.0, 0.5, {-3.0, 7.0, 2.0}}};
  for (const Case& c : cases) {
    gcBody_w* body = gc_wrap<gcBody_w>(makeBox(c.w, c.d, c.h));
    ASSERT_EQ(body->applyXform(mg_TranslateXform(c.move)), 1);
    // The box is made with one corner at the origin, so its centre is half of each size. The
    // second case gives (2, 0.5, 0.25), moved to (-1, 7.5, 2.25).
    const mgPoint_c expected = mgPoint_c(c.w / 2, c.d / 2, c.h / 2) + c.move;
    EXPECT_TRUE(near(body->getCenter(), expected));
    body->destroy(0);
  }
}

TEST_F(BodyPlacementTest, GetCenterAndGetAPointOfNullBodyAreOrigin) {
  gcBody_w* none = nullWrapper<gcBody_w>();
  // A null body yields the default point and not an error, so callers cannot tell it from a body
  // centred on the origin.
  EXPECT_TRUE(near(none->getCenter(), mgPoint_c()));
  EXPECT_TRUE(near(none->getAPoint(), mgPoint_c()));
}

TEST_F(BodyPlacementTest, CheckSelfIntersectOfSoundBodiesIsZeroWithTheThreeOptions) {
  const int bodies[] = {makeBox(), toptest::makeCylinder()};
  for (int tag : bodies) {
    gcBody_w* body = gc_wrap<gcBody_w>(tag);
    EXPECT_EQ(body->checkSelfIntersect(), 0);
    // There is room for four options although three are expected, so a fourth one would show in
    // the returned count.
    int opts[4] = {0, 0, 0, 0};
    ASSERT_EQ(NOXK_last_check_options(opts, 4), 3);
    EXPECT_EQ(opts[0], CHECK_edges);
    EXPECT_EQ(opts[1], CHECK_self_intersect);
    EXPECT_EQ(opts[2], CHECK_edge_crossing);
    body->destroy(0);
  }
}

TEST_F(BodyPlacementTest, CheckSelfIntersectCountsReportedFaultsAndNullBodyIsNotSound) {
  gcBody_w* body = gc_wrap<gcBody_w>(makeBox());
  const int tokens[2] = {FAULT_self_intersection, FAULT_edge_crossing};
  const int at[2] = {gc_tagOf(body), gc_tagOf(body)};
  // Plants two faults on a box that has none. The result is the number of faults reported, not
  // just a yes or no.
  NOXK_inject_check_faults(2, tokens, at);
  EXPECT_EQ(body->checkSelfIntersect(), 2);
  // The planted faults live in the kernel hook and not in the body, so they are cleared before
  // anything else is checked.
  NOXK_inject_check_faults(0, nullptr, nullptr);
  // Zero means sound, so a null body has to give something else.
  EXPECT_NE(nullWrapper<gcBody_w>()->checkSelfIntersect(), 0);
  body->destroy(0);
}

TEST_F(BodyPlacementTest, AddedGeometryGoesWithTheBody) {
  gcBody_w* body = gc_wrap<gcBody_w>(makeBox());
  const gcEnt_w* geometry[2] = {makeLine(), makePoint()};
  // Saving works before the geometry is added, which ties the later refusal to the free geometry.
  EXPECT_EQ(body->save(nullptr, 1, 1, 0), 1);
  ASSERT_EQ(body->addGeometry(geometry, 2), 1);
  // Taken once only: the second body cannot have them too.
  gcBody_w* other = gc_wrap<gcBody_w>(makeBox());
  EXPECT_EQ(other->addGeometry(geometry, 1), 0);
  // A part with free geometry cannot go into a part file.
  EXPECT_EQ(body->save(nullptr, 1, 1, 0), 0);
  // The body owns the line and the point once they are added. They are deleted with it and must
  // not be deleted separately.
  body->destroy(0);
  EXPECT_FALSE(alive(geometry[0]));
  EXPECT_FALSE(alive(geometry[1]));
  other->destroy(0);
}

TEST_F(BodyPlacementTest, AddGeometryRefusesWhatIsNotFreeGeometryAndChangesNothing) {
  gcBody_w* body = gc_wrap<gcBody_w>(makeBox());
  const gcEnt_w* line = makeLine();
  const gcEnt_w* face = gc_wrap<gcEnt_w>(facesOf(gc_tagOf(body))[0]);
  struct Case {
    const char* name;
    std::vector<const gcEnt_w*> geometry;
  } cases[] = {
      {"a face", {line, face}}, {"a repeat", {line, line}}, {"a null tag", {line, nullptr}}};
  for (Case& c : cases) {
    EXPECT_EQ(body->addGeometry(c.geometry.data(), static_cast<int>(c.geometry.size())), 0)
        << c.name;
  }
  EXPECT_EQ(body->addGeometry(nullptr, 1), 0);
  EXPECT_EQ(nullWrapper<gcBody_w>()->addGeometry(&line, 1), 0);
  body->destroy(0);
  // The line outlives the body, which proves that none of the refused calls had attached it.
  EXPECT_TRUE(alive(line));  // never taken by the body
}

TEST_F(BodyPlacementTest, GetCenterOfCylinderIsOnItsAxisHalfwayUp) {
  // Two circle edges: the mean of their quarter-way points is their centres'.
  gcBody_w* body = gc_wrap<gcBody_w>(toptest::makeCylinder(1.5, 4.0));
  const mgPoint_c c = body->getCenter();
  // The rims lie at z = 0 and z = 4, so the mean is 2. The tolerance is wider than the default of
  // near.
  EXPECT_TRUE(near(c, mgPoint_c(0.0, 0.0, 2.0), 1e-6)) << c.x() << " " << c.y() << " " << c.z();
  body->destroy(0);
}
