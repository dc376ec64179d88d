#include "platform/suThread.h"
#include "session/gcKernelLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// True when another thread takes the kernel lock within the time. A thread
// that is still waiting then is left to finish on its own once the lock
// frees, so a failing test cannot hang.
bool otherThreadAcquires(std::chrono::milliseconds within) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread([done] {
    gc_kernelLock.Lock();
    gc_kernelLock.Unlock();
    done->store(true);
  }).detach();
  const auto until = std::chrono::steady_clock::now() + within;
  while (!done->load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return done->load();
}

}  // namespace

TEST(KernelLock, OwnerGuardNamesTheCallingThreadAndClearsWhenLeftByAnException) {
  try {
    gcKernelOwnerGuard_c guard;
    EXPECT_EQ(gc_kernelLock.getOwner(), su_currentThreadId());
    throw std::runtime_error("callback failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
  EXPECT_TRUE(otherThreadAcquires(std::chrono::seconds(5)));
}

TEST(KernelLock, KernelCallThatThrowsLeavesTheLockFree) {
  EXPECT_THROW(gc_kernelCall([]() -> int { throw std::runtime_error("host failure"); }),
               std::runtime_error);
  EXPECT_TRUE(otherThreadAcquires(std::chrono::seconds(5)));
}

TEST(KernelLock, QueriesInsideACallbackNeitherEnterNorLeaveWhileAnotherThreadWaits) {
  // The rendering call's own bracket.
  gc_kernelLock.Lock();
  {
    gcKernelOwnerGuard_c callback;
    // A query's bracket inside the callback, and one release too many: with
    // the owner registered neither touches the section.
    gc_kernelCall([] { return 0; });
    gc_kernelLock.Unlock();
    EXPECT_FALSE(otherThreadAcquires(std::chrono::milliseconds(100)));
  }
  EXPECT_FALSE(otherThreadAcquires(std::chrono::milliseconds(100)));
  gc_kernelLock.Unlock();
  EXPECT_TRUE(otherThreadAcquires(std::chrono::seconds(5)));
}
