// Cylinders: an axis through a point and a radius.
#pragma once

#include "geometry/gcSurface_w.h"

class GC_API gcCylinder_w : public gcSurface_w {
 public:
  gcCylinder_w() = delete;
  gcCylinder_w(const gcCylinder_w&) = delete;

  // A new cylinder (CRCYSU) the caller owns; null when the kernel refuses
  // (no axis direction, radius not above 1e-7).
  static gcCylinder_w* make(const mgPoint_c& axisPoint, const mgUnitVector_c& axis,
                            double radius);
  // Readers of the kernel's description; the origin, zero vector or 0.0
  // when the kernel cannot describe the surface.
  mgPoint_c origin() const;
  mgUnitVector_c axis() const;
  double radius() const;
  // All three from one answer; nothing written when the kernel fails or an
  // output is missing.
  void outputCylinder(mgPoint_c* axisPoint, mgUnitVector_c* axis, double& radius) const;
  void dump() const {}
};
