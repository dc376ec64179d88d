// Booleans: results, volumes, and what happens to tags and attributes of the
// faces the operation keeps, changes, splits or deletes.
#include <algorithm>
#include <cmath>
#include <functional>

#include "body_helpers.h"
#include "kernel/api/nox_test_hooks.h"
#include "support/kernel_lists.h"

using namespace bodytest;
using noxtest::KernelTest;
using noxtest::TestFrustrum;

namespace {

const double kPi = std::acos(-1.0);

struct Outcome {
  int code = -1;
  std::vector<int> bodies;
};

Outcome boolean(int target, int tools, std::vector<int> opts) {
  Outcome o;
  int nopts = static_cast<int>(opts.size()), list = 0, n = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tools, &nopts, opts.data(), data, &list, &n, &o.code);
  if (o.code == KERR_ok) {
    o.bodies = tagList(list);
    EXPECT_EQ(static_cast<int>(o.bodies.size()), n);
    drop(list);
  } else {
    EXPECT_EQ(list, 0);
  }
  return o;
}

// The face of the body whose box satisfies the test (0 when none or several).
int faceWhere(int body, const std::function<bool(const std::vector<double>&)>& test) {
  int found = 0, n = 0;
  for (int f : ask(PK_BODY_ask_faces, body))
    if (test(boxOf(f))) {
      found = f;
      ++n;
    }
  return n == 1 ? found : 0;
}

bool near(double a, double b) { return std::abs(a - b) < 1e-7; }

// A 10 x 10 x 10 box on the origin: x and y in [-5, 5], z in [0, 10].
int cube() { return box(10, 10, 10); }
int topOf(int body) {
  return faceWhere(body,
                   [](const std::vector<double>& b) { return near(b[2], 10) && near(b[5], 10); });
}
int frontOf(int body) {  // the face at y = -5
  return faceWhere(body,
                   [](const std::vector<double>& b) { return near(b[1], -5) && near(b[4], -5); });
}
int leftOf(int body) {  // the face at x = -5
  return faceWhere(body,
                   [](const std::vector<double>& b) { return near(b[0], -5) && near(b[3], -5); });
}

}  // namespace

TEST_F(KernelTest, SubtractingAThroughCylinderLeavesBoxVolumeMinusTheHole) {
  int def = markDefinition("TEST_TOP");
  int target = cube();
  int top = topOf(target), left = leftOf(target);
  ASSERT_NE(top, 0);
  int topMark = mark(top, def, 7), leftMark = mark(left, def, 8);
  int tool = cylinder(2, 12, 0, 0, -1);
  std::vector<int> toolFaces = ask(PK_BODY_ask_faces, tool);

  Outcome o = boolean(target, tool, {BOOL_subtract});
  ASSERT_EQ(o.code, KERR_ok);
  ASSERT_EQ(o.bodies, std::vector<int>{target});
  EXPECT_NEAR(volume(target), 1000 - kPi * 4 * 10, 1e-6);
  EXPECT_FALSE(alive(tool));
  int kind = 0, ifail = -1;
  ENBYTY(&target, &kind, &ifail);
  EXPECT_EQ(kind, TOKEN_BODY_solid);
  // The top face got a hole: it is modified, keeps its tag and attribute; the
  // untouched left face keeps both too.
  EXPECT_EQ(topOf(target), top);
  EXPECT_TRUE(alive(topMark));
  EXPECT_EQ(marks(top, def), std::vector<long long>{7});
  EXPECT_EQ(marks(left, def), std::vector<long long>{8});
  EXPECT_TRUE(alive(leftMark));
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 7);
  EXPECT_EQ(count(PK_BODY_ask_edges, target), 14);  // 12 + the two hole circles
  EXPECT_EQ(count(PK_FACE_ask_loops, top), 2);
  // The tool's side face became the hole: it moved into the target.
  std::vector<int> all = ask(PK_BODY_ask_faces, target);
  int moved = 0;
  for (int f : toolFaces) {
    if (!alive(f)) continue;
    ++moved;
    EXPECT_NE(std::find(all.begin(), all.end(), f), all.end());
  }
  EXPECT_EQ(moved, 1);
}

