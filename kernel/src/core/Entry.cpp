#include "kernel/src/core/Entry.h"

#include <Standard_Failure.hxx>

#include <cstring>
#include <new>

namespace noxk {

namespace {
CallCounter* g_counters = nullptr;
long g_total = 0;
}  // namespace

CallCounter::CallCounter(const char* n) : name(n), next(g_counters) { g_counters = this; }

int runGuarded(CallCounter& counter, bool needsSession, int (*thunk)(void*), void* closure) {
  ++counter.count;
  ++g_total;
  Session& s = Session::get();
  if (needsSession && !s.started()) return KERR_not_started;
  s.enter();
  s.journal(counter.name);
  int code = KERR_internal;
  try {
    code = thunk(closure);
  } catch (const Aborted&) {
    code = KERR_aborted;
  } catch (const Standard_Failure&) {
    code = KERR_geometry_failure;
  } catch (const std::bad_alloc&) {
    code = KERR_aborted;
  } catch (...) {
    code = KERR_internal;
  }
  if (code == KERR_ok && s.abortRequested()) code = KERR_aborted;
  if (s.leave() == 0) s.clearAbort();
  return code;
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

long NOXK_total_call_count(void) { return noxk::g_total; }

void NOXK_reset_call_counts(void) {
  for (auto* c = noxk::g_counters; c; c = c->next) c->count = 0;
  noxk::g_total = 0;
}

}  // extern "C"
