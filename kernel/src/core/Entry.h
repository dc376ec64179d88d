// How every kernel entry runs: counted for tests, journalled, and shielded so
// that no exception leaves the kernel (OCCT's Standard_Failure, allocation
// failures and the abort path all become failure codes).
#pragma once

#include "kernel/src/core/Session.h"

namespace noxk {

struct CallCounter {
  explicit CallCounter(const char* name);
  const char* name;
  long count = 0;
  CallCounter* next = nullptr;
};

// Calls made to every entry since the last reset.
extern long g_totalCalls;

// The failure code for the exception being handled (called from a catch
// block): Aborted and refused memory are KERR_aborted, OCCT's failures
// KERR_geometry_failure, anything else KERR_internal.
int codeOfCurrentException() noexcept;

// The whole entry is inline, so that a call that asks a little (an entity's
// class, a point on a curve) pays for no more than its counter, the session
// checks and the journal test; the exception handlers cost nothing until
// something is thrown.
template <class F>
int runEntry(CallCounter& counter, bool needsSession, F&& body) {
  ++counter.count;
  ++g_totalCalls;
  Session& s = Session::get();
  if (needsSession && !s.started()) return KERR_not_started;
  s.enter();
  if (s.journalling()) s.journal(counter.name);
  int code = KERR_internal;
  try {
    code = body();
  } catch (...) {
    code = codeOfCurrentException();
  }
  if (code == KERR_ok && s.abortRequested()) code = KERR_aborted;
  if (s.leave() == 0) s.clearAbort();
  return code;
}

}  // namespace noxk

// Body of a PK_ entry: returns its failure code. The lambda returns int.
#define NOXK_PK_ENTRY(name, needsSession, ...)                         \
  static ::noxk::CallCounter noxk_counter_(name);                      \
  return ::noxk::runEntry(noxk_counter_, needsSession, __VA_ARGS__)

// Body of a six-letter entry: the code goes to *ifail (which may be null).
#define NOXK_KI_ENTRY(name, ifail, needsSession, ...)                        \
  static ::noxk::CallCounter noxk_counter_(name);                            \
  int noxk_code_ = ::noxk::runEntry(noxk_counter_, needsSession, __VA_ARGS__); \
  if (ifail) *(ifail) = noxk_code_
