// A kernel session for benchmarks: memory through malloc, no files.
#pragma once

#include <cstdlib>

#include "kernel/api/nox_kernel.h"

namespace noxbench {

inline void memoryGet(int* nbytes, char** memory, int* ifail) {
  *memory = static_cast<char*>(std::malloc(static_cast<std::size_t>(*nbytes)));
  *ifail = *memory ? 0 : 15;
}
inline void memoryFree(int*, char** memory, int* ifail) {
  std::free(*memory);
  *ifail = 0;
}
inline void ok(int* ifail) { *ifail = 0; }

// Starts the session once for the whole run.
inline void startSession() {
  static bool started = false;
  if (started) return;
  started = true;
  PK_SESSION_frustrum_t t{};
  t.fstart = ok;
  t.fabort = ok;
  t.fstop = ok;
  t.fmallo = memoryGet;
  t.fmfree = memoryFree;
  PK_SESSION_register_frustrum(&t);
  PK_SESSION_start_o_t o{1, nullptr, 0, 1};
  PK_SESSION_start(&o);
}

}  // namespace noxbench
