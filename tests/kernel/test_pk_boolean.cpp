// PK_BODY_boolean, PK_FACE_boolean and groups: results, volumes, tags and
// where the groups of consumed tools end up.
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

// Runs the boolean calls on small boxes and cylinders whose results can be worked out by hand, so
// each outcome is checked against a plain number. The helpers fill the options, make the call,
// copy the result tags and free the returned array, which leaves the tests to compare codes, tags
// and volumes. A successful boolean consumes its tools and keeps the target's tag, so whatever a
// test needs from a tool, such as a group of its regions, has to be taken before the call.
// Refusals are tested on live bodies, which must come through unchanged.
const double kPi = std::acos(-1.0);

// The code starts at -1 and the list empty, so a failed call leaves no bodies to read; check the
// code before indexing.
struct Result {
  PK_ERROR_code_t code = -1;
  std::vector<int> bodies;
};

// The braces zero every field first, so matches is null until a test points it at its own block.
// That block is held by address and must outlive the call.
PK_BODY_boolean_o_t bodyOptions(int function, int merge = 0) {
  PK_BODY_boolean_o_t o{};
  o.o_t_version = 3;
  o.function = function;
  o.merge = merge;
  o.fence = BOOL_fence_none;
  return o;
}

// Copies the tags before freeing the kernel's array, so the Result owns its data. The free runs
// after a refusal too, and also when there are no results, so out must then still hold something
// PK_MEMORY_free accepts, such as the null it starts with.
Result bodyBoolean(int target, std::vector<int> tools, const PK_BODY_boolean_o_t* o) {
  Result r;
  int n = -1;
  PK_ENTITY_t* out = nullptr;
  r.code = PK_BODY_boolean(target, static_cast<int>(tools.size()), tools.data(), o, &n, &out);
  if (r.code == KERR_ok) r.bodies.assign(out, out + n);
  EXPECT_EQ(PK_MEMORY_free(out), KERR_ok);
  return r;
}

// A group of the body's solid regions, as a subtraction's caller makes one.
int solidGroup(int body) {
  std::vector<int> solids;
  // Takes every region but the first, without asking whether it is solid. This fits bodies such as
  // box and cylinder, whose list opens with the region outside them.
  for (int r : ask(PK_BODY_ask_regions, body))
    if (r != ask(PK_BODY_ask_regions, body).front()) solids.push_back(r);
  int group = 0;
  EXPECT_EQ(PK_GROUP_create_from_entities(body, PK_CLASS_region, static_cast<int>(solids.size()),
                                          solids.data(), &group),
            KERR_ok);
  return group;
}

// Returns the part and the code separately, because a group without a part is a valid case here:
// the callers expecting KERR_not_found ignore the returned tag.
int partOf(int group, PK_ERROR_code_t* code) {
  int part = -1;
  *code = PK_GROUP_ask_part(group, &part);
  return part;
}

}  // namespace

