// The process-wide tessellation store: entries per body, freed when dropped.
#include "display/gcTessellationStore_c.h"

#include <gtest/gtest.h>

namespace {

// A stored tessellation that counts how many of its kind are alive.
struct CountedTessellation : gcStoredTessellation_c {
  // The counter is a static inside a function, so all instances share it. The constructor and
  // destructor keep it in step, which lets the tests tell a freed entry from one that was merely
  // removed.
  static int& live() {
    static int n = 0;
    return n;
  }
  CountedTessellation() { ++live(); }
  ~CountedTessellation() override { --live(); }
};

// The store outlives each test, so it is emptied before and after. Otherwise leftover entries
// would upset both the sizes and the live count.
class TessellationStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { gcTessellationStore_c::instance().clear(); }
  void TearDown() override { gcTessellationStore_c::instance().clear(); }
  gcTessellationStore_c& store = gcTessellationStore_c::instance();
};

}  // namespace

TEST_F(TessellationStoreTest, Erase_FreesTheEntryAndLeavesOthers) {
  store.put(7, std::make_unique<CountedTessellation>());
  store.put(8, std::make_unique<CountedTessellation>());
  EXPECT_TRUE(store.holds(7));
  EXPECT_EQ(CountedTessellation::live(), 2);
  store.erase(7);
  EXPECT_FALSE(store.holds(7));
  EXPECT_TRUE(store.holds(8));
  EXPECT_EQ(CountedTessellation::live(), 1);
  store.erase(7);  // nothing stored: nothing happens
  EXPECT_EQ(store.size(), 1);
}

TEST_F(TessellationStoreTest, Put_OverAnEntryFreesTheOldOne) {
  store.put(3, std::make_unique<CountedTessellation>());
  auto second = std::make_unique<CountedTessellation>();
  // The address is noted before the move, which leaves second empty. It is only borrowed; the
  // store owns the object afterwards.
  gcStoredTessellation_c* kept = second.get();
  store.put(3, std::move(second));
  EXPECT_EQ(CountedTessellation::live(), 1);
  EXPECT_EQ(store.find(3), kept);
}

TEST_F(TessellationStoreTest, Take_HandsTheEntryOverWithoutFreeingIt) {
  store.put(5, std::make_unique<CountedTessellation>());
  std::unique_ptr<gcStoredTessellation_c> t = store.take(5);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(store.holds(5));
  // The entry has left the store but is still alive, now owned by t; only the reset below frees
  // it.
  EXPECT_EQ(CountedTessellation::live(), 1);
  EXPECT_EQ(store.take(5), nullptr);
  t.reset();
  EXPECT_EQ(CountedTessellation::live(), 0);
}

TEST_F(TessellationStoreTest, Clear_FreesEverything) {
  for (int body = 1; body <= 4; ++body) store.put(body, std::make_unique<CountedTessellation>());
  store.clear();
  EXPECT_EQ(store.size(), 0);
  // Size 0 alone would not show that the four objects were destroyed; the live count does.
  EXPECT_EQ(CountedTessellation::live(), 0);
}
