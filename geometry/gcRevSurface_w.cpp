/*
 * Builds revolved surfaces from a profile and an axis, and reads their definition back. Both
 * directions carry the optional angle range in a gcRealList_c, whose kernel list lasts until the
 * method returns.
 */
#include "geometry/gcRevSurface_w.h"

#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

gcRevSurface_w* gcRevSurface_w::make(gcCurve_w* profile, mgPoint_c& axisPoint,
                                     mgUnitVector_c& axis, double* range) {
  const int curve = gc_tagOf(profile);
  const double p[3] = {axisPoint.x(), axisPoint.y(), axisPoint.z()};
  const double d[3] = {axis.x(), axis.y(), axis.z()};
  gcRealList_c values;  // empty unless a range is given; deleted on return
  int tokens[2] = {KSURF_REV_range, KSURF_REV_full};
  // The count selects a prefix of tokens: both without a range, the first alone with one, so
  // KSURF_REV_range must stay first.
  int nopts = 2;
  if (range) {
    values.add(2, range);
    nopts = 1;
  }
  const int list = *static_cast<int*>(values);
  int surface = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRRVSU(&curve, p, d, &nopts, tokens, &list, &surface, &ifail); });
  return gc_wrap<gcRevSurface_w>(surface);
}

void gcRevSurface_w::getData(gcCurve_w** profile, mgPoint_c* axisPoint, mgUnitVector_c* axis,
                             int* rangeIndicator, double* range, int* second) const {
  const int surface = tag();
  int curve = 0, flag = 0, nrange = 0, ifail = KERR_ok;
  double p[3], d[3];
  gcRealList_c values;  // takes the range list the kernel makes, and deletes it
  // Points at the tag held in values, so the list the kernel stores here is the one getAt reads
  // below.
  int* list = values;
  gc_kernelCall([&] { OURVSU(&surface, &curve, p, d, &flag, &nrange, list, &ifail); });
  // Comes before the failure check so that a failed call, leaving curve at 0, still clears the
  // caller's pointer.
  if (profile) *profile = gc_wrap<gcCurve_w>(curve);
  if (ifail != KERR_ok) return;
  if (axisPoint) *axisPoint = mgPoint_c(p);
  if (axis) *axis = mg_Normalise(mgVector_c(d));
  if (rangeIndicator) *rangeIndicator = nrange;
  if (second) *second = flag;
  if (nrange > 0 && range) values.getAt(0, 2, range);
}