// Cases that differ only in the bodies and the function: result count, the
// target's tag first, tools dead, volume by inclusion-exclusion.
TEST_F(KernelTest, BodyBooleanTableOfVolumesAndSurvivors) {
  // Target and tools are functions, not tags, so each case makes its bodies only when its turn
  // comes. A boolean consumes bodies, so none could be shared between cases.
  struct Case {
    const char* name;
    int function;
    std::function<int()> target;
    std::function<std::vector<int>()> tools;
    int results;
    double volume;  // of the first result
  };
  // The cylinder has radius 1 and is as tall as the box, 10, so it removes about 31.416 and leaves
  // 968.584 of 1000.
  const double hole = kPi * 1.0 * 1.0 * 10.0;
  // Boxes are centred in x and y and stand on their base. The united boxes span x -5..5 and 0..10
  // and share 5 * 10 * 10 = 500, giving 2000 - 500 = 1500; shifted by 5 along all three axes they
  // share 5 * 5 * 5 = 125. The slab takes x 3.5..4.5 out of a bar spanning -10..10, leaving
  // lengths 13.5 and 5.5; the target's tag is expected on the longer piece.
  const std::vector<Case> cases = {
      {"unite overlapping boxes", BOOL_unite, [] { return box(10, 10, 10); },
       [] { return std::vector<int>{box(10, 10, 10, 5, 0, 0)}; }, 1, 1500},
      {"unite disjoint boxes", BOOL_unite, [] { return box(10, 10, 10); },
       [] { return std::vector<int>{box(2, 2, 2, 50, 0, 0)}; }, 2, 1000},
      {"subtract a through cylinder", BOOL_subtract, [] { return box(10, 10, 10); },
       [] { return std::vector<int>{cylinder(1, 10)}; }, 1, 1000 - hole},
      {"subtract two cylinders at once", BOOL_subtract, [] { return box(10, 10, 10); },
       [] { return std::vector<int>{cylinder(1, 10, -3), cylinder(1, 10, 3)}; }, 1,
       1000 - 2 * hole},
      {"intersect overlapping boxes", BOOL_intersect, [] { return box(10, 10, 10); },
       [] { return std::vector<int>{box(10, 10, 10, 5, 5, 5)}; }, 1, 125},
      {"subtract a slab that cuts a bar in two", BOOL_subtract, [] { return box(20, 2, 2); },
       [] { return std::vector<int>{box(1, 4, 4, 4, 0, -1)}; }, 2, 2 * 2 * 13.5},
      {"intersect disjoint boxes", BOOL_intersect, [] { return box(10, 10, 10); },
       [] { return std::vector<int>{box(2, 2, 2, 50, 0, 0)}; }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int target = c.target();
    const std::vector<int> tools = c.tools();
    const PK_BODY_boolean_o_t o = bodyOptions(c.function, 1);
    const Result r = bodyBoolean(target, tools, &o);
    ASSERT_EQ(r.code, KERR_ok);
    ASSERT_EQ(static_cast<int>(r.bodies.size()), c.results);
    // Tools are consumed whether or not they touched the target, as the disjoint cases show.
    for (int t : tools) EXPECT_FALSE(alive(t));
    // With nothing left the target dies as well. Leaving here also avoids reading bodies[0] from
    // an empty list.
    if (c.results == 0) {
      EXPECT_FALSE(alive(target));
      continue;
    }
    EXPECT_EQ(r.bodies[0], target);
    // The tolerance is relative to the expected volume, so it would be zero for the empty case
    // that was skipped above.
    EXPECT_NEAR(volume(target), c.volume, 1e-9 * c.volume);
    // Every result is checked, not just the target, because the volume test says nothing about a
    // second piece. The count starts at -1 so that a call that never wrote it can't pass as zero
    // faults.
    for (int b : r.bodies) {
      int nfaults = -1, ifail = -1, faults = 0, faulty = 0, extra = 0, maxf = 10, nopts = 0;
      CHCKEN(&b, &maxf, &nopts, nullptr, &faults, &faulty, &extra, &nfaults, &ifail);
      EXPECT_EQ(ifail, KERR_ok);
      EXPECT_EQ(nfaults, 0);
      drop(faults);
      drop(faulty);
      drop(extra);
    }
  }
}

// A group of a tool's solid regions goes to the target when the tool cut
// something, and to no part when it missed.
TEST_F(KernelTest, ToolGroupsTellWhetherASubtractionRemovedAnything) {
  const int target = box(10, 10, 10);
  // The box reaches x = 5, so the cylinder at x = 40 can't touch it.
  const int cutting = cylinder(1, 10), missing = cylinder(1, 2, 40, 0, 0);
  // The groups must be made before the subtraction, while the tools still have regions to put in
  // them.
  const int gCut = solidGroup(cutting), gMiss = solidGroup(missing);
  PK_ERROR_code_t code = -1;
  EXPECT_EQ(partOf(gCut, &code), cutting);
  const PK_BODY_boolean_o_t o = bodyOptions(BOOL_subtract);
  const Result r = bodyBoolean(target, {cutting, missing}, &o);
  ASSERT_EQ(r.code, KERR_ok);
  ASSERT_EQ(r.bodies.size(), 1u);
  // The group now answers with the target although the cylinder it was made from is gone; this is
  // how a caller learns that the tool cut something.
  EXPECT_EQ(partOf(gCut, &code), target);
  EXPECT_EQ(code, KERR_ok);
  partOf(gMiss, &code);
  EXPECT_EQ(code, KERR_not_found);
  // Groups are entities of their own: deleted by the caller.
  const int groups[2] = {gCut, gMiss};
  EXPECT_EQ(PK_ENTITY_delete(2, groups), KERR_ok);
  EXPECT_FALSE(alive(gCut));
  // A group whose body is deleted has no part.
  const int other = box(1, 1, 1);
  const int g = solidGroup(other);
  // Only the body is dropped. The group tag still answers, with KERR_not_found and not a bad tag.
  drop(other);
  partOf(g, &code);
  EXPECT_EQ(code, KERR_not_found);
}

// Each call breaks one rule and is otherwise well formed, so the refusal can be traced to that
// rule. The same two bodies serve throughout, and the checks at the end cover all the calls
// together.
TEST_F(KernelTest, BodyBooleanRefusesBadArgumentsAndChangesNothing) {
  const int target = box(10, 10, 10), tool = cylinder(1, 10);
  PK_BODY_boolean_o_t o = bodyOptions(BOOL_subtract);
  o.fence = BOOL_fence_front;
  EXPECT_EQ(bodyBoolean(target, {tool}, &o).code, KERR_bad_argument);
  o = bodyOptions(15904);
  EXPECT_EQ(bodyBoolean(target, {tool}, &o).code, KERR_bad_argument);
  o = bodyOptions(BOOL_subtract);
  // The next three calls have valid options and bad tool lists: the target as its own tool, one
  // tool named twice, and no tools.
  EXPECT_EQ(bodyBoolean(target, {target}, &o).code, KERR_bad_argument);
  EXPECT_EQ(bodyBoolean(target, {tool, tool}, &o).code, KERR_bad_argument);
  EXPECT_EQ(bodyBoolean(target, {}, &o).code, KERR_bad_argument);
  // A match naming an entity of a body that takes no part.
  const int stranger = box(1, 1, 1);
  PK_BOOLEAN_match_t m{1, ask(PK_BODY_ask_edges, target)[0], ask(PK_BODY_ask_edges, stranger)[0],
                       BOOL_match_same, 1e-6};
  // The block points at m instead of copying it, so the later edits to m reach the next call
  // without rebuilding anything.
  PK_BOOLEAN_matches_t block{2, 1, &m, 0, 0, 0};
  o.matches = &block;
  EXPECT_EQ(bodyBoolean(target, {tool}, &o).code, KERR_bad_argument);
  // The entity is put right first, so that the match type is the only thing left to refuse.
  m.entity_b = ask(PK_BODY_ask_edges, tool)[0];
  m.match_type = 18253;
  EXPECT_EQ(bodyBoolean(target, {tool}, &o).code, KERR_bad_argument);
  EXPECT_TRUE(alive(tool));
  EXPECT_NEAR(volume(target), 1000, 1e-9);
}

// Two boxes built face to face, with their shared edges matched, unite into
// one sound block of the summed volume with the shared face gone.
TEST_F(KernelTest, MatchedBoxesUniteIntoOneCleanBlock) {
  // The target spans x -5..5 and the tool 5..15, so they meet exactly in the plane x = 5 with no
  // overlap.
  const int target = box(10, 10, 10), tool = box(10, 10, 10, 10, 0, 0);
  // The target's edges on x = 5 against the tool's edges on x = 5.
  std::vector<PK_BOOLEAN_match_t> matches;
  for (int a : ask(PK_BODY_ask_edges, target)) {
    const std::vector<double> ba = boxOf(a);
    // Entries 0 and 3 of a box are its lowest and highest x. Both must be 5, which drops the edges
    // running along x that only end in the plane.
    if (std::abs(ba[0] - 5) > 1e-9 || std::abs(ba[3] - 5) > 1e-9) continue;
    for (int b : ask(PK_BODY_ask_edges, tool))
      if (boxOf(b) == ba) matches.push_back({1, a, b, BOOL_match_same, 2e-6});
  }
  // The shared square has four edges. Each has a box of its own, so comparing boxes exactly pairs
  // it with one tool edge.
  ASSERT_EQ(matches.size(), 4u);
  // Takes the vector's storage by address, so matches must not grow from here until the call
  // returns.
  PK_BOOLEAN_matches_t block{2, static_cast<int>(matches.size()), matches.data(), 0, 0, 0};
  PK_BODY_boolean_o_t o = bodyOptions(BOOL_unite, 1);
  o.matches = &block;
  const Result r = bodyBoolean(target, {tool}, &o);
  ASSERT_EQ(r.code, KERR_ok);
  ASSERT_EQ(r.bodies, std::vector<int>{target});
  EXPECT_NEAR(volume(target), 2000, 2000 * 1e-9);
  // Twelve faces lose the two shared ones, leaving ten; with merge on, the four coplanar side
  // pairs join and six remain.
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 6);
}

