// Offset surfaces: a base surface moved along its normal by a distance.
#pragma once

#include "geometry/gcSurface_w.h"

class GC_API gcOffsetSurface_w : public gcSurface_w {
 public:
  gcOffsetSurface_w() = delete;
  gcOffsetSurface_w(const gcOffsetSurface_w&) = delete;

  // The base (the offset surface's own, which goes with it; no copy), the
  // distance and the kernel's flag. Each output may be null; on a kernel
  // error *base is null and the others are untouched.
  void getData(gcSurface_w** base, double* distance, int* flag) const;
};
