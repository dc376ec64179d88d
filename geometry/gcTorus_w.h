// Tori: a centre, an axis, and the major and minor radii.
#pragma once

#include "geometry/gcSurface_w.h"

class GC_API gcTorus_w : public gcSurface_w {
 public:
  gcTorus_w() = delete;
  gcTorus_w(const gcTorus_w&) = delete;

  // Readers of the kernel's description; the origin, zero vector or 0.0
  // when the kernel cannot describe the surface.
  mgPoint_c center() const;
  mgUnitVector_c axis() const;
  double majorRadius() const;
  double minorRadius() const;
  void dump() const {}
};
