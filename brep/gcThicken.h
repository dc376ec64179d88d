// Thickening a sheet into a solid and offsetting a body, both in place on
// the body given (the body wrapper's makeThicken and makeOffset hand over a
// copy).
#pragma once

#include "session/gcExport.h"

class gcBody_w;
class utStatus_c;

// Thickens the sheet (THIKEN) by thicknesses[0] (front) and thicknesses[1]
// (back) as the mode picks: 0 the front only by thicknesses[0], 1 the back
// only by thicknesses[0], 2 thicknesses[0] in front and thicknesses[1]
// behind. option goes to the kernel as it is. With identities set, each
// boundary edge's identities go to the side face thickened from it
// (gcEdge_w::propagateEdgeIds, tolerance switch 1). The solid (the same
// body), or null with the status (when given) 10929, severity 2; the body
// is then as the kernel left it. Null for a null sheet.
GC_API gcBody_w* gc_thickenSheet(gcBody_w* sheet, double* thicknesses, int mode, int option,
                                 int identities, int unused, utStatus_c* status);
// Offsets the body (OFFABY) by the distance, by its negative for side 1,
// with the tolerance |distance| x 0.01 (at least 1e-6). The body, or null
// with the status 10929, severity 2. Null for a null body.
GC_API gcBody_w* gc_offsetBody(gcBody_w* body, double distance, int side, int unused,
                               utStatus_c* status);
