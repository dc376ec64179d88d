/*
 * Builds the point and plane tests on one signed distance, the offset from the root projected onto
 * the unit normal.
 */
#include "platform/mgPlane_c.h"

#include "platform/mgTolerance.h"

#include <cmath>

double mgPlane_c::distance(const mgPoint_c& p) const { return (p - root_) % normal_; }

bool mgPlane_c::isPointOn(const mgPoint_c& p, double tol) const {
  // A null normal makes every distance 0, which would otherwise put every point on the plane.
  if (normal_.isNull()) return false;
  return std::fabs(distance(p)) <= mg::resolveTolerance(tol, mg::linearTolerance);
}

mgPoint_c mgPlane_c::pointPerp(const mgPoint_c& p) const { return p - normal_ * distance(p); }

bool mgPlane_c::isCoincidentWith(const mgPlane_c& other, double tol) const {
  return normal_.isParallelTo(other.normal_) && isPointOn(other.root_, tol);
}
