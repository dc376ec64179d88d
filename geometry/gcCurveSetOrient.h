// Curves of a set turned to run alike, as profiles and guides need them.
#pragma once

#include "session/gcExport.h"

class gcCurve_w;
class mgPoint_c;

// Orients the count curves in place. Closed planar curves all turn one way
// about the normal of the first one's plane; otherwise (any curve open or
// not planar) each curve runs on the way its predecessor ran near its start,
// and with ends (two points, may be null) the whole set is reversed when
// ends[0] lies further along the first curve than ends[1]. Always 1.
GC_API int gc_orientCurveSet(int count, gcCurve_w** curves, const mgPoint_c* ends);
