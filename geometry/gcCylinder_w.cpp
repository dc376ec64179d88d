/*
 * Makes cylinders in the kernel and reads them back by tag, with nothing stored in the wrapper
 * itself.
 */
#include "geometry/gcCylinder_w.h"

#include "geometry/detail/gcSurfaceData.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

using gc_detail::surfaceDataOrNone;

gcCylinder_w* gcCylinder_w::make(const mgPoint_c& axisPoint, const mgUnitVector_c& axis,
                                 double radius) {
  int cylinder = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRCYSU(axisPoint.data(), axis.data(), &radius, &cylinder, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcCylinder_w>(cylinder) : nullptr;
}

mgPoint_c gcCylinder_w::origin() const { return surfaceDataOrNone(tag()).point; }
mgUnitVector_c gcCylinder_w::axis() const { return mgUnitVector_c(surfaceDataOrNone(tag()).direction); }
// Each single reader makes its own surfaceDataOrNone call, so code that needs several values is
// better served by outputCylinder, which asks once.
double gcCylinder_w::radius() const { return surfaceDataOrNone(tag()).r1; }

void gcCylinder_w::outputCylinder(mgPoint_c* axisPoint, mgUnitVector_c* axis,
                                  double& radius) const {
  gc_detail::SurfaceData d;
  // The pointer tests come first, so a missing output skips the kernel query altogether and radius
  // keeps the caller's value.
  if (!axisPoint || !axis || !gc_detail::surfaceData(tag(), &d)) return;
  *axisPoint = d.point;
  *axis = mgUnitVector_c(d.direction);
  radius = d.r1;
}
