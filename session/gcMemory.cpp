// Kernel memory: the frustrum's allocation callbacks and the statistics.
#include "kernel/api/nox_kernel.h"
#include "platform/suMemory.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

#include <new>

namespace {
// Frustrum failure code for memory the allocator could not give.
constexpr int kNoMemory = 15;
// Code handed to KABORT when an allocation fails.
constexpr int kAbortOutOfMemory = 3;
// Frustrum failure code while a block is being released.
constexpr int kReleasing = 99;

unsigned int statistic(int which) {
  int values[2] = {0, 0};
  int ifail = 0;
  gc_kernelCall([&] { OUSTAT(&which, values, &ifail); });
  return ifail == 0 ? static_cast<unsigned int>(values[0]) : 0u;
}
}  // namespace

void gc_FrAllocMemory(int* nbytes, char** memory, int* ifail) {
  *ifail = 0;
  try {
    *memory = static_cast<char*>(su_newBlock(static_cast<std::size_t>(*nbytes)));
  } catch (const std::bad_alloc&) {
    *ifail = kNoMemory;
    int code = kAbortOutOfMemory, abortFail = 0;
    gc_kernelCall([&] { KABORT(&code, &abortFail); });
  }
}

void gc_FrFreeMemory(int* /*nbytes*/, char** memory, int* ifail) {
  *ifail = kReleasing;
  su_deleteBlock(*memory);
  *ifail = 0;
}

void gc_MemoryFree(void* memory) {
  if (!memory) return;
  gc_kernelCall([&] { PK_MEMORY_free(memory); });
}

unsigned int gc_MemoryAllocated() { return statistic(KSTAT_bytes_obtained); }

unsigned int gc_MemoryUsed() {
  unsigned int obtained = statistic(KSTAT_bytes_obtained);
  unsigned int returned = statistic(KSTAT_bytes_returned);
  return obtained - returned;
}
