#include "geometry/gcSpcurve_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

// Passes DELSEN a local copy of the tag, skipping tag 0.
void gcSpcurve_w::destroyCurveOnly() {
  int t = tag();
  if (t == 0) return;
  int ifail = KERR_ok;
  gc_kernelCall([&] { DELSEN(&t, &ifail); });
}