TEST_F(KernelTest, FaceBooleanUnitesTheBodiesOfTwoTouchingFaceSets) {
  const int target = box(10, 10, 10), tool = box(10, 10, 10, 10, 0, 0);
  // Finds the face lying flat in the given x plane, or 0 if there is none; the asserts below stop
  // the test before a 0 reaches the kernel.
  auto faceAtX = [](int body, double x) {
    for (int f : ask(PK_BODY_ask_faces, body)) {
      const std::vector<double> b = boxOf(f);
      if (std::abs(b[0] - x) < 1e-9 && std::abs(b[3] - x) < 1e-9) return f;
    }
    return 0;
  };
  const int ft = faceAtX(target, 5), fo = faceAtX(tool, 5);
  ASSERT_NE(ft, 0);
  ASSERT_NE(fo, 0);
  PK_FACE_boolean_o_t o{};
  o.o_t_version = 4;
  o.function = BOOL_unite;
  o.merge = 1;
  o.fence = BOOL_fence_none;
  int n = -1;
  PK_ENTITY_t* out = nullptr;
  // Faces of two bodies on one side, and faces that do not meet, are refused
  // with nothing changed.
  const int mixed[2] = {ft, fo};
  EXPECT_EQ(PK_FACE_boolean(2, mixed, 1, &fo, &o, &n, &out), KERR_face_boolean_bodies);
  // The tool's far side at x = 15 is 10 away from the target's face, although the two bodies
  // themselves touch.
  const int far = faceAtX(tool, 15);
  EXPECT_EQ(PK_FACE_boolean(1, &ft, 1, &far, &o, &n, &out), KERR_face_boolean_no_interaction);
  EXPECT_TRUE(alive(tool));
  ASSERT_EQ(PK_FACE_boolean(1, &ft, 1, &fo, &o, &n, &out), KERR_ok);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0], target);
  PK_MEMORY_free(out);
  EXPECT_FALSE(alive(tool));
  EXPECT_NEAR(volume(target), 2000, 2000 * 1e-9);
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 6);
}

