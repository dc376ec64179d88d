// Internal: the attribute queries hand out arrays of wrappers. A wrapper is
// pointer-sized and a kernel tag is not, so the kernel's tag array is copied
// into a new kernel array of wrappers (freed with PK_MEMORY_free like any
// kernel array) and the tag array is freed.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelArrays.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

// Frees the n tags and, when out is not null, gives *out the wrappers (null
// when n is 0). Returns n, or 0 with *out null when the copy could not be
// allocated.
template <class W>
int gc_wrapKernelTags(int n, int* tags, W*** out) {
  if (n <= 0 || !tags) n = 0;
  W** wrappers = nullptr;
  if (out && n > 0) {
    wrappers = gc_detail::wrapperArray<W>(n, tags);
    if (!wrappers) n = 0;
  }
  gc_detail::freeKernelArray(tags);
  if (out) *out = wrappers;
  return n;
}
