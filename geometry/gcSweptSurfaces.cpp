// Extruded, offset and revolved surfaces: makers and readers.
#include "geometry/gcExtruSurface_w.h"
#include "geometry/gcOffsetSurface_w.h"
#include "geometry/gcRevSurface_w.h"

#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

gcExtruSurface_w* gcExtruSurface_w::make(gcCurve_w* profile, mgUnitVector_c& direction) {
  const int curve = gc_tagOf(profile);
  const int flag = 0;
  int surface = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CREXSU(&curve, direction.data(), &flag, &surface, &ifail); });
  return gc_wrap<gcExtruSurface_w>(surface);
}

// Each output may be null, so callers can ask for one value alone. *profile is written before the
// error check and is null when the kernel gave no curve; direction and flag keep their old values
// on an error.
void gcExtruSurface_w::getData(gcCurve_w** profile, mgUnitVector_c* direction,
                               int* flag) const {
  const int surface = tag();
  int curve = 0, f = 0, ifail = KERR_ok;
  double d[3];
  gc_kernelCall([&] { OUEXSU(&surface, &curve, d, &f, &ifail); });
  if (profile) *profile = gc_wrap<gcCurve_w>(curve);
  if (ifail != KERR_ok) return;
  if (direction) *direction = mg_Normalise(mgVector_c(d));
  if (flag) *flag = f;
}

// A failed read leaves *direction as the caller set it, with no sign of the failure.
void gcExtruSurface_w::getExtruDirection(mgUnitVector_c* direction) const {
  getData(nullptr, direction, nullptr);
}

// *base is written even on an error, which lets gcSurface_w::getLinearDirection test it for null
// instead of needing a result code.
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

gcRevSurface_w* gcRevSurface_w::make(gcCurve_w* profile, mgPoint_c& axisPoint,
                                     mgUnitVector_c& axis, double* range) {
  const int curve = gc_tagOf(profile);
  const double p[3] = {axisPoint.x(), axisPoint.y(), axisPoint.z()};
  const double d[3] = {axis.x(), axis.y(), axis.z()};
  gcRealList_c values;  // empty unless a range is given; deleted on return
  // nopts decides how many of these tokens the kernel is told about. Without a range it is 2 and
  // the value list is empty; with one it is 1, so only KSURF_REV_range counts and the list carries
  // the two values.
  int tokens[2] = {KSURF_REV_range, KSURF_REV_full};
  int nopts = 2;
  if (range) {
    values.add(2, range);
    nopts = 1;
  }
  // Taken after the range is added, so that the tag passed is that of the filled list.
  const int list = *static_cast<int*>(values);
  int surface = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRRVSU(&curve, p, d, &nopts, tokens, &list, &surface, &ifail); });
  return gc_wrap<gcRevSurface_w>(surface);
}

// The kernel's count of range values goes to rangeIndicator and its flag to second.
void gcRevSurface_w::getData(gcCurve_w** profile, mgPoint_c* axisPoint, mgUnitVector_c* axis,
                             int* rangeIndicator, double* range, int* second) const {
  const int surface = tag();
  int curve = 0, flag = 0, nrange = 0, ifail = KERR_ok;
  double p[3], d[3];
  gcRealList_c values;  // takes the range list the kernel makes, and deletes it
  int* list = values;
  gc_kernelCall([&] { OURVSU(&surface, &curve, p, d, &flag, &nrange, list, &ifail); });
  if (profile) *profile = gc_wrap<gcCurve_w>(curve);
  if (ifail != KERR_ok) return;
  if (axisPoint) *axisPoint = mgPoint_c(p);
  if (axis) *axis = mg_Normalise(mgVector_c(d));
  if (rangeIndicator) *rangeIndicator = nrange;
  if (second) *second = flag;
  // range needs room for two doubles. It is left alone when the kernel reports no range, so check
  // rangeIndicator before using it.
  if (nrange > 0 && range) values.getAt(0, 2, range);
}
