// The point of a face nearest to a point, with the face's normal there.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcExport.h"

class gcFace_w;

// The point of the face (its bounds respected) nearest to *point into
// *out, and the face's unit normal there (the surface's, turned round
// where the face runs against it) into *normal. Both outputs are required;
// kernel failures are not reported, and the outputs then keep what they
// held.
GC_API void gc_PointOnFace(gcFace_w* face, mgPoint_c* point, mgPoint_c* out,
                           mgUnitVector_c* normal);
