/*
 * Gives a tag array back to the kernel's memory manager, which allocated it.
 */
#include "session/gcEntityArray_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

gcEntityArray_c::~gcEntityArray_c() {
  if (array != nullptr) gc_kernelCall([&] { return PK_MEMORY_free(array); });
  array = nullptr;
}
