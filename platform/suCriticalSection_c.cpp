/*
 * Skips the mutex for the thread named in the owner word. That test must come out alike at a Lock
 * and its matching Unlock, or the mutex count drifts.
 */
#include "platform/suCriticalSection_c.h"

#include "platform/suThread.h"

bool suCriticalSection_c::ownedByCaller() const {
  std::uint32_t o = getOwner();
  return o != 0 && o == su_currentThreadId();
}

int suCriticalSection_c::Lock() {
  if (!ownedByCaller()) section_.lock();
  return 1;
}

int suCriticalSection_c::Unlock() {
  if (!ownedByCaller()) section_.unlock();
  return 1;
}
