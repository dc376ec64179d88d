// Cones: the radius measured at an axis point (the origin), growing along
// the axis with the half angle.
#pragma once

#include "geometry/gcSurface_w.h"

class GC_API gcCone_w : public gcSurface_w {
 public:
  gcCone_w() = delete;
  gcCone_w(const gcCone_w&) = delete;

  // Readers of the kernel's description; the origin, zero vector or 0.0
  // when the kernel cannot describe the surface.
  mgPoint_c origin() const;
  mgUnitVector_c axis() const;
  double radius() const;
  double halfAngle() const;  // radians, positive
  void dump() const {}
};
