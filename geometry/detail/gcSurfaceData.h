// The kernel's description of a surface (OUTSUR), read in one lock
// bracket, for the readers of the surface kinds.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"

namespace gc_detail {

struct SurfaceData {
  int type = 0;
  mgPoint_c point;
  mgVector_c direction;
  double r1 = 0.0, r2 = 0.0;
  int sense = 1;
};

// False (and *out as it was) when the kernel reports an error.
bool surfaceData(int surface, SurfaceData* out);
// The description, or the default one (origin, zero vector, 0.0) when the
// kernel reports an error.
SurfaceData surfaceDataOrNone(int surface);

}  // namespace gc_detail
