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

int runGuarded(CallCounter& counter, bool needsSession, int (*thunk)(void*), void* closure);

template <class F>
int runEntry(CallCounter& counter, bool needsSession, F&& body) {
  return runGuarded(counter, needsSession,
                    [](void* c) -> int { return (*static_cast<F*>(c))(); }, &body);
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
