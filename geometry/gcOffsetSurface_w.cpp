/*
 * Asks the kernel for the offset's data in one call, and fills the base output before the error is
 * tested, the others after.
 */
#include "geometry/gcOffsetSurface_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

void gcOffsetSurface_w::getData(gcSurface_w** base, double* distance, int* flag) const {
  const int surface = tag();
  int b = 0, f = 0, ifail = KERR_ok;
  double dist = 0.0;
  gc_kernelCall([&] { OUOFSU(&surface, &b, &dist, &f, &ifail); });
  if (base) *base = gc_wrap<gcSurface_w>(b);
  if (ifail != KERR_ok) return;
  if (distance) *distance = dist;
  if (flag) *flag = f;
}
