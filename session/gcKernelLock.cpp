/*
 * Defines the kernel lock and the guard that atomically writes its owner field without acquiring
 * it.
 */
#include "session/gcKernelLock.h"

#include "platform/suThread.h"

suCriticalSection_c gc_kernelLock;

gcKernelOwnerGuard_c::gcKernelOwnerGuard_c() {
  su_interlockedExchange(&gc_kernelLock.owner, su_currentThreadId());
}

gcKernelOwnerGuard_c::~gcKernelOwnerGuard_c() {
  su_interlockedExchange(&gc_kernelLock.owner, 0);
}
