// The signed distance between two parallel planes.
#pragma once

#include "platform/mgPlane_c.h"
#include "session/gcExport.h"

// (root of second - root of first) . normal of first: positive when the
// second plane lies on the side the first one's normal points to; 0.0 when
// the normals are not parallel (either sense counts as parallel).
GC_API double gc_calcDistanceBetweenParallelPlanes(const mgPlane_c& first, const mgPlane_c& second);

class gcPlane_w;

// The same for two kernel planes (root points and oriented normals); 0.0
// when either is null.
GC_API double gc_calcDistanceBetweenParallelPlanes(const gcPlane_w* first, const gcPlane_w* second);
