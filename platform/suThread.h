// The OS pieces the lock needs: the calling thread's id and interlocked
// exchange of a 32-bit word.
#pragma once

#include "platform/platformExport.h"

#include <atomic>
#include <cstdint>

// A non-zero id for the calling thread, stable for its life.
PLATFORM_API std::uint32_t su_currentThreadId();

// Interlocked exchange: stores value and returns the previous word.
inline std::uint32_t su_interlockedExchange(volatile std::uint32_t* target, std::uint32_t value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