// Starts from off, turns the switch on and reads it back, then has the value 2 refused. It ends by
// switching it off again.
TEST_F(KernelTest, GeneralTopologySwitchIsRecorded) {
  PK_LOGICAL_t on = -1;
  EXPECT_EQ(PK_SESSION_ask_general_topology(&on), KERR_ok);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(PK_SESSION_set_general_topology(1), KERR_ok);
  EXPECT_EQ(PK_SESSION_ask_general_topology(&on), KERR_ok);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(PK_SESSION_set_general_topology(2), KERR_bad_argument);
  EXPECT_EQ(PK_SESSION_set_general_topology(0), KERR_ok);
}

// The new calls refuse null outputs, dead tags and entities of other
// classes, with their outputs cleared.
TEST_F(KernelTest, GroupRegionAndShellCallsRefuseBadArguments) {
  const int body = box(1, 1, 1);
  const int face = ask(PK_BODY_ask_faces, body)[0];
  // Index 1 skips the region outside the box, as solidGroup does.
  const int region = ask(PK_BODY_ask_regions, body)[1];
  const int shell = ask(PK_BODY_ask_shells, body)[0];
  // A tag that was valid once and whose body is gone, which is a different case from an entity of
  // the wrong class.
  const int dead = box(1, 1, 1);
  drop(dead);
  int out = -1;
  PK_LOGICAL_t logical = -1;
  EXPECT_EQ(PK_GROUP_create_from_entities(body, PK_CLASS_region, 1, &region, nullptr),
            KERR_null_argument);
  EXPECT_EQ(PK_GROUP_create_from_entities(body, PK_CLASS_region, 1, &face, &out),
            KERR_wrong_class);
  // out held -1 before the calls, so a 0 here proves that the refusal cleared it.
  EXPECT_EQ(out, 0);
  EXPECT_EQ(PK_GROUP_create_from_entities(dead, PK_CLASS_region, 1, &region, &out), KERR_bad_tag);
  const int other = box(1, 1, 1);
  // A live region of the right class, refused only because it belongs to another body.
  const int foreign = ask(PK_BODY_ask_regions, other)[1];
  EXPECT_EQ(PK_GROUP_create_from_entities(body, PK_CLASS_region, 1, &foreign, &out),
            KERR_bad_argument);
  const int twice[2] = {region, region};
  EXPECT_EQ(PK_GROUP_create_from_entities(body, PK_CLASS_region, 2, twice, &out),
            KERR_bad_argument);
  EXPECT_EQ(PK_GROUP_ask_part(face, &out), KERR_wrong_class);
  EXPECT_EQ(PK_GROUP_ask_part(dead, &out), KERR_bad_tag);
  EXPECT_EQ(PK_REGION_is_solid(face, &logical), KERR_wrong_class);
  EXPECT_EQ(PK_REGION_is_solid(region, nullptr), KERR_null_argument);
  EXPECT_EQ(PK_REGION_ask_body(dead, &out), KERR_bad_tag);
  EXPECT_EQ(PK_SHELL_ask_body(face, &out), KERR_wrong_class);
  int n = -1;
  PK_ENTITY_t* faces = nullptr;
  EXPECT_EQ(PK_SHELL_ask_oriented_faces(region, &n, &faces, nullptr), KERR_wrong_class);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(faces, nullptr);
  // The null last argument is accepted here, so the wrong class alone caused the refusal above.
  ASSERT_EQ(PK_SHELL_ask_oriented_faces(shell, &n, &faces, nullptr), KERR_ok);
  EXPECT_EQ(n, 6);
  PK_MEMORY_free(faces);
  // Loops of a body are refused, while vertices of a face are allowed and give its four corners.
  int list = -1, ifail = -1, cls = PK_CLASS_loop;
  IDCOEN(&body, &cls, &list, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(list, 0);
  cls = PK_CLASS_vertex;
  IDCOEN(&face, &cls, &list, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(tagList(list).size(), 4u);
  drop(list);
  // A face with nothing to merge stays as it is.
  MERGEN(&face, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(count(PK_BODY_ask_faces, body), 6);
  int state = -1;
  // The dead tag is reported even though three of the outputs are null.
  OUPART(&dead, nullptr, nullptr, nullptr, &state, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(PK_BODY_ask_memory_usage(body, nullptr), KERR_null_argument);
}
