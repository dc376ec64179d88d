// The kernel check behind gcEnt_w::genericCheck: which options the flag bits
// pass, which fault tokens count, and what a check that cannot run gives.
#include "session/gcEnt_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "wrapper_test_support.h"

#include <vector>

using namespace wrtest;

namespace {

// Runs genericCheck on boxes while test hooks of the kernel supply the faults and report the
// options that were passed. The result is 0 for a sound entity and otherwise the token of the
// first fault that counts, with the faulty entity written to the optional output. Injected faults
// belong to the kernel, not to a test, so TearDown clears them before the base class takes the
// session down.
class EntityCheckTest : public WrapperTest {
 protected:
  void TearDown() override {
    NOXK_inject_check_faults(0, nullptr, nullptr);
    WrapperTest::TearDown();
  }
};

// The hook returns how many options there were, which may exceed the 16 there is room for, so the
// count is capped before copying.
std::vector<int> lastOptions() {
  int options[16] = {};
  const int n = NOXK_last_check_options(options, 16);
  return std::vector<int>(options, options + (n < 16 ? n : 16));
}

}  // namespace

TEST_F(EntityCheckTest, FlagBits_PassTheirOptionTokensInTableOrder) {
  gcEnt_w* box = gc_wrap<gcEnt_w>(makeBox());
  struct Row {
    int flags;
    std::vector<int> tokens;
  };
  // Tokens follow the bits from low to high, not their own size: 0x018 sets bits 3 and 4 and gives
  // 16611 before 16603. Bits 0x004 and 0x800 have no token. 0xFFF passes no options at all, while
  // 0x7FB, which lacks just those two bits, passes all ten.
  const std::vector<Row> rows = {
      {0xFFF, {}},
      {0x000, {}},
      {0x004, {}},
      {0x800, {}},
      {0x401, {16601, 16609}},
      {0x018, {16611, 16603}},
      {0x242, {16602, 16605, 16608}},
      {0x0E0, {16604, 16605, 16606}},
      {0x7FB, {16601, 16602, 16611, 16603, 16604, 16605, 16606, 16607, 16608, 16609}},
  };
  for (const Row& r : rows) {
    // The counters restart for each row, so the expected one call is that of this check alone.
    NOXK_reset_call_counts();
    EXPECT_EQ(box->genericCheck(r.flags, nullptr), 0) << std::hex << r.flags;
    EXPECT_EQ(calls("CHCKEN"), 1);
    EXPECT_EQ(lastOptions(), r.tokens) << std::hex << r.flags;
  }
}

TEST_F(EntityCheckTest, HarmlessFaults_DoNotCountAndLeaveFaultyAlone) {
  const int body = makeBox();
  gcEnt_w* box = gc_wrap<gcEnt_w>(body);
  const std::vector<int> faces = facesOf(body);
  // A made-up tag serves as a marker, so any write to faulty is noticed.
  gcEnt_w* faulty = gc_wrap<gcEnt_w>(12345);

  const int harmless[2] = {13829, 13812};
  const int at[2] = {faces[0], faces[1]};
  NOXK_inject_check_faults(2, harmless, at);
  EXPECT_EQ(box->genericCheck(0xFFF, &faulty), 0);
  EXPECT_EQ(gc_tagOf(faulty), 12345);

  const int mixed[3] = {13812, 13818, 13821};
  const int at3[3] = {faces[0], faces[2], faces[3]};
  NOXK_inject_check_faults(3, mixed, at3);
  // 13812 is skipped, so the first fault that counts is 13818 on faces[2]. The 13821 after it is
  // not reported.
  EXPECT_EQ(box->genericCheck(0xFFF, &faulty), 13818);
  EXPECT_EQ(gc_tagOf(faulty), faces[2]);

  // The faults are set again so that this check does not depend on what the previous one left of
  // them.
  NOXK_inject_check_faults(3, mixed, at3);
  EXPECT_EQ(box->genericCheck(0x040, nullptr), 13818);  // no place for the entity
}

TEST_F(EntityCheckTest, CheckListsAreAllDeletedAfterwards) {
  const int body = makeBox();
  const int faults[1] = {13818};
  const int at[1] = {facesOf(body)[0]};
  NOXK_inject_check_faults(1, faults, at);
  gcEnt_w* box = gc_wrap<gcEnt_w>(body);
  EXPECT_EQ(box->genericCheck(0xFFF, nullptr), 13818);
  // No kernel list outlives the check.
  for (int t = 1; t < 1000; ++t) {
    int cls = 0;
    // Many tags in the range belong to nothing, so only live ones whose class can be read are
    // compared.
    if (alive(t) && PK_ENTITY_ask_class(t, &cls) == KERR_ok) {
      EXPECT_NE(cls, PK_CLASS_list) << t;
    }
  }
  // The clean-up must delete the lists only, not the body that was checked.
  EXPECT_TRUE(alive(body));
}

TEST_F(EntityCheckTest, SoundBox_HasNoFault) {
  gcEnt_w* box = gc_wrap<gcEnt_w>(makeBox());
  gcEnt_w* faulty = nullptr;
  EXPECT_EQ(box->genericCheck(0xFFF, &faulty), 0);
  EXPECT_EQ(faulty, nullptr);
}

TEST_F(EntityCheckTest, CheckThatCannotRun_IsNotReportedSound) {
  gcEnt_w* dead = gc_wrap<gcEnt_w>(makeBox());
  dead->destroy();
  // 0 would mean sound, so a destroyed entity or a null wrapper has to give some other value. The
  // test does not fix which one.
  EXPECT_NE(dead->genericCheck(0xFFF, nullptr), 0);
  EXPECT_NE(nullWrapper<gcEnt_w>()->genericCheck(0x242, nullptr), 0);
}
