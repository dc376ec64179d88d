/*
 * Keeps the linked list of counters that runEntry increments, lets the test hooks sum or zero
 * them, and turns an exception runEntry catches into a failure code.
 */
#include "kernel/src/core/Entry.h"
#include "kernel/api/nox_test_hooks.h"

#include <Standard_Failure.hxx>

#include <cstring>
#include <new>

namespace noxk {

namespace {
CallCounter* g_counters = nullptr;
}  // namespace

long g_totalCalls = 0;

// Pushes itself on the list and is never taken off, so a counter must have static lifetime.
CallCounter::CallCounter(const char* n) : name(n), next(g_counters) { g_counters = this; }

int codeOfCurrentException() noexcept {
  try {
    // Rethrows the exception in flight so the handlers can sort it by type.
    throw;
  } catch (const Aborted&) {
    return KERR_aborted;
  } catch (const Standard_Failure&) {
    return KERR_geometry_failure;
  } catch (const std::bad_alloc&) {
    return KERR_aborted;
  } catch (...) {
    return KERR_internal;
  }
}

}  // namespace noxk

extern "C" {

long NOXK_call_count(const char* name) {
  if (!name) return 0;
  long n = 0;
  for (auto* c = noxk::g_counters; c; c = c->next)
    if (std::strcmp(c->name, name) == 0) n += c->count;
  return n;
}

long NOXK_total_call_count(void) { return noxk::g_totalCalls; }

long NOXK_test_entity_table_bytes(void) {
  return static_cast<long>(noxk::Session::get().entities().bytesHeld());
}

void NOXK_reset_call_counts(void) {
  for (auto* c = noxk::g_counters; c; c = c->next) c->count = 0;
  noxk::g_totalCalls = 0;
}

}  // extern "C"
