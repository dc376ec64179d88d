// A re-entrant critical section with an owner word. While `owner` names the
// calling thread (a graphics-output callback is running inside a kernel
// rendering call on it), Lock and Unlock do nothing for that thread.
#pragma once

#include "platform/platformExport.h"

#include <cstdint>
#include <mutex>

class PLATFORM_API suCriticalSection_c {
 public:
  suCriticalSection_c() = default;
  suCriticalSection_c(const suCriticalSection_c&) = delete;
  suCriticalSection_c& operator=(const suCriticalSection_c&) = delete;
  virtual ~suCriticalSection_c() = default;

  int Lock();            // the acquire; returns 1
  virtual int Unlock();  // the release; returns 1

  // Read afresh at every test. A relaxed atomic load: the same plain load on
  // the machine, but one that another thread's interlocked write does not
  // race with in the language's (and the thread checker's) terms.
  std::uint32_t getOwner() const { return __atomic_load_n(&owner, __ATOMIC_RELAXED); }

  // Written only by interlocked exchange (gcKernelOwnerGuard_c).
  volatile std::uint32_t owner = 0;

 private:
  bool ownedByCaller() const;
  std::recursive_mutex section_;
};
