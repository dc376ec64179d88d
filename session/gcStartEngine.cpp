// Starting and stopping the kernel session.
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcFrustrumTable.h"
#include "session/gcAttribDefTable.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

namespace {

// The journal's key: the frustrum makes "ek.j_t" of it.
const char kJournalKey[] = "ek";

void setParameter(int param, int value) {
  const double unused = 0.0;
  int ifail = 0;
  gc_kernelCall([&] { SEINTP(&param, &value, &unused, &ifail); });
}

}  // namespace

void gc_StartEngine(int, int, int journal) {
  // The frustrum is registered before there is a session, and so outside
  // the kernel lock: it is what the kernel's memory and files go through.
  const PK_SESSION_frustrum_t frustrum = gc_detail::frustrumTable();
  PK_SESSION_register_frustrum(&frustrum);

  const PK_SESSION_start_o_t options{1, journal ? kJournalKey : nullptr, 0, 1};
  gc_kernelCall([&] { return PK_SESSION_start(&options); });

  setParameter(KPARAM_check_bodies, 0);
  setParameter(KPARAM_enable_16, 1);
  setParameter(KPARAM_enable_8, 0);

  gc_defineSessionAttributes();
}

void gc_StopEngine() {
  int ifail = 0;
  gc_kernelCall([&] { STOMOD(&ifail); });
}
