// Revolved surfaces: a profile curve turned about an axis, all the way or
// over an angle range.
#pragma once

#include "geometry/gcSurface_w.h"

class gcCurve_w;

class GC_API gcRevSurface_w : public gcSurface_w {
 public:
  gcRevSurface_w() = delete;
  gcRevSurface_w(const gcRevSurface_w&) = delete;

  // A new surface (CRRVSU) over a copy of the profile, a full turn or, with
  // range given, from range[0] to range[1] radians; null when the kernel
  // makes none.
  static gcRevSurface_w* make(gcCurve_w* profile, mgPoint_c& axisPoint, mgUnitVector_c& axis,
                              double* range);
  // The profile (the surface's own; no copy), the axis, the range indicator
  // (2 when a range follows, else 0), the range (written only when the
  // indicator is positive) and the kernel's second integer. Each output may
  // be null; on a kernel error *profile is null and the others untouched.
  void getData(gcCurve_w** profile, mgPoint_c* axisPoint, mgUnitVector_c* axis,
               int* rangeIndicator, double* range, int* second) const;
  void dump(int) const {}
};