TEST_F(KernelTest, SplittingSubtractionCopiesTheFaceAttributeToBothPieces) {
  int def = markDefinition("TEST_SPLIT");
  int target = cube();
  int front = frontOf(target), left = leftOf(target);
  mark(front, def, 11);
  mark(left, def, 12);
  // A slab through the middle cuts the cube into x in [-5, -1] and [1, 5].
  int slab = box(2, 20, 20, 0, 0, -5);

  Outcome o = boolean(target, slab, {BOOL_subtract});
  ASSERT_EQ(o.code, KERR_ok);
  ASSERT_EQ(o.bodies.size(), 2u);
  EXPECT_EQ(o.bodies[0], target);
  EXPECT_FALSE(alive(slab));
  EXPECT_NEAR(volume(o.bodies[0]), 400, 1e-6);
  EXPECT_NEAR(volume(o.bodies[1]), 400, 1e-6);
  // The front face split in two: one piece keeps the tag, the other is new;
  // both carry the attribute.
  std::vector<int> first = facesMarked(o.bodies[0], def, 11);
  std::vector<int> second = facesMarked(o.bodies[1], def, 11);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(first[0] == front || second[0] == front);
  EXPECT_NE(first[0], second[0]);
  EXPECT_NE(identifier(first[0]), identifier(second[0]));
  // The left face was not touched and stays on the target's piece.
  EXPECT_EQ(facesMarked(o.bodies[0], def, 12), std::vector<int>{left});
  for (int b : o.bodies) EXPECT_EQ(count(PK_BODY_ask_faces, b), 6);
}

TEST_F(KernelTest, AFaceTheSubtractionRemovesDiesWithItsAttribute) {
  int def = markDefinition("TEST_GONE");
  int target = cube();
  int top = topOf(target);
  int a = mark(top, def, 5);
  int cap = box(20, 20, 12, 0, 0, 8);  // takes z from 8 upwards
  Outcome o = boolean(target, cap, {BOOL_subtract});
  ASSERT_EQ(o.code, KERR_ok);
  ASSERT_EQ(o.bodies, std::vector<int>{target});
  EXPECT_NEAR(volume(target), 800, 1e-6);
  EXPECT_FALSE(alive(top));
  EXPECT_FALSE(alive(a));
  EXPECT_FALSE(alive(cap));
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 6);
}

TEST_F(KernelTest, UnitingDisjointBodiesGivesTwoResultsAndMovesToolFacesAcross) {
  int def = markDefinition("TEST_UNITE");
  int target = cube();
  int tool = box(2, 2, 2, 20, 0, 0);
  int toolTop = ask(PK_BODY_ask_faces, tool)[0];
  mark(toolTop, def, 3);
  mark(tool, def, 4);  // a body attribute of the tool dies with the tool
  Outcome o = boolean(target, tool, {BOOL_unite});
  ASSERT_EQ(o.code, KERR_ok);
  ASSERT_EQ(o.bodies.size(), 2u);
  EXPECT_EQ(o.bodies[0], target);
  EXPECT_FALSE(alive(tool));
  EXPECT_TRUE(alive(toolTop));
  EXPECT_EQ(facesMarked(o.bodies[1], def, 3), std::vector<int>{toolTop});
  EXPECT_TRUE(marks(o.bodies[1], def).empty());
  EXPECT_NEAR(volume(o.bodies[1]), 8, 1e-9);
}

TEST_F(KernelTest, UnitingTouchingBoxesWithMergeLeavesOneBoxOfSixFaces) {
  struct {
    std::vector<int> opts;
    int faces;
  } cases[] = {{{BOOL_unite}, 10}, {{BOOL_unite, BOOL_merge}, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faces);
    int target = cube();
    int tool = box(10, 10, 10, 10, 0, 0);  // shares the face x = 5
    Outcome o = boolean(target, tool, c.opts);
    ASSERT_EQ(o.code, KERR_ok);
    ASSERT_EQ(o.bodies, std::vector<int>{target});
    EXPECT_NEAR(volume(target), 2000, 1e-6);
    EXPECT_EQ(count(PK_BODY_ask_faces, target), c.faces);
  }
}

TEST_F(KernelTest, IntersectingDisjointBodiesLeavesNothing) {
  int target = cube();
  int tool = box(1, 1, 1, 30, 30, 30);
  Outcome o = boolean(target, tool, {BOOL_intersect});
  ASSERT_EQ(o.code, KERR_ok);
  EXPECT_TRUE(o.bodies.empty());
  EXPECT_FALSE(alive(target));
  EXPECT_FALSE(alive(tool));
}

