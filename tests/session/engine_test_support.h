// Tests that run the library's own session: gc_StartEngine in a fresh
// temporary working directory (the frustrum makes files there), stopped
// afterwards.
#pragma once

#include "frustrum_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "session/gcSession.h"

namespace enginetest {

class EngineTest : public frtest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    gc_StartEngine(0, 0, 0);
    NOXK_reset_call_counts();
  }
  void TearDown() override {
    gc_StopEngine();
    TempDirTest::TearDown();
  }
};

inline int kernelParameter(int param) {
  int value = -1, ifail = -1;
  double real = -1.0;
  OUINTP(&param, &value, &real, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return value;
}

// A kernel integer list of n values: kernel storage that the statistics see.
inline int makeList(int n) {
  int type = LIST_TYPE_int, list = 0, ifail = -1;
  CRLIST(&type, &list, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  if (n > 0) {
    std::vector<int> values(static_cast<std::size_t>(n), 7);
    int start = 1;
    PTINLI(&list, &start, &n, values.data(), &ifail);
    EXPECT_EQ(ifail, KERR_ok);
  }
  return list;
}

}  // namespace enginetest
