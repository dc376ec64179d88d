#include "geometry/gcPlaneDistance.h"

double gc_calcDistanceBetweenParallelPlanes(const mgPlane_c& first, const mgPlane_c& second) {
  if (!first.getNormal().isParallelTo(second.getNormal())) return 0.0;
  return (second.getRoot() - first.getRoot()) % first.getNormal();
}
