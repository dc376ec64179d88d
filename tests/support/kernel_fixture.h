// A minimal frustrum for testing the kernel on its own: memory from malloc
// (with an injectable failure), files held in memory by name, no graphics.
#pragma once

#include "kernel/api/nox_kernel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace noxtest {

struct TestFrustrum {
  static PK_SESSION_frustrum_t table();
  // Files written so far, by "<key>/<guise>/<format>".
  static std::map<std::string, std::string>& files();
  // The n-th allocation from now fails (1 = the next); 0 disables.
  static void failAllocationAfter(int n);
  static long liveBlocks();
  // Allocations refused so far (by failAllocationAfter), over all tests.
  static long refusals();
  // When set, a failed allocation also calls KABORT, as the library's does.
  static void abortOnFailure(bool on);
};

// Starts a kernel session with the test frustrum for each test and stops it
// afterwards, so every test begins with an empty entity table.
class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Live kernel entities. Tags are never reused in a session, so every entity
// made so far has a tag below a fresh probe's.
inline int liveEntities() {
  int probe = 0, ifail = 0, type = LIST_TYPE_int;
  CRLIST(&type, &probe, &ifail);
  int live = 0;
  for (int tag = 1; tag < probe; ++tag) {
    PK_LOGICAL_t is = 0;
    PK_ENTITY_is(tag, &is);
    live += is ? 1 : 0;
  }
  DELENT(&probe, &ifail);
  return live;
}

}  // namespace noxtest