TEST_F(KernelTest, IntersectionAndMissingSubtractionGiveTheExpectedVolumes) {
  int target = cube();
  int tool = cylinder(2, 20, 0, 0, -5);
  Outcome o = boolean(target, tool, {BOOL_intersect});
  ASSERT_EQ(o.code, KERR_ok);
  ASSERT_EQ(o.bodies, std::vector<int>{target});
  EXPECT_NEAR(volume(target), kPi * 4 * 10, 1e-6);
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 3);

  int other = cube();
  std::vector<int> faces = ask(PK_BODY_ask_faces, other);
  int far = box(1, 1, 1, 50, 0, 0);
  o = boolean(other, far, {BOOL_subtract});
  ASSERT_EQ(o.code, KERR_ok);
  EXPECT_EQ(o.bodies, std::vector<int>{other});
  EXPECT_NEAR(volume(other), 1000, 1e-9);
  EXPECT_EQ(ask(PK_BODY_ask_faces, other), faces);
  EXPECT_FALSE(alive(far));
}

TEST_F(KernelTest, SeveralToolsInAListAreAllConsumed) {
  int target = cube();
  int a = cylinder(1, 12, -2, 0, -1), b = cylinder(1, 12, 2, 0, -1);
  int tools = noxtest::tagListOf({a, b});
  Outcome o = boolean(target, tools, {BOOL_subtract, BOOL_merge});
  ASSERT_EQ(o.code, KERR_ok);
  EXPECT_NEAR(volume(target), 1000 - 2 * kPi * 10, 1e-6);
  EXPECT_FALSE(alive(a));
  EXPECT_FALSE(alive(b));
  EXPECT_TRUE(alive(tools));  // the list is the caller's
  drop(tools);
}

TEST_F(KernelTest, BadBooleanArgumentsChangeNothing) {
  int target = cube();
  int tool = cylinder(1, 20, 0, 0, -5);
  std::vector<int> faces = ask(PK_BODY_ask_faces, target);
  struct {
    const char* name;
    int tools;
    std::vector<int> opts;
    int code;
  } cases[] = {
      {"no operation", tool, {BOOL_merge}, KERR_bad_argument},
      {"two operations", tool, {BOOL_unite, BOOL_subtract}, KERR_bad_argument},
      {"unknown option", tool, {BOOL_unite, 15999}, KERR_bad_argument},
      {"section by a solid", tool, {BOOL_section}, KERR_bad_argument},
      {"section with an operation", tool, {BOOL_section, BOOL_unite}, KERR_bad_argument},
      {"local subtraction", tool, {BOOL_local, BOOL_subtract, BOOL_merge}, KERR_bad_argument},
      {"15904 and 15908",
       tool,
       {BOOL_subtract, BOOL_reserved_4, BOOL_reserved_8},
       KERR_bad_argument},
      {"15904", tool, {BOOL_subtract, BOOL_reserved_4}, KERR_bad_argument},
      {"15908", tool, {BOOL_unite, BOOL_reserved_8}, KERR_bad_argument},
      {"tool is the target", target, {BOOL_unite}, KERR_bad_argument},
      {"dead tool", 99999, {BOOL_unite}, KERR_bad_tag},
      {"tool a face", faces[0], {BOOL_unite}, KERR_wrong_class},
      {"list repeating a tool", noxtest::tagListOf({tool, tool}), {BOOL_unite}, KERR_bad_argument},
      {"list holding the target", noxtest::tagListOf({tool, target}), {BOOL_unite}, KERR_bad_argument}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = boolean(target, c.tools, c.opts);
    EXPECT_EQ(o.code, c.code);
    EXPECT_TRUE(alive(tool));
    EXPECT_EQ(ask(PK_BODY_ask_faces, target), faces);
  }
  int ifail = 0, nopts = 1, op = BOOL_unite, list = 0;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &list, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
}

TEST_F(KernelTest, ABooleanOnAMinimumBodyFailsAndStillConsumesTheTool) {
  int target = cube();
  int minimum = 0, ifail = -1;
  CRMINO(&minimum, &ifail);
  Outcome o = boolean(target, minimum, {BOOL_unite});
  EXPECT_EQ(o.code, KERR_boolean_arguments);
  EXPECT_FALSE(alive(minimum));
  EXPECT_TRUE(alive(target));
  EXPECT_NEAR(volume(target), 1000, 1e-9);
}

