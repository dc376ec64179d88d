// Where two faces meet (INFAFA).
//
// Fails with KERR_null_argument for a missing pointer, KERR_bad_tag for a
// dead tag, KERR_wrong_class for an entity that is no face, and then makes
// nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// The curves where the faces *face1 and *face2 meet, within both faces:
// new free trimmed curves, each on a base curve of its own that goes with
// it, in the new tag list *curves (*ncurves of them), and the points where
// the faces only touch as new point entities in the new tag list *points
// (*npoints). A list with nothing in it is not made (its tag is 0). Faces
// that do not meet are no failure. The faces are not changed.
// KERR_geometry_failure when a face has no surface or the intersection
// fails.
NOXK_API void INFAFA(const PK_ENTITY_t* face1, const PK_ENTITY_t* face2, PK_ENTITY_t* curves,
                     int* ncurves, PK_ENTITY_t* points, int* npoints, int* ifail);

}  // extern "C"
