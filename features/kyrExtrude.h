// Extrusion of sketch profiles to end conditions, and the edge-loop splitter
// the extrusion and its up-to-next trimming use.
#pragma once

#include "platform/utStatus_c.h"
#include "session/gcExport.h"
#include "sweep/gcSweep.h"

class gcBody_w;
class gcEndSpec_c;
class gcEntityList_c;
class gcFace_w;
class mgUnitVector_c;
class suObArray;

// Sweeps each profile body along dir to the end conditions of spec (end 1,
// when in use, runs along -dir and is united with end 0), trimmed at end
// faces and surfaces and drafted when asked: one body per profile, in
// profile order, into out (the caller's). The new faces of an end that was
// trimmed carry the temporary surface ids of ids (entry i: two consecutive
// gcSurfaceId_c; the second labels end 0, the first end 1). nesting has room
// for n x n values (n profiles); reach (may be null) gets, for ends that stop
// at a face or surface, the farthest edge hit along dir of the last trimmed
// body. The profiles are left where they were. Empty status on success; on
// failure the message (severity 2) and out emptied, its bodies destroyed.
GC_API utStatus_c kyr_MakeExtrudedBody(gcBody_w* target, gcEntityList_c* profiles,
                                       mgUnitVector_c* dir, gcEndSpec_c* spec, int cut,
                                       double* reach, gcEntityList_c* out, int* nesting,
                                       suObArray& ids, gcBodyType bodyType);

// Of the edges, those chained through shared vertices to the last one that
// lies next to the face's surface go to collected, the others to rest (may
// be null), both in input order. 1 when some edge lies next to the surface;
// 0 with nothing filled otherwise.
GC_API int gc_collectEdgeLoop(gcFace_w* face, gcEntityList_c* edges, gcEntityList_c* collected,
                              gcEntityList_c* rest);
