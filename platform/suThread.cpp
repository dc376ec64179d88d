#include "platform/suThread.h"

std::uint32_t su_currentThreadId() {
  // Ids are handed out once per thread from 1 upwards: never 0, which means
  // "no owner" to the kernel lock.
  static std::atomic<std::uint32_t> next{1};
  thread_local std::uint32_t id = next.fetch_add(1);
  return id;
}
