// The critical section: nesting on one thread, the owner bypass, and a
// second thread held off while the section is taken.
#include "platform/suCriticalSection_c.h"
#include "platform/suThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Waits up to a second for flag; false when it stayed clear.
bool waitFor(const std::atomic<bool>& flag) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!flag && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return flag;
}

TEST(CriticalSection, NestedOnOneThread_BalancesAndFrees) {
  suCriticalSection_c cs;
  EXPECT_EQ(cs.Lock(), 1);
  EXPECT_EQ(cs.Lock(), 1);
  EXPECT_EQ(cs.Unlock(), 1);
  // Still held once.
  std::atomic<bool> entered{false};
  std::thread t([&] {
    cs.Lock();
    entered = true;
    cs.Unlock();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(entered);
  EXPECT_EQ(cs.Unlock(), 1);
  t.join();
  EXPECT_TRUE(entered);
}

TEST(CriticalSection, OwnerThread_AcquireDoesNotEnter) {
  suCriticalSection_c cs;
  su_interlockedExchange(&cs.owner, su_currentThreadId());
  cs.Lock();
  cs.Lock();
  su_interlockedExchange(&cs.owner, 0);
  std::atomic<bool> entered{false};
  std::thread b([&] {
    cs.Lock();
    entered = true;
    cs.Unlock();
  });
  bool enteredAtOnce = waitFor(entered);
  if (!enteredAtOnce) {
    // The acquires did enter: give the section back so that b can finish.
    cs.Unlock();
    cs.Unlock();
  }
  b.join();
  EXPECT_TRUE(enteredAtOnce);
}

TEST(CriticalSection, OwnerThread_ReleaseDoesNotLeave_SecondThreadWaitsForOuterRelease) {
  suCriticalSection_c cs;
  // Thread A holds the section (a rendering call), then becomes owner while
  // its callbacks run; their brackets, even unbalanced ones, leave it held.
  cs.Lock();
  su_interlockedExchange(&cs.owner, su_currentThreadId());
  cs.Lock();
  cs.Unlock();
  cs.Unlock();
  std::atomic<bool> entered{false};
  std::thread b([&] {
    cs.Lock();  // not the owner: waits for A's outer release
    entered = true;
    cs.Unlock();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  bool enteredEarly = entered;
  EXPECT_FALSE(enteredEarly);
  su_interlockedExchange(&cs.owner, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered);
  if (!enteredEarly) cs.Unlock();
  b.join();
  EXPECT_TRUE(entered);
}

TEST(CriticalSection, ThreadIds_NonZeroAndDistinct) {
  std::uint32_t mine = su_currentThreadId();
  std::uint32_t other = 0;
  std::thread t([&] { other = su_currentThreadId(); });
  t.join();
  EXPECT_NE(mine, 0u);
  EXPECT_NE(other, 0u);
  EXPECT_NE(mine, other);
  EXPECT_EQ(su_currentThreadId(), mine);
}

}  // namespace
