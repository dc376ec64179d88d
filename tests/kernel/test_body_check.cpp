// CHCKEN and MASSPR on real bodies.
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;
using noxtest::TestFrustrum;

namespace {

// Runs the checker and the mass properties on boxes, cylinders, their parts and a boolean result.
// The check helper turns the output lists of CHCKEN into vectors, while massOf does the asking for
// most of the measuring tests. Expected measures are worked out by hand from the sizes. The last
// test refuses memory to both kernel calls and looks for leftover lists and blocks.
const double kPi = std::acos(-1.0);

// The fields start at -1 so that a value the call did not write stands out from KERR_ok or a count
// of zero.
struct Check {
  int code = -1, n = -1;
  std::vector<int> tokens, entities, extra;
};

// Copies the three lists into vectors and drops them at once, so callers have nothing to free.
// After a failure there are no lists to read, so only the code and the count come back.
Check check(int entity, std::vector<int> opts, int max = 3) {
  Check c;
  int nopts = static_cast<int>(opts.size()), faults = 0, faulty = 0, extra = 0;
  CHCKEN(&entity, &max, &nopts, opts.data(), &faults, &faulty, &extra, &c.n, &c.code);
  if (c.code != KERR_ok) {
    EXPECT_EQ(faults, 0);
    return c;
  }
  c.tokens = tagList(faults);
  c.entities = tagList(faulty);
  c.extra = tagList(extra);
  for (int l : {faults, faulty, extra}) drop(l);
  return c;
}

}  // namespace

TEST_F(KernelTest, SoundBodiesAndTheirPartsCheckWithoutFaults) {
  int body = box();
  int cyl = cylinder(2, 5);
  // From no options through mixed sets to every check named in this file, in an order of no
  // importance. With five entities this makes 25 checks.
  const std::vector<int> optionSets[] = {
      {},
      {CHECK_edges, CHECK_self_intersect, CHECK_edge_crossing},
      {CHECK_edges, CHECK_self_intersect, CHECK_small_edges},
      {CHECK_vertex_on_face},
      {CHECK_geometry, CHECK_edges, CHECK_faces, CHECK_edge_crossing, CHECK_loops,
       CHECK_vertex_on_face, CHECK_self_intersect, CHECK_loop_layout, CHECK_shells,
       CHECK_small_edges, CHECK_structure}};
  std::vector<int> entities{body, cyl, ask(PK_BODY_ask_faces, cyl)[0],
                            ask(PK_BODY_ask_edges, body)[0], ask(PK_BODY_ask_vertices, body)[0]};
  for (int e : entities)
    for (const auto& opts : optionSets) {
      Check c = check(e, opts);
      ASSERT_EQ(c.code, KERR_ok);
      EXPECT_EQ(c.n, 0);
      EXPECT_TRUE(c.tokens.empty());
      EXPECT_TRUE(c.entities.empty());
      EXPECT_TRUE(c.extra.empty());
    }
}

TEST_F(KernelTest, ABooleanResultChecksSound) {
  int target = box(10, 10, 10);
  // The tool runs from z = -1 to 11 and the box from 0 to 10, so it sticks out by 1 at both ends
  // and its caps do not lie on the box's faces.
  int tool = cylinder(2, 12, 0, 0, -1);
  int nopts = 1, op = BOOL_subtract, list = 0, n = 0, ifail = -1;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The result keeps the target's tag, so the list can go before the check.
  drop(list);
  Check c = check(target, {});
  EXPECT_EQ(c.code, KERR_ok);
  EXPECT_EQ(c.n, 0);
}

TEST_F(KernelTest, CheckRefusesBadOptionsAndEntitiesOfOtherClasses) {
  int body = box();
  // The first two rows sit just outside either end of the option range; the others keep the
  // options empty so that the refusal comes from the entity or the limit.
  struct {
    const char* name;
    int entity;
    std::vector<int> opts;
    int max, code;
  } cases[] = {{"option below range", body, {16600}, 3, KERR_bad_argument},
               {"option above range", body, {16612}, 3, KERR_bad_argument},
               {"no room for faults", body, {}, 0, KERR_bad_argument},
               {"a fin", ask(PK_BODY_ask_fins, body)[0], {}, 3, KERR_wrong_class},
               {"a dead tag", 424242, {}, 3, KERR_bad_tag}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c.entity, c.opts, c.max).code, c.code);
  }
}

TEST_F(KernelTest, MassPropertiesOfABoxAreItsVolumeAreaCentreAndInertia) {
  int body = box(2, 4, 6, 1, 1, 1);  // x in [0, 2], y in [-1, 3], z in [1, 7]
  Mass m = massOf(body);
  ASSERT_EQ(m.code, KERR_ok);
  EXPECT_NEAR(m.amount, 48, 1e-9);
  // With no density set, the mass equals the volume.
  EXPECT_NEAR(m.mass, 48, 1e-9);
  // For a solid the periphery is its surface area, here 88.
  EXPECT_NEAR(m.periphery, 2 * (8 + 12 + 24), 1e-9);
  EXPECT_NEAR(m.centre[0], 1, 1e-9);
  EXPECT_NEAR(m.centre[1], 1, 1e-9);
  EXPECT_NEAR(m.centre[2], 4, 1e-9);
  ASSERT_EQ(m.inertia.size(), 9u);
  // About the centre: Ixx = m (b^2 + c^2) / 12 and no products.
  EXPECT_NEAR(m.inertia[0], 48 * (16 + 36) / 12.0, 1e-6);
  EXPECT_NEAR(m.inertia[4], 48 * (4 + 36) / 12.0, 1e-6);
  EXPECT_NEAR(m.inertia[8], 48 * (4 + 16) / 12.0, 1e-6);
  EXPECT_NEAR(m.inertia[1], 0, 1e-9);
}

