// Kernel arrays of wrappers. A tag is 32 bits and a wrapper pointer 64, so a
// caller's array of wrappers is a kernel array of its own (PK_MEMORY_alloc),
// freed with gc_MemoryFree like the tag array it replaces.
#pragma once

#include <cstddef>

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace gc_detail {

inline void freeKernelArray(void* array) {
  if (array != nullptr) gc_kernelCall([&] { return PK_MEMORY_free(array); });
}

// n wrappers for the tags; null when n <= 0 or the kernel refuses the memory.
template <class W>
W** wrapperArray(int n, const int* tags) {
  if (n <= 0 || tags == nullptr) return nullptr;
  void* memory = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_MEMORY_alloc(static_cast<int>(static_cast<std::size_t>(n) * sizeof(W*)), &memory);
  });
  if (code != KERR_ok || memory == nullptr) return nullptr;
  W** out = static_cast<W**>(memory);
  for (int i = 0; i < n; ++i) out[i] = gc_wrap<W>(tags[i]);
  return out;
}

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
