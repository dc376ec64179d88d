#include "geometry/gcCylinder_w.h"

#include "geometry/gcSurfaceData.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace {

gc_detail::SurfaceData dataOf(int surface) {
  gc_detail::SurfaceData d;
  if (!gc_detail::surfaceData(surface, &d)) d = gc_detail::SurfaceData();
  return d;
}

}  // namespace

gcCylinder_w* gcCylinder_w::make(const mgPoint_c& axisPoint, const mgUnitVector_c& axis,
                                 double radius) {
  int cylinder = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRCYSU(axisPoint.data(), axis.data(), &radius, &cylinder, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcCylinder_w>(cylinder) : nullptr;
}

mgPoint_c gcCylinder_w::origin() const { return dataOf(tag()).point; }
mgUnitVector_c gcCylinder_w::axis() const { return mgUnitVector_c(dataOf(tag()).direction); }
double gcCylinder_w::radius() const { return dataOf(tag()).r1; }

void gcCylinder_w::outputCylinder(mgPoint_c* axisPoint, mgUnitVector_c* axis,
                                  double& radius) const {
  gc_detail::SurfaceData d;
  if (!axisPoint || !axis || !gc_detail::surfaceData(tag(), &d)) return;
  *axisPoint = d.point;
  *axis = mgUnitVector_c(d.direction);
  radius = d.r1;
}