TEST_F(KernelTest, MassPropertiesOfFacesEdgesAndListsAreAreasLengthsAndSums) {
  int cyl = cylinder(2, 5);
  double side = 0, caps = 0;
  for (int f : ask(PK_BODY_ask_faces, cyl)) {
    Mass m = massOf(f);
    ASSERT_EQ(m.code, KERR_ok);
    // The area sorts the faces whatever their order: the side has 2 * pi * 2 * 5 = 20 pi, each cap
    // only 4 pi.
    if (std::abs(m.amount - 2 * kPi * 2 * 5) < 1e-6) {
      side += m.amount;
      // Its boundary is the two circles; the seam is no boundary.
      EXPECT_NEAR(m.periphery, 2 * 2 * kPi * 2, 1e-6);
    } else {
      caps += m.amount;
      EXPECT_NEAR(m.periphery, 2 * kPi * 2, 1e-6);
    }
  }
  EXPECT_NEAR(side, 20 * kPi, 1e-6);
  EXPECT_NEAR(caps, 8 * kPi, 1e-6);
  // For an edge the amount is its length, once round a circle of radius 2.
  for (int e : ask(PK_BODY_ask_edges, cyl)) EXPECT_NEAR(massOf(e).amount, 4 * kPi, 1e-6);

  int type = LIST_TYPE_tag, list = 0, ifail = -1, start = 0, n = 2;
  CRLIST(&type, &list, &ifail);
  int two[2] = {cyl, box(1, 1, 1, 10, 0, 0)};
  PTTGLI(&list, &start, &n, two, &ifail);
  Mass sum = massOf(list);
  ASSERT_EQ(sum.code, KERR_ok);
  EXPECT_NEAR(sum.amount, 20 * kPi + 1, 1e-6);
  // The cylinder is centred on x = 0 and adds nothing to the moment, so only the unit box at x =
  // 10 pulls the centre, to about 0.157.
  EXPECT_NEAR(sum.centre[0], 10 * 1 / (20 * kPi + 1), 1e-6);
  drop(list);
}

TEST_F(KernelTest, MassUsesTheBodysDensityAndAMinimumBodyHasNoMeasure) {
  PK_ATTDEF_t density = 0;
  // The density definition is looked up by name and not created here, so the kernel has to provide
  // it.
  ASSERT_EQ(PK_ATTDEF_find("SDL/TYSA_DENSITY", &density), KERR_ok);
  ASSERT_NE(density, 0);
  int body = box(1, 2, 3);
  PK_ATTRIB_t a = 0;
  ASSERT_EQ(PK_ATTRIB_create_empty(body, density, &a), KERR_ok);
  double rho = 2.5;
  ASSERT_EQ(PK_ATTRIB_set_doubles(a, 0, 1, &rho), KERR_ok);
  Mass m = massOf(body);
  EXPECT_NEAR(m.amount, 6, 1e-9);
  // Volume 6 times density 2.5; the amount above stays the plain volume.
  EXPECT_NEAR(m.mass, 15, 1e-9);

  int minimum = 0, ifail = -1;
  CRMINO(&minimum, &ifail);
  int lists[5] = {-1, -1, -1, -1, -1}, nopts = 0;
  double acc = -1;
  MASSPR(&minimum, &nopts, nullptr, &acc, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
         &ifail);
  EXPECT_EQ(ifail, KERR_no_measure);
  // The lists were set to -1, so the zeros show that the refused call cleared all five.
  for (int l : lists) EXPECT_EQ(l, 0);
  int opt = 14007;
  nopts = 1;
  MASSPR(&body, &nopts, &opt, &acc, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4], &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
}

TEST_F(KernelTest, RefusedMemoryInMassAndCheckLeavesNoListBehind) {
  int body = box();
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    long blocks = TestFrustrum::liveBlocks();
    int lists[5] = {-1, -1, -1, -1, -1}, nopts = 0, ifail = -1;
    TestFrustrum::failAllocationAfter(n);
    MASSPR(&body, &nopts, nullptr, nullptr, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
           &ifail);
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      // A pass may succeed once the refusal comes late enough. Its lists are then dropped, or they
      // would stay behind as live memory.
      for (int l : lists) drop(l);
      continue;
    }
    EXPECT_EQ(ifail, KERR_aborted);
    for (int l : lists) EXPECT_EQ(l, 0);
    // The baseline is read again in each pass, so a block left by one refusal is reported under
    // its own n.
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
  // Tags for the faces at fault are not at stake with a sound body: only the
  // three lists draw memory.
  for (int n = 1; n <= 4; ++n) {
    long blocks = TestFrustrum::liveBlocks();
    int max = 3, nopts = 0, f = -1, g = -1, x = -1, count = -1, ifail = -1;
    TestFrustrum::failAllocationAfter(n);
    CHCKEN(&body, &max, &nopts, nullptr, &f, &g, &x, &count, &ifail);
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      // CHCKEN makes its lists even for a sound body, so they have to be dropped though they are
      // empty.
      for (int l : {f, g, x}) drop(l);
      continue;
    }
    EXPECT_EQ(ifail, KERR_aborted);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
}
