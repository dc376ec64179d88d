/*
 * Creates extruded surfaces in the kernel and reads back their defining data, the direction-only
 * reader going through getData.
 */
#include "geometry/gcExtruSurface_w.h"

#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "session/gcKernelLock.h"

gcExtruSurface_w* gcExtruSurface_w::make(gcCurve_w* profile, mgUnitVector_c& direction) {
  const int curve = gc_tagOf(profile);
  const int flag = 0;
  int surface = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CREXSU(&curve, direction.data(), &flag, &surface, &ifail); });
  return gc_wrap<gcExtruSurface_w>(surface);
}

void gcExtruSurface_w::getData(gcCurve_w** profile, mgUnitVector_c* direction,
                               int* flag) const {
  const int surface = tag();
  int curve = 0, f = 0, ifail = KERR_ok;
  double d[3];
  gc_kernelCall([&] { OUEXSU(&surface, &curve, d, &f, &ifail); });
  // Written before the error test so that a failed query replaces any stale pointer the caller
  // held.
  if (profile) *profile = gc_wrap<gcCurve_w>(curve);
  if (ifail != KERR_ok) return;
  // Normalised here, so callers get unit length whatever length the kernel reports.
  if (direction) *direction = mg_Normalise(mgVector_c(d));
  if (flag) *flag = f;
}

void gcExtruSurface_w::getExtruDirection(mgUnitVector_c* direction) const {
  getData(nullptr, direction, nullptr);
}
