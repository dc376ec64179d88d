// The kernel's body-checking switch and the trace switch.
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

namespace {
int g_traceSurfId = 0;
}

void gc_SetEngineCheck(int on) {
  // Any nonzero on is sent as 1, so 7 and 1 have the same effect. SEINTP takes addresses, which is
  // why the values sit in locals.
  int param = KPARAM_check_bodies, value = on ? 1 : 0, ifail = 0;
  double real = 0.0;
  gc_kernelCall([&] { SEINTP(&param, &value, &real, &ifail); });
}

void setTraceSurfId(int value) { g_traceSurfId = value; }
int dbg_gcTraceSurfId() { return g_traceSurfId; }

void gc_reportKernelError(int) {}
void gc_reportKernelErrorAt(int, const char*, int) {}
