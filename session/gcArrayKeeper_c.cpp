/*
 * Frees the kept array through the kernel, inside a lock bracket.
 */
#include "session/gcArrayKeeper_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

gcArrayKeeper_c::~gcArrayKeeper_c() {
  if (array != nullptr && keep_) gc_kernelCall([&] { return PK_MEMORY_free(array); });
}
