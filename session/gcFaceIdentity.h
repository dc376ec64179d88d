// Assigning face identities, and the reference counting of the host
// representations that "FACE_ID" attributes hold. Counting touches only
// representations that are alive (gcSurfaceIdRep_c::isLive); null or stale
// pointer values are passed over. "TEMP_SURFID" attributes are never
// counted.
#pragma once

#include "session/gcFaceIdAttrib_w.h"

// A new "FACE_ID" {rep, stamp} on the face; the rep's count first goes up by
// one when addRef is non-zero. The stamp counter is not touched.
GC_API gcFaceIdAttrib_w* gc_AssignSurfId(gcFace_w* face, gcSurfaceIdRep_c* rep, int addRef,
                                         unsigned long stamp);
// A new "TEMP_SURFID" {rep, the current stamp}, the counter advancing; the
// rep's count first goes up by one when addRef is non-zero.
GC_API gcFaceIdAttrib_w* gc_AssignTempId(gcFace_w* face, gcSurfaceIdRep_c* rep, int addRef);

// Counts up by one, once per distinct representation, every representation
// held by a "FACE_ID" attribute in the body's part (after a copy that keeps
// identities).
GC_API void gc_addRefFaceIdObjects(gcBody_w* body);
// Counts down by one, once per distinct representation, and deletes those
// that reach zero; representations already in *seen are passed over, and
// every one met is appended to it (a null seen uses a local set). One seen
// set over several bodies that share representations counts each down once
// for the group. Called before a body is deleted.
GC_API void gc_releaseFaceIdObjects(gcBody_w* body, suPtrArray* seen);

// 0 when the face carries any of "FACE_ID", "TEMP_SURFID", "FROM_EDGE_ID",
// "FROM_DERIVEDEDGE_ID", "FROM_CLOSINGEDGE_ID"; otherwise a new
// "TEMP_SURFID" {id's rep, the current stamp} (counter advancing, no count
// change) and 1.
GC_API int gc_assignTempIdIfUnlabelled(gcFace_w* face, gcSurfaceId_c* id);
// The same for every face of the body in the kernel's face order; 1 when at
// least one face got a "TEMP_SURFID".
GC_API int gc_assignTempIdsToBody(gcBody_w* body, gcSurfaceId_c* id);
