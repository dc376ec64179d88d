// The process-wide conversion fault log that exchange imports fill in and
// the host reads back after a failed import.
#include "brep/gcBody_w.h"

namespace {

constexpr long kLogSize = 100;
long g_count = 0;
long g_codes[kLogSize] = {};

long clampIndex(long i) { return i < 0 ? 0 : (i >= kLogSize ? kLogSize - 1 : i); }

}  // namespace

void gcBody_w::setIgesErrorCount(long count) {
  g_count = count < 0 ? 0 : (count > kLogSize ? kLogSize : count);
}

void gcBody_w::setIgesErrorCode(long index, long code) { g_codes[clampIndex(index)] = code; }

long gcBody_w::getIgesErrorCount() { return g_count; }

long gcBody_w::getIgesErrorCode(long index) {
  return index < 0 || index >= kLogSize ? 0 : g_codes[index];
}
