// Making bodies and asking for their kind, box and topology.
#include <algorithm>
#include <cmath>

#include "body_helpers.h"

using bodytest::alive;
using bodytest::ask;
using bodytest::count;
using noxtest::KernelTest;
using noxtest::TestFrustrum;

namespace {

// Makes boxes, cylinders and minimum bodies and checks what the kernel answers about them: kind,
// topology counts, tag lists, type chains, boxes and error codes. A table of makers and expected
// counts drives the first test; the others build their own bodies and compare the tags that the
// list queries return. The fixture's counts of live entities and memory blocks show effects that
// the answers alone would hide, such as tags made too early or memory kept after a failure.
struct Counts {
  const char* name;
  int (*make)();
  int kind, faces, edges, vertices, fins, shells, regions;
};

// In both solids an edge lies between two faces and has a fin on each side, so fins are twice the
// edges: 24 for 12 and 4 for 2. A solid has two regions, its inside and the void around it, while
// the minimum body has just one.
const Counts kPrimitives[] = {
    {"box", [] { return bodytest::box(); }, TOKEN_BODY_solid, 6, 12, 8, 24, 1, 2},
    // No seam, no vertices: two ring edges shared by the side and the caps.
    {"cylinder", [] { return bodytest::cylinder(2, 5); }, TOKEN_BODY_solid, 3, 2, 0, 4, 1, 2},
    {"tilted cylinder", [] { return bodytest::cylinder(1, 3, 1, 2, 3, 1, 1, 0); }, TOKEN_BODY_solid,
     3, 2, 0, 4, 1, 2},
    {"minimum body",
     [] {
       int b = 0, ifail = -1;
       CRMINO(&b, &ifail);
       EXPECT_EQ(ifail, KERR_ok);
       return b;
     },
     TOKEN_BODY_minimum, 0, 0, 1, 0, 0, 1},
};

}  // namespace

