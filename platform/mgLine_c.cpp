/*
 * Bases every test on the perpendicular foot, found by projecting the offset from the root onto
 * the unit direction.
 */
#include "platform/mgLine_c.h"

#include "platform/mgTolerance.h"

double mgLine_c::distance(const mgPoint_c& p) const { return p.distance(pointPerp(p)); }

bool mgLine_c::isPointOn(const mgPoint_c& p, double tol) const {
  return distance(p) <= mg::resolveTolerance(tol, mg::linearTolerance);
}

mgPoint_c mgLine_c::pointPerp(const mgPoint_c& p) const { return root_ + dir_ * ((p - root_) % dir_); }
