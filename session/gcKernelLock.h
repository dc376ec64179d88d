// The one process-wide lock around the kernel. Every kernel call is made
// inside a gcKernelBracket_c, which acquires just before the call and
// releases when the scope ends, however it ends. A member that makes several
// kernel calls in a row makes them in one bracket (gc_kernelCall with a body
// of several calls); a save or restore holds one bracket for the whole
// transfer (brep/gcBodySave.cpp): the lock is re-entrant, so the single
// calls inside nest in it. Acquire and release are inline
// (suCriticalSection_c): a bracket costs little more than a plain mutex.
#pragma once

#include "platform/suCriticalSection_c.h"
#include "session/gcExport.h"

extern GC_API suCriticalSection_c gc_kernelLock;

// Marks the calling thread as the lock's owner for the guard's life, so that
// the kernel queries a graphics-output callback makes neither enter nor leave.
class GC_API gcKernelOwnerGuard_c {
 public:
  gcKernelOwnerGuard_c();
  ~gcKernelOwnerGuard_c();
  gcKernelOwnerGuard_c(const gcKernelOwnerGuard_c&) = delete;
  gcKernelOwnerGuard_c& operator=(const gcKernelOwnerGuard_c&) = delete;
};

// The bracket: the acquire and release tests of the lock, as a scope object.
class gcKernelBracket_c {
 public:
  gcKernelBracket_c() { gc_kernelLock.Lock(); }
  ~gcKernelBracket_c() { gc_kernelLock.Unlock(); }
  gcKernelBracket_c(const gcKernelBracket_c&) = delete;
  gcKernelBracket_c& operator=(const gcKernelBracket_c&) = delete;
};

// One kernel call in its own bracket: `return gc_kernelCall([&] { return ...; });`
template <class F>
auto gc_kernelCall(F&& call) -> decltype(call()) {
  gcKernelBracket_c bracket;
  return call();
}
