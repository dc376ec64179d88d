// Readers of circle, ellipse and trimmed-curve data on any curve.
#include "geometry/gcCurve_w.h"

#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace {

// OUTCUR of a curve of the given kind into data; false for another kind or
// a kernel error. The type OUTCUR answers is the curve's class, so it is the
// kind test as well.
bool readKind(int curve, int kind, double data[KCURVE_OUTCUR_SIZE]) {
  int type = 0, ifail = KERR_ok;
  gc_kernelCall([&] { OUTCUR(&curve, &type, data, &ifail); });
  return ifail == KERR_ok && type == kind;
}

}  // namespace

int gcCurve_w::getCircleData(double* radius, mgPoint_c* centre, mgUnitVector_c* normal) const {
  if (!radius || !centre || !normal) return 0;
  double data[KCURVE_OUTCUR_SIZE];
  if (!readKind(tag(), circleType(), data)) return 0;
  *radius = data[9];
  *centre = mgPoint_c(data);
  *normal = mgUnitVector_c(data + 3);
  return 1;
}

int gcCurve_w::getEllipseData(mgPoint_c* centre, mgUnitVector_c* majorDir,
                              mgUnitVector_c* minorDir, double* majorRadius,
                              double* minorRadius) const {
  if (!centre || !majorDir || !minorDir || !majorRadius || !minorRadius) return 0;
  double data[KCURVE_OUTCUR_SIZE];
  if (!readKind(tag(), ellipseType(), data)) return 0;
  *centre = mgPoint_c(data);
  *majorDir = mgUnitVector_c(data + 6);
  *minorDir = mgUnitVector_c(data + 9);
  *majorRadius = data[12];
  *minorRadius = data[13];
  return 1;
}

int gcCurve_w::getTrimmedCurveData(gcCurve_w** base, mgPoint_c* p0, mgPoint_c* p1, double* t0,
                                   double* t1) const {
  return gc_wrap<gcTrimmedCurve_w>(tag())->getData(base, p0, p1, t0, t1);
}
