/*
 * Reads a sphere's centre and radius from the kernel description of its tag, looked up afresh each
 * call, and makes spheres whose tag alone, not ifail, decides the result.
 */
#include "geometry/gcSphere_w.h"

#include "geometry/detail/gcSurfaceData.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

using gc_detail::surfaceDataOrNone;

mgPoint_c gcSphere_w::center() const { return surfaceDataOrNone(tag()).point; }
double gcSphere_w::radius() const { return surfaceDataOrNone(tag()).r1; }

gcSurface_w* gc_makeSphereSurface(const double* centre, double radius) {
  int sphere = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRSPSU(centre, &radius, &sphere, &ifail); });
  return gc_wrap<gcSurface_w>(sphere);
}
