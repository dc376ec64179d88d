// Kernel list queries into wrapper arrays and vectors (the arrays
// themselves: session/detail/gcKernelArrays.h).
#pragma once

#include <cstddef>

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelArrays.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace gc_detail {

// A kernel list query's tags as a vector, the kernel array freed.
template <class Call>
int askTags(Call&& call, int** tags) {
  int n = 0;
  *tags = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return call(&n, tags); });
  if (code != KERR_ok) {
    freeKernelArray(*tags);
    *tags = nullptr;
    return -1;
  }
  return n;
}

}  // namespace gc_detail
