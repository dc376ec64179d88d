#include <vector>
#include "kernel/api/nox_test_hooks.h"

#include "body_helpers.h"
#include "support/kernel_fixture.h"

#include <ctime>

using noxtest::KernelTest;
using noxtest::TestFrustrum;

TEST_F(KernelTest, InterfaceParametersRoundTripAndRejectUnknownNumbers) {
  for (int p : {6, 7, 8, 16, 18}) {
    int v = p * 3, ifail = -1;
    double r = 0.0;
    SEINTP(&p, &v, &r, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    int back = 0;
    OUINTP(&p, &back, &r, &ifail);
    EXPECT_EQ(back, v);
  }
  int bad = 0, v = 1, ifail = 0;
  double r = 0.0;
  SEINTP(&bad, &v, &r, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
}

TEST_F(KernelTest, VersionCarriesThreeNumbersAndADate) {
  PK_SESSION_kernel_version_t v{};
  ASSERT_EQ(PK_SESSION_ask_kernel_version(&v), KERR_ok);
  EXPECT_GE(v.major, 7);
  // A real date, not in the future: the kernel layer's release.
  const std::time_t now = std::time(nullptr);
  const std::tm* today = std::gmtime(&now);
  EXPECT_GE(v.year, 2020);
  EXPECT_LE(v.year, 1900 + today->tm_year);
  EXPECT_GE(v.month, 1);
  EXPECT_LE(v.month, 12);
  EXPECT_GE(v.day, 1);
  EXPECT_LE(v.day, 31);
}

TEST_F(KernelTest, CallCountersCountPerEntryAndReset) {
  PK_LOGICAL_t is = 1;
  PK_ENTITY_is(12345, &is);
  PK_ENTITY_is(0, &is);
  EXPECT_FALSE(is);
  EXPECT_EQ(NOXK_call_count("PK_ENTITY_is"), 2);
  EXPECT_EQ(NOXK_call_count("DELENT"), 0);
  NOXK_reset_call_counts();
  EXPECT_EQ(NOXK_call_count("PK_ENTITY_is"), 0);
}

TEST_F(KernelTest, MemoryFreeRefusesForeignPointersAndAcceptsNull) {
  int local = 0;
  EXPECT_EQ(PK_MEMORY_free(nullptr), KERR_ok);
  EXPECT_EQ(PK_MEMORY_free(&local), KERR_bad_argument);
}

TEST_F(KernelTest, MemoryFreeTakesEveryArrayBackOnceInAnyOrder) {
  const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double w = 1, d = 2, h = 3;
  int body = 0, ifail = -1;
  CRBXSO(p, axis, &w, &d, &h, &body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The first ask names the faces (their records stay with the body).
  int n0 = 0;
  PK_ENTITY_t* named = nullptr;
  ASSERT_EQ(PK_BODY_ask_faces(body, &n0, &named), KERR_ok);
  ASSERT_EQ(PK_MEMORY_free(named), KERR_ok);
  const long before = noxtest::TestFrustrum::liveBlocks();
  // Enough arrays held at once that the kernel's table of them has to grow.
  std::vector<PK_ENTITY_t*> arrays;
  for (int i = 0; i < 500; ++i) {
    int n = 0;
    PK_ENTITY_t* faces = nullptr;
    ASSERT_EQ(PK_BODY_ask_faces(body, &n, &faces), KERR_ok);
    ASSERT_EQ(n, 6);
    arrays.push_back(faces);
  }
  // Freed from both ends towards the middle; each only once, each whole.
  const PK_ENTITY_t first = arrays[0][0];
  for (std::size_t i = 0; i < arrays.size() / 2; ++i)
    for (PK_ENTITY_t* a : {arrays[i], arrays[arrays.size() - 1 - i]}) {
      EXPECT_EQ(a[0], first);
      EXPECT_EQ(PK_MEMORY_free(a), KERR_ok);
      EXPECT_EQ(PK_MEMORY_free(a), KERR_bad_argument);
    }
  EXPECT_EQ(noxtest::TestFrustrum::liveBlocks(), before);
}

TEST(KernelSessionTest, CallsBeforeStartFailCleanly) {
  int ifail = 0, p = 7, v = 0;
  double r = 0;
  OUINTP(&p, &v, &r, &ifail);
  EXPECT_EQ(ifail, KERR_not_started);
  int tag = 1;
  DELENT(&tag, &ifail);
  EXPECT_EQ(ifail, KERR_not_started);
}

TEST_F(KernelTest, DeletedEntitiesGiveTheirPlacesBackWhileTheirTagsStayDead) {
  // A long session makes and deletes bodies without end: the table keeps no
  // place for tags that are gone, while a body made first, among them, and
  // every tag it holds stay alive, and the tags gone stay dead.
  const int keep = bodytest::box(10, 20, 30);
  const std::vector<int> keptEdges = bodytest::ask(PK_BODY_ask_edges, keep);
  const int firstGone = bodytest::box(1, 1, 1, 50);
  const std::vector<int> goneEdges = bodytest::ask(PK_BODY_ask_edges, firstGone);
  bodytest::drop(firstGone);
  long held = 0;
  int firstTag = 0, lastTag = 0;
  for (int round = 0; round < 800; ++round) {
    const int b = bodytest::box(1, 2, 3, 50);
    EXPECT_EQ(bodytest::count(PK_BODY_ask_edges, b), 12);  // gives its edges tags
    bodytest::drop(b);
    if (round == 400) {
      held = NOXK_test_entity_table_bytes();
      firstTag = b;
    }
    lastTag = b;
  }
  // Several thousand tags went by after the first measure: a place kept
  // for each would be far more than the slack allowed.
  ASSERT_GT(lastTag - firstTag, 5000);
  EXPECT_LE(NOXK_test_entity_table_bytes(), held + 48 * 1024);
  EXPECT_FALSE(bodytest::alive(firstGone));
  for (int e : goneEdges) EXPECT_FALSE(bodytest::alive(e));
  EXPECT_TRUE(bodytest::alive(keep));
  EXPECT_EQ(bodytest::ask(PK_BODY_ask_edges, keep), keptEdges);
  EXPECT_NEAR(bodytest::volume(keep), 6000.0, 1e-9);
  const int next = bodytest::box();
  EXPECT_GT(next, goneEdges.back());
  bodytest::drop(next);
  bodytest::drop(keep);
}
