// The cross that marks a point in the display.
#pragma once

#include "session/gcExport.h"

class gcBody_w;
class mgPoint_c;

// A new wire body (the caller's) of three line edges through the point,
// from point - size x axis to point + size x axis along x, y and z. Null
// when size is not a positive finite number, the point is not finite, or
// the kernel refuses.
GC_API gcBody_w* gc_makePoint(const mgPoint_c& point, double size);
