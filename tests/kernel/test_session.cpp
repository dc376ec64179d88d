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

TEST(KernelSessionTest, CallsBeforeStartFailCleanly) {
  int ifail = 0, p = 7, v = 0;
  double r = 0;
  OUINTP(&p, &v, &r, &ifail);
  EXPECT_EQ(ifail, KERR_not_started);
  int tag = 1;
  DELENT(&tag, &ifail);
  EXPECT_EQ(ifail, KERR_not_started);
}
