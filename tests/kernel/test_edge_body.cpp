// PK_EDGE_ask_body, and the test hooks of CHCKEN that library tests use.
#include "body_helpers.h"
#include "kernel/api/nox_test_hooks.h"

using namespace bodytest;
using noxtest::KernelTest;

// Checks that edges report the body they belong to, and that CHCKEN records its options and
// reports an injected fault. The hook test depends on order: inject, check, read the options back,
// then check again to see the fault gone.
TEST_F(KernelTest, EveryEdgeNamesItsOwnBody) {
  // With two bodies alive, an answer that ignored the edge would fail for one of them.
  const int a = box(), b = box(1, 1, 1, 50, 0, 0);
  for (int body : {a, b})
    for (int edge : ask(PK_BODY_ask_edges, body)) {
      int owner = -1;
      ASSERT_EQ(PK_EDGE_ask_body(edge, &owner), KERR_ok);
      EXPECT_EQ(owner, body);
    }
}

TEST_F(KernelTest, EdgeAskBodyRefusesOtherClassesDeadTagsAndNull) {
  const int body = box();
  const int face = ask(PK_BODY_ask_faces, body)[0];
  const int edge = ask(PK_BODY_ask_edges, body)[0];
  int owner = -1;
  EXPECT_EQ(PK_EDGE_ask_body(face, &owner), KERR_wrong_class);
  // A refused call must overwrite the -1 with 0.
  EXPECT_EQ(owner, 0);
  EXPECT_EQ(PK_EDGE_ask_body(body, &owner), KERR_wrong_class);
  EXPECT_EQ(PK_EDGE_ask_body(edge, nullptr), KERR_null_argument);
  int ifail = -1;
  // Deleting the body takes its edges with it, so the edge's tag is dead too.
  DELENT(&body, &ifail);
  EXPECT_EQ(PK_EDGE_ask_body(edge, &owner), KERR_bad_tag);
}

TEST_F(KernelTest, CheckHooksRecordOptionsAndReportInjectedFaultsOnce) {
  const int body = box();
  const int face = ask(PK_BODY_ask_faces, body)[0];
  const int tokens[1] = {FAULT_self_intersection}, at[1] = {face};
  NOXK_inject_check_faults(1, tokens, at);
  const int maxFaults = 3, nOpts = 2, opts[2] = {CHECK_edges, CHECK_self_intersect};
  int faults = 0, faulty = 0, extra = 0, n = -1, ifail = -1;
  CHCKEN(&body, &maxFaults, &nOpts, opts, &faults, &faulty, &extra, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(n, 1);
  int options[4] = {};
  // The result is the number of options recorded, not the room offered.
  EXPECT_EQ(NOXK_last_check_options(options, 4), 2);
  EXPECT_EQ(options[0], CHECK_edges);
  EXPECT_EQ(options[1], CHECK_self_intersect);
  for (int l : {faults, faulty, extra}) DELIST(&l, &ifail);

  CHCKEN(&body, &maxFaults, &nOpts, opts, &faults, &faulty, &extra, &n, &ifail);
  EXPECT_EQ(n, 0);  // the injection was used up; the box is sound
  for (int l : {faults, faulty, extra}) DELIST(&l, &ifail);
}
