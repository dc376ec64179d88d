// CHCKEN on bodies built to have each fault it reports.
#include <algorithm>

#include "body_helpers.h"
#include "kernel/api/nox_test_hooks.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

struct Found {
  int code = -1;
  std::vector<int> tokens, entities;
};

Found checkOf(int entity, std::vector<int> opts, int max = 3) {
  Found c;
  int nopts = static_cast<int>(opts.size()), faults = 0, faulty = 0, extra = 0, n = 0;
  CHCKEN(&entity, &max, &nopts, opts.data(), &faults, &faulty, &extra, &n, &c.code);
  if (c.code != KERR_ok) return c;
  c.tokens = intList(faults);
  c.entities = tagList(faulty);
  EXPECT_EQ(static_cast<int>(c.tokens.size()), n);
  for (int l : {faults, faulty, extra}) drop(l);
  return c;
}

// The body an entity belongs to (itself for a body).
int bodyOf(int entity) {
  int owner = 0;
  switch (classOf(entity)) {
    case PK_CLASS_body:
      return entity;
    case PK_CLASS_face:
      PK_FACE_ask_body(entity, &owner);
      break;
    case PK_CLASS_edge:
      PK_EDGE_ask_body(entity, &owner);
      break;
    case PK_CLASS_vertex:
      PK_VERTEX_ask_body(entity, &owner);
      break;
    case PK_CLASS_shell:
      PK_SHELL_ask_body(entity, &owner);
      break;
    default:
      break;
  }
  return owner;
}

int faulty(int fault) {
  int body = 0;
  EXPECT_EQ(NOXK_test_make_faulty_body(fault, &body), KERR_ok);
  return body;
}

}  // namespace

