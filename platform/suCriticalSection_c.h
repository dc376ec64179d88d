// A re-entrant critical section with an owner word. While `owner` names the
// calling thread (a graphics-output callback is running inside a kernel
// rendering call on it), Lock and Unlock do nothing for that thread.
//
// Every kernel call passes through here, so the acquire and release are
// inline and plain: one load of the owner word (zero but while a rendering
// call's callbacks run) and the mutex itself.
#pragma once

#include "platform/platformExport.h"
#include "platform/suThread.h"

#include <cstdint>
#include <mutex>

class PLATFORM_API suCriticalSection_c {
 public:
  suCriticalSection_c() = default;
  suCriticalSection_c(const suCriticalSection_c&) = delete;
  suCriticalSection_c& operator=(const suCriticalSection_c&) = delete;

  // The acquire; returns 1.
  int Lock() {
    if (!ownedByCaller()) section_.lock();
    return 1;
  }
  // The release; returns 1.
  int Unlock() {
    if (!ownedByCaller()) section_.unlock();
    return 1;
  }

  // Read afresh at every test. A relaxed atomic load: the same plain load on
  // the machine, but one that another thread's interlocked write does not
  // race with in the language's (and the thread checker's) terms.
  std::uint32_t getOwner() const { return __atomic_load_n(&owner, __ATOMIC_RELAXED); }

  // Written only by interlocked exchange (gcKernelOwnerGuard_c).
  volatile std::uint32_t owner = 0;

 private:
  bool ownedByCaller() const {
    const std::uint32_t o = getOwner();
    return o != 0 && o == su_currentThreadId();
  }
  std::recursive_mutex section_;
};
