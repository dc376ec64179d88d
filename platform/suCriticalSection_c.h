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

  // Plain load, read afresh at every test.
  std::uint32_t getOwner() const { return owner; }

  // Written only by interlocked exchange (gcKernelOwnerGuard_c).
  volatile std::uint32_t owner = 0;

 private:
  bool ownedByCaller() const;
  std::recursive_mutex section_;
};
