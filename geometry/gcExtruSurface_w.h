// Extruded surfaces: a profile curve swept along a direction.
#pragma once

#include "geometry/gcSurface_w.h"

class gcCurve_w;

class GC_API gcExtruSurface_w : public gcSurface_w {
 public:
  gcExtruSurface_w() = delete;
  gcExtruSurface_w(const gcExtruSurface_w&) = delete;

  // A new surface (CREXSU) over a copy of the profile, which stays the
  // caller's; null when the kernel makes none.
  static gcExtruSurface_w* make(gcCurve_w* profile, mgUnitVector_c& direction);
  // The profile (the surface's own curve, which goes with it; no copy), the
  // unit direction and the kernel's flag. Each output may be null; on a
  // kernel error *profile is null and the others are untouched.
  void getData(gcCurve_w** profile, mgUnitVector_c* direction, int* flag) const;
  void getExtruDirection(mgUnitVector_c* direction) const;
  void dump(int) const {}
};
