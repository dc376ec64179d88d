// Readers of cones, spheres and tori, and the sphere maker.
#include "geometry/gcCone_w.h"
#include "geometry/gcSphere_w.h"
#include "geometry/gcTorus_w.h"

#include "geometry/gcSurfaceData.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace {

// Each reader below asks the kernel for the surface's description afresh and returns one field of
// it, so nothing is cached and two readings cost two queries. When the kernel reports an error the
// default description stands in, so a failed reading looks like the origin or a radius of 0.0.
gc_detail::SurfaceData dataOf(int surface) {
  gc_detail::SurfaceData d;
  if (!gc_detail::surfaceData(surface, &d)) d = gc_detail::SurfaceData();
  return d;
}

}  // namespace

mgPoint_c gcCone_w::origin() const { return dataOf(tag()).point; }
mgUnitVector_c gcCone_w::axis() const { return mgUnitVector_c(dataOf(tag()).direction); }
double gcCone_w::radius() const { return dataOf(tag()).r1; }
// The second real depends on the surface kind: a half angle here, the minor radius for a torus.
double gcCone_w::halfAngle() const { return dataOf(tag()).r2; }

mgPoint_c gcSphere_w::center() const { return dataOf(tag()).point; }
double gcSphere_w::radius() const { return dataOf(tag()).r1; }

mgPoint_c gcTorus_w::center() const { return dataOf(tag()).point; }
mgUnitVector_c gcTorus_w::axis() const { return mgUnitVector_c(dataOf(tag()).direction); }
double gcTorus_w::majorRadius() const { return dataOf(tag()).r1; }
double gcTorus_w::minorRadius() const { return dataOf(tag()).r2; }

gcSurface_w* gc_makeSphereSurface(const double* centre, double radius) {
  int sphere = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRSPSU(centre, &radius, &sphere, &ifail); });
  return gc_wrap<gcSurface_w>(sphere);
}
