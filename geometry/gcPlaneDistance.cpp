/*
 * Measures how far one plane is offset from another along the first plane's normal; the
 * kernel-plane overload reduces its arguments to plain planes first.
 */
#include "geometry/gcPlaneDistance.h"

#include "geometry/gcPlane_w.h"

double gc_calcDistanceBetweenParallelPlanes(const mgPlane_c& first, const mgPlane_c& second) {
  if (!first.getNormal().isParallelTo(second.getNormal())) return 0.0;
  // With the first normal (0, 0, 1), roots (0, 0, 0) and (4, 0, 5) give 5: sideways offset drops
  // out.
  return (second.getRoot() - first.getRoot()) % first.getNormal();
}

double gc_calcDistanceBetweenParallelPlanes(const gcPlane_w* first, const gcPlane_w* second) {
  if (!first || !second) return 0.0;
  return gc_calcDistanceBetweenParallelPlanes(first->getPlane(), second->getPlane());
}