TEST_F(KernelTest, BodyCheckingAfterABooleanPassesAValidResult) {
  int seven = KPARAM_check_bodies, on = 1, ifail = -1;
  double r = 0;
  SEINTP(&seven, &on, &r, &ifail);
  int target = cube();
  Outcome o = boolean(target, cylinder(2, 12, 0, 0, -1), {BOOL_subtract});
  EXPECT_EQ(o.code, KERR_ok);
  EXPECT_NEAR(volume(target), 1000 - kPi * 40, 1e-6);
}

TEST_F(KernelTest, RefusedMemoryDuringABooleanChangesNothing) {
  int def = markDefinition("TEST_MEMORY");
  bool succeeded = false;
  for (int n = 1; n <= 200 && !succeeded; ++n) {
    SCOPED_TRACE(n);
    const long blocks = TestFrustrum::liveBlocks();
    int target = cube();
    int front = frontOf(target);
    mark(front, def, 1);
    int slab = box(2, 20, 20, 0, 0, -5);
    std::vector<int> faces = ask(PK_BODY_ask_faces, target);
    const long refused = TestFrustrum::refusals();
    TestFrustrum::failAllocationAfter(n);
    Outcome o = boolean(target, slab, {BOOL_subtract});
    TestFrustrum::failAllocationAfter(0);
    if (o.code == KERR_ok) {
      succeeded = true;
      // The pass that succeeded had every allocation it asked for: no
      // refusal was swallowed into a result.
      EXPECT_EQ(TestFrustrum::refusals(), refused);
      EXPECT_EQ(o.bodies.size(), 2u);
      for (int b : o.bodies) drop(b);
      EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
      continue;
    }
    ASSERT_EQ(o.code, KERR_aborted);
    EXPECT_EQ(TestFrustrum::refusals(), refused + 1);
    EXPECT_TRUE(alive(slab));
    EXPECT_EQ(ask(PK_BODY_ask_faces, target), faces);
    EXPECT_EQ(marks(front, def), std::vector<long long>{1});
    EXPECT_NEAR(volume(target), 1000, 1e-9);
    drop(target);
    drop(slab);
    // Kernel memory is back where the pass started: the aborted Boolean
    // kept nothing.
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
  EXPECT_TRUE(succeeded);
}

TEST_F(KernelTest, RefusedMemoryDuringAMergingUniteLeavesNoCopiedIdentity) {
  int def = markDefinition("TEST_MEMORY_MERGE");
  bool succeeded = false;
  for (int n = 1; n <= 400 && !succeeded; ++n) {
    SCOPED_TRACE(n);
    int target = cube();
    int tool = box(10, 10, 10, 10, 0, 0);
    int top = topOf(target), toolTop = topOf(tool);
    mark(top, def, 4);
    mark(toolTop, def, 5);
    TestFrustrum::failAllocationAfter(n);
    Outcome o = boolean(target, tool, {BOOL_unite, BOOL_merge});
    TestFrustrum::failAllocationAfter(0);
    if (o.code == KERR_ok) {
      succeeded = true;
      EXPECT_EQ(marks(topOf(target), def), (std::vector<long long>{4, 5}));
      continue;
    }
    ASSERT_EQ(o.code, KERR_aborted);
    EXPECT_EQ(marks(top, def), std::vector<long long>{4});
    EXPECT_EQ(marks(toolTop, def), std::vector<long long>{5});
    EXPECT_EQ(count(PK_BODY_ask_faces, target), 6);
    drop(target);
    drop(tool);
  }
  EXPECT_TRUE(succeeded);
}

TEST_F(KernelTest, IdentifiersStayUniqueAndFindableAfterABoolean) {
  int target = cube();
  std::vector<int> faces = ask(PK_BODY_ask_faces, target);
  std::vector<int> edges = ask(PK_BODY_ask_edges, target);
  std::vector<int> before;
  for (int f : faces) before.push_back(identifier(f));
  int tool = cylinder(2, 12, 0, 0, -1);
  std::vector<int> toolFaces = ask(PK_BODY_ask_faces, tool);
  // Looked up before the operation too: what either body found then must
  // not answer for the records the operation moves.
  for (int body : {target, tool}) {
    for (int f : ask(PK_BODY_ask_faces, body)) {
      PK_ENTITY_t found = 0;
      ASSERT_EQ(PK_PART_find_entity_by_ident(body, PK_CLASS_face, identifier(f), &found), KERR_ok);
      EXPECT_EQ(found, f);
    }
  }
  Outcome o = boolean(target, tool, {BOOL_subtract});
  ASSERT_EQ(o.code, KERR_ok);
  // The target's faces kept their identifiers; what came from the tool got
  // new ones that collide with none of them.
  std::vector<int> ids;
  for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(identifier(faces[i]), before[i]);
  for (int f : ask(PK_BODY_ask_faces, target)) {
    ids.push_back(identifier(f));
    PK_ENTITY_t found = 0;
    EXPECT_EQ(PK_PART_find_entity_by_ident(target, PK_CLASS_face, identifier(f), &found), KERR_ok);
    EXPECT_EQ(found, f);
  }
  for (int e : ask(PK_BODY_ask_edges, target)) ids.push_back(identifier(e));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // Edges the cut did not touch keep their tags.
  int kept = 0;
  for (int e : edges) kept += alive(e) ? 1 : 0;
  EXPECT_EQ(kept, 12);
}

TEST_F(KernelTest, LoopsAndFinsOfAnUntouchedFaceKeepTheirTags) {
  int target = cube();
  int left = leftOf(target);
  std::vector<int> loops = ask(PK_FACE_ask_loops, left);
  ASSERT_EQ(loops.size(), 1u);
  std::vector<int> fins = ask(PK_LOOP_ask_fins, loops[0]);
  Outcome o = boolean(target, cylinder(2, 12, 0, 0, -1), {BOOL_subtract});
  ASSERT_EQ(o.code, KERR_ok);
  EXPECT_EQ(ask(PK_FACE_ask_loops, left), loops);
  EXPECT_EQ(ask(PK_LOOP_ask_fins, loops[0]), fins);
  // The top face's outer loop stays, and the hole adds a second.
  int top = topOf(target);
  EXPECT_EQ(count(PK_FACE_ask_loops, top), 2);
}

// The top faces (z = 10) of the body whose boxes lie within x in [lo, hi].
std::vector<int> topsWithin(int body, double lo, double hi) {
  std::vector<int> out;
  for (int f : ask(PK_BODY_ask_faces, body)) {
    std::vector<double> b = boxOf(f);
    if (near(b[2], 10) && near(b[5], 10) && b[0] > lo - 1e-7 && b[3] < hi + 1e-7) out.push_back(f);
  }
  return out;
}

TEST_F(KernelTest, CoplanarTopsFusedByAMergingUniteKeepEveryIdentity) {
  int identity = markDefinition("TEST_AGREE", 5806);
  int plain = markDefinition("TEST_PLAIN", 5801);
  // A row of cubes sharing faces at x = 5 (and x = 15): their tops fuse.
  struct {
    const char* name;
    std::vector<long long> values;  // the identity on each top, target's first
    std::vector<long long> fused;
  } cases[] = {{"equal values", {4, 4}, {4}},
               {"different values", {4, 5}, {4, 5}},
               {"three tops, one value twice", {4, 5, 4}, {4, 5}},
               {"tool values only", {-1, 6}, {6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> bodies, tops;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      bodies.push_back(box(10, 10, 10, 10.0 * static_cast<double>(i), 0, 0));
      tops.push_back(topOf(bodies.back()));
      if (c.values[i] >= 0) mark(tops.back(), identity, c.values[i]);
      mark(tops.back(), plain, static_cast<long long>(i) + 1);
    }
    int target = bodies[0];
    std::vector<int> toolBodies(bodies.begin() + 1, bodies.end());
    int tools = toolBodies.size() == 1 ? toolBodies[0] : noxtest::tagListOf(toolBodies);
    Outcome o = boolean(target, tools, {BOOL_unite, BOOL_merge});
    ASSERT_EQ(o.code, KERR_ok);
    ASSERT_EQ(o.bodies, std::vector<int>{target});
    // One top now, with the target's tag, its own plain attribute and every
    // identity the tops had, the target's first.
    int fused = topOf(target);
    EXPECT_EQ(fused, tops[0]);
    for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_FALSE(alive(tops[i]));
    EXPECT_EQ(marks(fused, plain), std::vector<long long>{1});
    EXPECT_EQ(marks(fused, identity), c.fused);
    drop(target);
    if (toolBodies.size() > 1) drop(tools);
  }
}

TEST_F(KernelTest, TheOverlapOfCoplanarTopsStaysTheTargetsWithoutMerging) {
  int identity = markDefinition("TEST_OVERLAP", 5806);
  int plain = markDefinition("TEST_OVERLAP_PLAIN", 5801);
  int target = cube();                  // x in [-5, 5]
  int tool = box(10, 10, 10, 5, 0, 0);  // x in [0, 10]: the tops overlap in [0, 5]
  int top = topOf(target), toolTop = topOf(tool);
  mark(top, identity, 4);
  mark(toolTop, identity, 5);
  mark(top, plain, 1);
  mark(toolTop, plain, 2);
  Outcome o = boolean(target, tool, {BOOL_unite});
  ASSERT_EQ(o.code, KERR_ok);
  ASSERT_EQ(o.bodies, std::vector<int>{target});
  EXPECT_NEAR(volume(target), 1500, 1e-6);
  std::vector<int> targetOnly = topsWithin(target, -5, 0);
  std::vector<int> overlap = topsWithin(target, 0, 5);
  std::vector<int> toolOnly = topsWithin(target, 5, 10);
  ASSERT_EQ(targetOnly.size(), 1u);
  ASSERT_EQ(overlap.size(), 1u);
  ASSERT_EQ(toolOnly.size(), 1u);
  // Both pieces of the target's top are the target's: one keeps its tag, and
  // the overlap also carries the tool's identity.
  EXPECT_TRUE(targetOnly[0] == top || overlap[0] == top);
  EXPECT_NE(overlap[0], toolTop);
  EXPECT_EQ(marks(targetOnly[0], plain), std::vector<long long>{1});
  EXPECT_EQ(marks(overlap[0], plain), std::vector<long long>{1});
  EXPECT_EQ(marks(targetOnly[0], identity), std::vector<long long>{4});
  EXPECT_EQ(marks(overlap[0], identity), (std::vector<long long>{4, 5}));
  // What only the tool covered stays the tool's top.
  EXPECT_EQ(toolOnly[0], toolTop);
  EXPECT_EQ(marks(toolTop, plain), std::vector<long long>{2});
  EXPECT_EQ(marks(toolTop, identity), std::vector<long long>{5});
}

// The check really runs: a target with a corner moved off its edges (which
// the Boolean leaves where it is) gives a result that fails it with body
// checking on, and the same Boolean goes through with it off.
TEST_F(KernelTest, BodyCheckingAfterABooleanRefusesADamagedResult) {
  int seven = KPARAM_check_bodies, ifail = -1;
  double r = 0;
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    SEINTP(&seven, &on, &r, &ifail);
    int target = 0;
    ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_vertex_off_face, &target), KERR_ok);
    // The box spans [0, 10]^3 and its first corner is the origin; the hole
    // runs far from it.
    Outcome o = boolean(target, cylinder(1, 12, 7, 7, -1), {BOOL_subtract});
    if (on) {
      EXPECT_EQ(o.code, KERR_boolean_bad_result);
    } else {
      EXPECT_EQ(o.code, KERR_ok);
      for (int b : o.bodies)
        if (b != target) drop(b);
    }
    drop(target);
  }
}

// A Boolean has a time limit: past it the call fails with KERR_work_limit
// and the target is as it was.
TEST_F(KernelTest, ABooleanPastItsTimeLimitFailsAndChangesNothing) {
  int target = cube();
  std::vector<int> faces = ask(PK_BODY_ask_faces, target);
  NOXK_test_boolean_time_limit(1e-9);
  Outcome o = boolean(target, cylinder(2, 12, 0, 0, -1), {BOOL_subtract});
  NOXK_test_boolean_time_limit(0);
  EXPECT_EQ(o.code, KERR_work_limit);
  EXPECT_EQ(ask(PK_BODY_ask_faces, target), faces);
  EXPECT_NEAR(volume(target), 1000, 1e-9);
  Outcome again = boolean(target, cylinder(2, 12, 0, 0, -1), {BOOL_subtract});
  EXPECT_EQ(again.code, KERR_ok);
  EXPECT_NEAR(volume(target), 1000 - kPi * 40, 1e-6);
}
