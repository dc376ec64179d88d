// Kernel arrays as the library hands them on. A tag is 32 bits and a wrapper
// pointer 64, so a caller's array of wrappers is a kernel array of its own
// (PK_MEMORY_alloc), freed with gc_MemoryFree like the tag array it replaces.
#pragma once

#include <cstddef>

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace gc_detail {

// PK_MEMORY_free; nothing for null.
inline void freeKernelArray(void* array) {
  if (array != nullptr) gc_kernelCall([&] { return PK_MEMORY_free(array); });
}

// A new kernel array of n values made by make(i); null when n <= 0 or the
// kernel refuses the memory.
template <class T, class Make>
T* newKernelArray(int n, Make&& make) {
  if (n <= 0) return nullptr;
  void* memory = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_MEMORY_alloc(static_cast<int>(static_cast<std::size_t>(n) * sizeof(T)), &memory);
  });
  if (code != KERR_ok || memory == nullptr) return nullptr;
  T* out = static_cast<T*>(memory);
  for (int i = 0; i < n; ++i) out[i] = make(i);
  return out;
}

// n wrappers for the tags; null when n <= 0 or the kernel refuses the memory.
template <class W>
W** wrapperArray(int n, const int* tags) {
  if (tags == nullptr) return nullptr;
  return newKernelArray<W*>(n, [&](int i) { return gc_wrap<W>(tags[i]); });
}

}  // namespace gc_detail
