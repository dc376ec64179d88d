// A Boolean that does not go through leaves its target and tools exactly as
// they were (geometry, every curve of every edge, tolerances, tags), wherever
// it stops; one that goes through changes no body outside the operation,
// not even one that shares faces with its target.
#include <string>

#include "body_helpers.h"
#include "body_state.h"
#include "kernel/api/nox_test_hooks.h"
#include "support/kernel_lists.h"

using namespace bodytest;
using noxtest::KernelTest;
using noxtest::TestFrustrum;

namespace {

int bopbys(int target, int tool, int op, int* results = nullptr) {
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, &op, data, &list, &n, &ifail);
  if (ifail == KERR_ok) {
    if (results) *results = n;
    drop(list);
  }
  return ifail;
}

// Targets and tools whose Booleans change the inputs' own vertices and
// edges when worked in place: a hole through a box (curves of edges on the
// planes), a box on top of the target whose face holds the target's top
// edges (their curves on the tool's face), a box slid along a face.
struct Case {
  const char* name;
  int op;
  double tool[6];  // box: width, depth, height, base centre
  bool cylinder;
};
const Case kCases[] = {
    {"hole", BOOL_subtract, {2, 12, 0, 0, -1, 0}, true},
    {"capped", BOOL_unite, {16, 16, 3, 0, 0, 10}, false},
    {"slid", BOOL_unite, {10, 10, 10, 4, 3, 0}, false},
    {"common", BOOL_intersect, {6, 6, 20, 5, 5, -5}, false},
};

int toolOf(const Case& c) {
  const double* t = c.tool;
  return c.cylinder ? cylinder(t[0], t[1], t[2], t[3], t[4]) : box(t[0], t[1], t[2], t[3], t[4], t[5]);
}

}  // namespace

// Broken off at any point of OCCT's work, the Boolean fails and the target
// is as it was; the same Boolean then goes through on it.
TEST_F(KernelTest, ABooleanBrokenOffAnywhereLeavesItsTargetAsItWas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool through = false;
    int breaks = 0;
    for (long poll = 1; poll <= 20000 && !through; ++poll) {
      int target = box(10, 10, 10);
      const State before = stateOf(target);
      NOXK_test_boolean_break_at_poll(poll);
      const int code = bopbys(target, toolOf(c), c.op);
      NOXK_test_boolean_break_at_poll(0);
      if (code == KERR_ok) {
        through = true;
      } else {
        ASSERT_EQ(code, KERR_work_limit) << poll;
        ++breaks;
        ASSERT_TRUE(stateOf(target) == before) << "broken off at poll " << poll;
      }
      drop(target);
    }
    EXPECT_TRUE(through);
    EXPECT_GT(breaks, 10);
  }
}

// Memory refused after OCCT's work (while the result is sorted into bodies
// and tags) leaves the target and the tools, which then stay the caller's,
// as they were.
TEST_F(KernelTest, RefusedMemoryAfterTheOperationLeavesTargetAndToolAsTheyWere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool through = false;
    for (int n = 1; n <= 400 && !through; ++n) {
      int target = box(10, 10, 10), tool = toolOf(c);
      const State target0 = stateOf(target), tool0 = stateOf(tool);
      TestFrustrum::failAllocationAfter(n);
      const int code = bopbys(target, tool, c.op);
      TestFrustrum::failAllocationAfter(0);
      if (code == KERR_ok) {
        through = true;
      } else {
        ASSERT_EQ(code, KERR_aborted) << n;
        ASSERT_TRUE(alive(tool));
        EXPECT_TRUE(stateOf(target) == target0) << n;
        EXPECT_TRUE(stateOf(tool) == tool0) << n;
        drop(tool);
      }
      drop(target);
    }
    EXPECT_TRUE(through);
  }
}

// The result fails the body check after OCCT went through: the target is
// as it was.
TEST_F(KernelTest, AResultRefusedByTheBodyCheckLeavesTheTargetAsItWas) {
  int seven = KPARAM_check_bodies, on = 1, off = 0, ifail = -1;
  double r = 0;
  SEINTP(&seven, &on, &r, &ifail);
  int target = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_vertex_off_face, &target), KERR_ok);
  const State before = stateOf(target);
  EXPECT_EQ(bopbys(target, cylinder(1, 12, 7, 7, -1), BOOL_subtract), KERR_boolean_bad_result);
  SEINTP(&seven, &off, &r, &ifail);
  EXPECT_TRUE(stateOf(target) == before);
}

// The two pieces of a box split by a sheet share their cut face. A Boolean
// on the lower piece whose tool holds that face's edges (a cylinder lying
// along one gets its curve on the cylinder) leaves the upper piece as it
// was, and so a copy of the lower piece and a body apart.
TEST_F(KernelTest, ABooleanChangesNoBodyOutsideItEvenOneSharingFacesWithItsTarget) {
  struct Tool {
    const char* name;
    double box[6];
    bool cylinder;  // radius, length, start, along y
  };
  const Tool tools[] = {
      {"capped", {16, 16, 3, 0, 0, 0}, false},  // its bottom face holds the cut face
      {"rolled", {2, 20, 7, -10, 0, 0}, true},  // a cut edge lies along its side
  };
  for (const Tool& t : tools) {
    SCOPED_TRACE(t.name);
    int whole = box(10, 10, 10, 0, 0, -5);  // z in [-5, 5], cut at z = 0
    const double square[8] = {-20, -20, 20, -20, 20, 20, -20, 20};
    int sheet = 0;
    ASSERT_EQ(NOXK_test_make_planar_sheet(4, square, &sheet), KERR_ok);
    int nopts = 1, op = BOOL_subtract, list = 0, n = 0, ifail = -1;
    const int data[3] = {0, 0, 0};
    BOPBYS(&whole, &sheet, &nopts, &op, data, &list, &n, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    std::vector<int> pieces = tagList(list);
    drop(list);
    ASSERT_EQ(pieces.size(), 2u);
    int lower = massOf(pieces[0]).centre[2] < 0 ? pieces[0] : pieces[1];
    int upper = lower == pieces[0] ? pieces[1] : pieces[0];
    int copy = 0;
    COPYEN(&lower, &copy, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    int apart = box(4, 4, 4, 30, 0, 0);
    const State upper0 = stateOf(upper), copy0 = stateOf(copy), apart0 = stateOf(apart);
    const double* b = t.box;
    const int tool = t.cylinder ? cylinder(b[0], b[1], b[2], b[3], b[4], 0, 1, 0)
                                : box(b[0], b[1], b[2], b[3], b[4], b[5]);
    ASSERT_EQ(bopbys(lower, tool, BOOL_unite), KERR_ok);
    EXPECT_TRUE(stateOf(upper) == upper0);
    EXPECT_TRUE(stateOf(copy) == copy0);
    EXPECT_TRUE(stateOf(apart) == apart0);
    for (int body : {lower, upper, copy, apart}) drop(body);
  }
}
