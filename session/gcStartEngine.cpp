// Starting and stopping the kernel session.
#include "display/gcGraphicsOutput.h"
#include "kernel/api/nox_kernel.h"
#include "session/frCallbacks.h"
#include "session/gcAttribDefTable.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

namespace {

// The journal's key: the frustrum makes "ek.j_t" of it.
const char kJournalKey[] = "ek";

PK_SESSION_frustrum_t frustrumTable() {
  PK_SESSION_frustrum_t f{};
  f.fstart = fstart;
  f.fabort = fabort;
  f.fstop = fstop;
  f.fmallo = gc_FrAllocMemory;
  f.fmfree = gc_FrFreeMemory;
  f.gosgmt = gc_GoSegment;
  f.goopsg = gc_GoOpenSegment;
  f.goclsg = gc_GoCloseSegment;
  f.gopixl = gc_GoPixels;
  f.goopix = gc_GoOpenPixels;
  f.goclpx = gc_GoClosePixels;
  f.ffoprd = ffoprd;
  f.ffopwr = ffopwr;
  f.ffclos = ffclos;
  f.ffread = ffread;
  f.ffwrit = ffwrit;
  f.ffoprb = ffoprb;
  f.ffseek = ffseek;
  f.fftell = fftell;
  f.fgcrcu = fgcrcu;
  f.fgcrsu = fgcrsu;
  f.fgevcu = fgevcu;
  f.fgevsu = fgevsu;
  f.fgprcu = fgprcu;
  f.fgprsu = fgprsu;
  return f;
}

void setParameter(int param, int value) {
  const double unused = 0.0;
  int ifail = 0;
  gc_kernelCall([&] { SEINTP(&param, &value, &unused, &ifail); });
}

}  // namespace

void gc_StartEngine(int, int, int journal) {
  // The frustrum is registered before there is a session, and so outside
  // the kernel lock: it is what the kernel's memory and files go through.
  const PK_SESSION_frustrum_t frustrum = frustrumTable();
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
