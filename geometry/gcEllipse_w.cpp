/*
 * Builds a full ellipse in the kernel from two in-plane directions.
 */
#include "geometry/gcEllipse_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

gcEllipse_w* gcEllipse_w::make(const mgPoint_c& centre, double majorRadius, double minorRadius,
                               const mgUnitVector_c& majorDir, const mgUnitVector_c& secondDir) {
  // Only the normal and majorDir reach the kernel, so secondDir need not be perpendicular to
  // majorDir.
  const mgUnitVector_c normal(majorDir * secondDir);
  if (normal.isNull()) return nullptr;
  int ellipse = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    CRELCU(centre.data(), normal.data(), &majorRadius, majorDir.data(), &minorRadius, &ellipse,
           &ifail);
  });
  return ifail == KERR_ok ? gc_wrap<gcEllipse_w>(ellipse) : nullptr;
}