TEST_F(KernelTest, PrimitivesShowTheCallersTopologyCounts) {
  for (const Counts& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    int body = c.make();
    // Stops here on a zero tag, since the queries below would only repeat the same failure.
    ASSERT_NE(body, 0);
    int kind = 0, ifail = -1;
    ENBYTY(&body, &kind, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(count(PK_BODY_ask_faces, body), c.faces);
    EXPECT_EQ(count(PK_BODY_ask_edges, body), c.edges);
    EXPECT_EQ(count(PK_BODY_ask_vertices, body), c.vertices);
    EXPECT_EQ(count(PK_BODY_ask_fins, body), c.fins);
    EXPECT_EQ(count(PK_BODY_ask_shells, body), c.shells);
    EXPECT_EQ(count(PK_BODY_ask_regions, body), c.regions);
  }
}

TEST_F(KernelTest, FullCylinderSideFaceHasTwoLoopsOfOneFinEach) {
  int body = bodytest::cylinder(2, 5);
  int sides = 0;
  for (int face : ask(PK_BODY_ask_faces, body)) {
    std::vector<int> loops = ask(PK_FACE_ask_loops, face);
    // The number of loops tells the side from the caps, so the test does not depend on the order
    // of the faces.
    if (loops.size() != 2) {
      EXPECT_EQ(loops.size(), 1u);  // a cap: one loop round its circle
      continue;
    }
    ++sides;
    for (int loop : loops) {
      EXPECT_EQ(bodytest::classOf(loop), PK_CLASS_loop);
      // A ring edge closes on itself without a vertex, so a single fin makes the whole loop.
      EXPECT_EQ(count(PK_LOOP_ask_fins, loop), 1);
    }
  }
  // Without this count the test would also pass if no face had two loops.
  EXPECT_EQ(sides, 1);
}

TEST_F(KernelTest, BoxFacesHaveOneLoopOfFourFinsAndEveryFinIsListedOnce) {
  int body = bodytest::box();
  std::vector<int> fromLoops;
  for (int face : ask(PK_BODY_ask_faces, body)) {
    std::vector<int> loops = ask(PK_FACE_ask_loops, face);
    ASSERT_EQ(loops.size(), 1u);
    std::vector<int> fins = ask(PK_LOOP_ask_fins, loops[0]);
    EXPECT_EQ(fins.size(), 4u);
    fromLoops.insert(fromLoops.end(), fins.begin(), fins.end());
  }
  std::vector<int> all = ask(PK_BODY_ask_fins, body);
  // The body may list its fins in another order than the loops do, so both lists are sorted first.
  // Equal lists then mean that the 6 * 4 = 24 fins are the body's own, with none missing or
  // repeated.
  std::sort(all.begin(), all.end());
  std::sort(fromLoops.begin(), fromLoops.end());
  EXPECT_EQ(all, fromLoops);
}

TEST_F(KernelTest, QueriesGiveTheSameTagsInTheSameOrderEachTime) {
  int body = bodytest::box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  EXPECT_EQ(ask(PK_BODY_ask_faces, body), faces);
  PK_ENTITY_t first = 0, firstEdge = 0;
  EXPECT_EQ(PK_BODY_ask_first_face(body, &first), KERR_ok);
  // The single-entity queries have to agree with the head of the full list, so callers can mix the
  // two.
  EXPECT_EQ(first, faces.front());
  EXPECT_EQ(PK_BODY_ask_first_edge(body, &firstEdge), KERR_ok);
  EXPECT_EQ(firstEdge, ask(PK_BODY_ask_edges, body).front());
  // Only the count: no array is made.
  int n = 0;
  EXPECT_EQ(PK_BODY_ask_edges(body, &n, nullptr), KERR_ok);
  EXPECT_EQ(n, 12);
}

TEST_F(KernelTest, CountingSubEntitiesGivesNoneOfThemATag) {
  // A cylinder: its seam and the vertex on each rim are hidden from callers.
  int body = bodytest::cylinder(2, 5);
  using Ask = PK_ERROR_code_t (*)(PK_ENTITY_t, int*, PK_ENTITY_t**);
  const Ask asks[] = {PK_BODY_ask_faces, PK_BODY_ask_edges, PK_BODY_ask_vertices,
                      PK_BODY_ask_fins, PK_BODY_ask_shells};
  // Taken before a list is asked for, because the list queries at the end of the test hand out
  // tags themselves and would raise the count.
  const int before = noxtest::liveEntities();
  std::vector<int> counts;
  for (Ask a : asks) {
    int n = -1;
    EXPECT_EQ(a(body, &n, nullptr), KERR_ok);
    counts.push_back(n);
  }
  EXPECT_EQ(noxtest::liveEntities(), before);
  // The same counts as the lists the tags come in.
  for (std::size_t i = 0; i < counts.size(); ++i)
    EXPECT_EQ(counts[i], static_cast<int>(ask(asks[i], body).size())) << i;
}

TEST_F(KernelTest, SubEntitiesCarryTopologicalTypeChainsAndIdentifiers) {
  int body = bodytest::box();
  PK_ENTITY_t face = 0;
  ASSERT_EQ(PK_BODY_ask_first_face(body, &face), KERR_ok);
  struct {
    int tag, cls;
  } cases[] = {{body, PK_CLASS_body},
               {face, PK_CLASS_face},
               {ask(PK_BODY_ask_edges, body)[0], PK_CLASS_edge},
               {ask(PK_BODY_ask_vertices, body)[0], PK_CLASS_vertex},
               {ask(PK_BODY_ask_fins, body)[0], PK_CLASS_fin},
               {ask(PK_BODY_ask_shells, body)[0], PK_CLASS_shell},
               {ask(PK_BODY_ask_regions, body)[0], PK_CLASS_region}};
  std::vector<int> ids;
  for (const auto& c : cases) {
    EXPECT_EQ(bodytest::classOf(c.tag), c.cls);
    // max is the room in codes and n the number of entries written. The chain runs from the
    // general class to the entity's own, which gives two entries for each case.
    int n = 0, ifail = -1, max = 10;
    int codes[10] = {};
    ENENTY(&c.tag, &max, codes, &n, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(codes[0], PK_CLASS_topology);
    EXPECT_EQ(codes[1], c.cls);
    ids.push_back(bodytest::identifier(c.tag));
  }
  std::vector<int> unique = ids;
  std::sort(unique.begin(), unique.end());
  // std::unique only drops equal neighbours, hence the sort. Reaching the end unchanged means that
  // the identifiers differ across classes too, not just within one.
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
}

TEST_F(KernelTest, BoxPointIsTheBaseCentreAndTheBoxIsTight) {
  std::vector<double> b = bodytest::boxOf(bodytest::box(10, 20, 30, 1, 2, 3));
  // Lowest x, y, z and then highest. The base centre is (1, 2, 3), so x runs 1 - 5 to 1 + 5, y
  // runs 2 - 10 to 2 + 10, and z goes up from 3 to 3 + 30.
  const double want[6] = {-4, -8, 3, 6, 12, 33};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[static_cast<std::size_t>(i)], want[i], 1e-9);
  // A face's box is its own.
  int body = bodytest::cylinder(2, 5, 0, 0, 1);
  std::vector<double> whole = bodytest::boxOf(body);
  EXPECT_NEAR(whole[0], -2, 1e-9);
  // The base is at z = 1 and the height is 5, so the top is at 6.
  EXPECT_NEAR(whole[5], 6, 1e-9);
  for (int face : ask(PK_BODY_ask_faces, body)) {
    std::vector<double> fb = bodytest::boxOf(face);
    EXPECT_GE(fb[0], whole[0] - 1e-9);
    EXPECT_LE(fb[5], whole[5] + 1e-9);
  }
  // A minimum body is its vertex at the origin.
  int minimum = 0, ifail = -1;
  CRMINO(&minimum, &ifail);
  for (double v : bodytest::boxOf(minimum)) EXPECT_NEAR(v, 0, 1e-9);
}

TEST_F(KernelTest, BadArgumentsOfTheMakersMakeNothing) {
  const double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1}, zero[3] = {0, 0, 0};
  const double nan = std::nan("");
  const double one = 1, none = 0, negative = -2;
  // (axis, first size, second size, third size); the cylinder takes the first
  // two as radius and height.
  struct {
    const char* name;
    // The makers take their sizes by address, so the table holds pointers to the named constants
    // above.
    const double *axis, *a, *b, *c;
  } cases[] = {{"zero axis", zero, &one, &one, &one},
               {"zero first size", up, &none, &one, &one},
               {"negative second size", up, &one, &negative, &one},
               {"nan first size", up, &nan, &one, &one}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int body = -1, ifail = 0;
    CRBXSO(origin, c.axis, c.a, c.b, c.c, &body, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument);
    EXPECT_EQ(body, 0);
    // Set back to -1 so that the zero checked below must come from the cylinder call and not from
    // the box call before it.
    body = -1;
    CRCYSO(origin, c.axis, c.a, c.b, &body, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument);
    EXPECT_EQ(body, 0);
  }
  int body = 0, ifail = 0;
  // A missing argument has its own code, apart from the one for a bad value.
  CRBXSO(origin, up, &one, &one, nullptr, &body, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
}

TEST_F(KernelTest, QueriesRefuseDeadTagsAndOtherClasses) {
  int body = bodytest::box();
  PK_ENTITY_t face = 0;
  PK_BODY_ask_first_face(body, &face);
  int n = 7;
  // Any non-null address will do: it is not read here, and only shows that the refused call sets
  // the pointer back to null.
  PK_ENTITY_t* a = reinterpret_cast<PK_ENTITY_t*>(&n);
  EXPECT_EQ(PK_BODY_ask_faces(face, &n, &a), KERR_wrong_class);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(PK_BODY_ask_edges(99999, &n, nullptr), KERR_bad_tag);
  EXPECT_EQ(PK_FACE_ask_loops(body, &n, nullptr), KERR_wrong_class);
  int kind = 0, ifail = 0;
  ENBYTY(&face, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  double b[6] = {1, 2, 3, 4, 5, 6};
  int region = ask(PK_BODY_ask_regions, body)[0];  // the void region has no box
  ENBXEN(&region, b, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // Unlike the list queries, a refused box query leaves the caller's array as it was.
  EXPECT_EQ(b[0], 1);
}

TEST_F(KernelTest, DeletingABodyKillsEverySubEntityTag) {
  int body = bodytest::cylinder(1, 2);
  // The tags are collected while the body lives, since a dead body cannot be asked for them. Faces
  // go in first, so owned[0] is a face that can be asked for its loops.
  std::vector<int> owned = ask(PK_BODY_ask_faces, body);
  for (auto q : {PK_BODY_ask_edges, PK_BODY_ask_fins, PK_BODY_ask_shells, PK_BODY_ask_regions})
    for (int t : ask(q, body)) owned.push_back(t);
  int loop = ask(PK_FACE_ask_loops, owned[0])[0];
  owned.push_back(loop);
  int ifail = -1;
  DELENT(&owned[0], &ifail);  // a face does not go on its own
  EXPECT_EQ(ifail, KERR_wrong_class);
  EXPECT_TRUE(alive(owned[0]));
  // Read after the queries, so that the memory they drew is already counted and the drop comes
  // from the deletion alone.
  long before = TestFrustrum::liveBlocks();
  DELENT(&body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(body));
  for (int t : owned) EXPECT_FALSE(alive(t)) << t;
  EXPECT_LT(TestFrustrum::liveBlocks(), before);
}

TEST_F(KernelTest, RefusedMemoryInsideCrbxsoGivesAbortedAndNoBody) {
  const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double side = 1;
  bool succeeded = false;
  // Each pass lets the refusal come later, until the maker gets all the memory it needs. The loop
  // ends at the first success, which has to come within 8 passes.
  for (int n = 1; n <= 8 && !succeeded; ++n) {
    SCOPED_TRACE(n);
    long blocks = TestFrustrum::liveBlocks();
    TestFrustrum::failAllocationAfter(n);
    int body = -1, ifail = -1;
    CRBXSO(p, axis, &side, &side, &side, &body, &ifail);
    // Ends the refusal right after the call, so the checks run with normal memory.
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      succeeded = true;
      EXPECT_TRUE(alive(body));
      continue;
    }
    EXPECT_EQ(ifail, KERR_aborted);
    EXPECT_EQ(body, 0);
    // Whatever the maker had drawn before the refusal must be given back, whichever request
    // failed.
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
  EXPECT_TRUE(succeeded);
}

TEST_F(KernelTest, PartStateRepeatsAnswerUnchangedAndOtherTokensAreRefused) {
  int body = bodytest::box();
  int ifail = -1, stored = PART_STATE_stored, bad = 5670;
  SESTPA(&body, &stored, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The same state a second time is reported with its own code and not as success, so a caller has
  // to expect it.
  SESTPA(&body, &stored, &ifail);
  EXPECT_EQ(ifail, KERR_state_unchanged);
  SESTPA(&body, &bad, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  PK_ENTITY_t face = 0;
  PK_BODY_ask_first_face(body, &face);
  SESTPA(&face, &stored, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}
