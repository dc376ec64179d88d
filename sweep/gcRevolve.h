// Rotational sweeps of profiles: a closed profile revolved into a solid with
// its side and end faces listed, and any body revolved into an uncapped
// copy. Angles are radians, positive by the right-hand rule about the axis;
// an angle within 1e-8 of 6.2831853071796 is a full turn. Failures give null
// without a status.
#pragma once

#include "session/gcExport.h"

class gcBody_w;
class gcEntityList_c;
class mgPoint_c;
class mgUnitVector_c;
class mgXform_c;

// A new solid (the caller's) revolved from the profile about the axis
// (moved by xform when given), or null. sideFaces (may be null) gets one
// entry per edge of the profile face's first loop in loop order: the face
// revolved from it, carrying its identities, null where none was.
// endFaces (may be null) gets the face at the far end (the profile's face
// carried there) and the face at the start; a full turn has neither.
GC_API gcBody_w* gc_revolveWire(gcBody_w* profile, double angle, const mgPoint_c* point,
                                const mgUnitVector_c* axis, const mgXform_c* xform,
                                gcEntityList_c* sideFaces, gcEntityList_c* endFaces);

// A new body (the caller's): a copy of the body revolved about the axis,
// nothing capped; null on failure.
GC_API gcBody_w* gc_revolveToSheet(gcBody_w* body, double angle, const mgPoint_c* point,
                                   const mgUnitVector_c* axis);
