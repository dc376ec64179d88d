// Moving the start of a pick ray onto a box before the kernel fires it.
#pragma once

#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcExport.h"

// The point where the ray from start along direction enters the box (closed:
// a ray that only grazes an edge or face enters it there). A start inside the
// box is its own entry point. Returns 1 with out = the entry point; 0 with
// out = start when the ray misses the box, runs away from it, has no
// direction or the box is empty.
GC_API int gc_ClipRay(const mgPoint_c& start, const mgUnitVector_c& direction,
                      const mgBBox_c& box, mgPoint_c& out);
