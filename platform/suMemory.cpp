/*
 * Wraps global operator new and delete, with an atomic countdown that can make one allocation
 * fail.
 */
#include "platform/suMemory.h"

#include <atomic>
#include <new>

namespace {
std::atomic<int> g_failCountdown{0};
}

void* su_newBlock(std::size_t bytes) {
  int n = g_failCountdown.load();
  // fetch_sub gives the old value, so the call that finds 1 throws and leaves 0, which is off.
  if (n > 0 && g_failCountdown.fetch_sub(1) == 1) throw std::bad_alloc();
  return ::operator new(bytes);
}

void su_deleteBlock(void* block) noexcept { ::operator delete(block); }

void su_failAllocationAfter(int n) { g_failCountdown.store(n > 0 ? n : 0); }
