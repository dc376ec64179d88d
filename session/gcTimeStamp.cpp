#include "session/gcTimeStamp.h"

#include <limits>

namespace {
unsigned long g_maxTimeStamp = 1;
}

const unsigned long& gc_maxTimeStamp = g_maxTimeStamp;

void gc_ResetMaxTimeStamp(unsigned long v) {
  if (v > g_maxTimeStamp) g_maxTimeStamp = v;
}

unsigned long gc_takeTimeStamp() {
  const unsigned long stamp = g_maxTimeStamp;
  // Wrapping to 0 would make the newest identity look like the oldest.
  if (g_maxTimeStamp < std::numeric_limits<unsigned long>::max()) ++g_maxTimeStamp;
  return stamp;
}