// Each fault on a body built to have it: the check restricted to the option
// that names the fault reports it, on an entity of the body of the class at
// fault, and so does the full check (with room for every fault).
TEST_F(KernelTest, EachFaultIsReportedOnABodyThatHasIt) {
  struct {
    const char* name;
    int fault, option, cls, token = 0;  // token: the fault reported when not the one built
  } cases[] = {
      {"a loop without edges", FAULT_corrupt, CHECK_structure, PK_CLASS_face},
      {"an edge without curve", FAULT_missing_geometry, CHECK_geometry, PK_CLASS_edge},
      {"an edge far from its faces", FAULT_edge_off_face, CHECK_edges, PK_CLASS_edge},
      {"a vertex off its edges", FAULT_vertex_off_face, CHECK_edges, PK_CLASS_vertex,
       FAULT_edge_off_face},
      {"a vertex off its faces", FAULT_vertex_off_face, CHECK_vertex_on_face, PK_CLASS_vertex},
      {"a bow-tie face", FAULT_loop_self_crossing, CHECK_loops, PK_CLASS_face},
      {"a hole out of its face", FAULT_loops_crossing, CHECK_loop_layout, PK_CLASS_face},
      {"a sheet with a gap", FAULT_bad_loop, CHECK_loops, PK_CLASS_face},
      {"a face turned over", FAULT_orientation, CHECK_shells, PK_CLASS_shell},
      {"a solid with a face missing", FAULT_open_shell, CHECK_shells, PK_CLASS_shell},
      {"overlapping shells", FAULT_self_intersection, CHECK_self_intersect, PK_CLASS_face},
      {"a bow-tie wire", FAULT_edge_crossing, CHECK_edge_crossing, PK_CLASS_edge},
      {"an edge inside its vertices' tolerance", FAULT_small_edge, CHECK_small_edges,
       PK_CLASS_edge},
      // A degenerate edge is no edge callers see: its face is at fault.
      {"a long edge flagged degenerate", FAULT_degenerate_edge, CHECK_edges, PK_CLASS_face},
      {"two sheets in one", FAULT_disconnected, CHECK_structure, PK_CLASS_body},
      {"two outer shells in one solid", FAULT_self_intersection, CHECK_structure, PK_CLASS_body,
       FAULT_disconnected},
      {"an edge wider than its vertices", FAULT_benign_tolerance, CHECK_edges, PK_CLASS_edge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int token = c.token != 0 ? c.token : c.fault;
    int body = faulty(c.fault);
    Found one = checkOf(body, {c.option}, 20);
    ASSERT_EQ(one.code, KERR_ok);
    auto at = std::find(one.tokens.begin(), one.tokens.end(), token);
    ASSERT_NE(at, one.tokens.end());
    const int entity = one.entities[static_cast<std::size_t>(at - one.tokens.begin())];
    EXPECT_EQ(classOf(entity), c.cls);
    EXPECT_EQ(bodyOf(entity), body);
    Found all = checkOf(body, {}, 20);
    ASSERT_EQ(all.code, KERR_ok);
    EXPECT_NE(std::find(all.tokens.begin(), all.tokens.end(), token), all.tokens.end());
    drop(body);
  }
}

// An option reports its own faults only, and the limit caps what is listed.
TEST_F(KernelTest, OptionsKeepToTheirFaultsAndTheLimitCapsThem) {
  int body = faulty(FAULT_vertex_off_face);  // off its edges, off its faces, edges swallowed
  for (int option : {CHECK_geometry, CHECK_loops, CHECK_self_intersect, CHECK_shells,
                     CHECK_structure, CHECK_faces, CHECK_loop_layout})
    EXPECT_TRUE(checkOf(body, {option}, 20).tokens.empty()) << option;
  EXPECT_EQ(checkOf(body, {CHECK_vertex_on_face}, 20).tokens, std::vector<int>{FAULT_vertex_off_face});
  Found all = checkOf(body, {}, 20);
  ASSERT_GE(all.tokens.size(), 3u);
  Found two = checkOf(body, {}, 2);
  EXPECT_EQ(two.tokens, std::vector<int>(all.tokens.begin(), all.tokens.begin() + 2));
  EXPECT_EQ(two.entities, std::vector<int>(all.entities.begin(), all.entities.begin() + 2));
}

// The damaged bodies are what a corrupt file would give: the checks take
// them without failing, and a sub-entity check reports what lies in it.
TEST_F(KernelTest, AFaultIsReportedOnTheFaceThatHoldsIt) {
  int body = faulty(FAULT_loop_self_crossing);
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  ASSERT_EQ(faces.size(), 1u);
  Found c = checkOf(faces[0], {CHECK_loops}, 3);
  ASSERT_EQ(c.code, KERR_ok);
  EXPECT_EQ(c.tokens, std::vector<int>{FAULT_loop_self_crossing});
  EXPECT_EQ(c.entities, std::vector<int>{faces[0]});
  int none = 0;
  EXPECT_EQ(NOXK_test_make_faulty_body(13800, &none), KERR_bad_argument);
  EXPECT_EQ(none, 0);
}

// SPLTEN: a body that falls apart becomes one body per piece, the first
// keeping the tag; a body of one piece stays as it is.
TEST_F(KernelTest, SplittingABodyThatFallsApartGivesOneBodyPerPiece) {
  int sheet = faulty(FAULT_disconnected);
  std::vector<int> faces = ask(PK_BODY_ask_faces, sheet);
  ASSERT_EQ(faces.size(), 2u);
  int n = 0, others = 0, ifail = -1;
  SPLTEN(&sheet, &n, &others, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(n, 2);
  std::vector<int> made = tagList(others);
  drop(others);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(count(PK_BODY_ask_faces, sheet), 1);
  EXPECT_EQ(count(PK_BODY_ask_faces, made[0]), 1);
  int kind = 0;
  ENBYTY(&made[0], &kind, &ifail);
  EXPECT_EQ(kind, TOKEN_BODY_sheet);
  EXPECT_NEAR(massOf(sheet).amount + massOf(made[0]).amount, 200, 1e-9);
  EXPECT_TRUE(checkOf(sheet, {CHECK_structure}).tokens.empty());
  // The face that stays in the sheet keeps its tag.
  const int kept = ask(PK_BODY_ask_faces, sheet)[0];
  EXPECT_NE(std::find(faces.begin(), faces.end(), kept), faces.end());

  int box1 = box(1, 1, 1);
  SPLTEN(&box1, &n, &others, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(tagList(others).empty());
  drop(others);
  EXPECT_EQ(count(PK_BODY_ask_faces, box1), 6);
}

