// The pieces of sheet making from loops of SP-curves that the loop maker
// (gcSheet_w::make with loops) is built from.
#pragma once

#include "session/gcExport.h"

class gcEntityList_c;
class gcSheet_w;
class gcSurface_w;

// Copies the surface (the copy turned to run forward when the kernel
// reports it reversed) into *copy and rebuilds every loop of `loops` (each
// member a kernel tag list of SP-curves or trimmed SP-curves) on it as new
// trimmed SP-curves, one new tag list per loop appended to out. 1 when every
// curve was rebuilt; 0 otherwise, with nothing made (*copy null, out as it
// was). The copy, the lists and their curves are the caller's
// (gc_deleteSheetSpcurveLoops, then the copy's destroy).
GC_API int gc_makeSheetSpcurveLoops(gcSurface_w* surface, gcEntityList_c& loops,
                                    gcSurface_w** copy, gcEntityList_c& out);
// Deletes every loop list of the make data with its curves, then the
// holder's list.
GC_API void gc_deleteSheetSpcurveLoops(gcEntityList_c& loops);

// Rebuilds the faces of the sheet whose surfaces are extrusions of a circle
// or revolutions of a straight profile as B-surfaces, then simplifies the
// sheet and checks it. When anything fails, *sheet becomes a backup taken
// before (the sheet as it was) and the sheet worked on is deleted. The
// result is the last kernel failure code; 0 when all went well, or nothing
// needed converting, or no backup could be made.
GC_API int gc_rebuildSheetAsBsurf(gcSheet_w** sheet);
