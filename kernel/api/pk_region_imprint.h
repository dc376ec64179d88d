// Imprinting a curve into a region (PK_REGION_imprint_curve).
//
// Fails with KERR_null_argument for a missing pointer, KERR_bad_tag for a
// dead tag, KERR_wrong_class for a region that is not one or a curve that
// is not one, and then changes nothing and makes nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Imprints the piece of the curve over the interval into the void region
// of a minimum or wire body: the piece becomes a new edge of the body, on a
// copy of the curve (the curve stays the caller's). Where an end lies
// within 1e-6 of a vertex of the body the edge shares it, so imprints end
// to end grow into one wire; a minimum body's own vertex goes unless an end
// uses it. When the body's edges then close one loop, the loop bounds a new
// face that has no surface yet (the body becomes a sheet), its normal to
// come by the right-hand rule about the loop run the way of the first edge;
// PK_FACE_attach_surf_fitting fits it one. Out: the new edge and the new
// face as kernel arrays (each may be null when not wanted; no face: n 0).
// KERR_wrong_class for a region of a sheet, solid or general body, or a
// solid region; KERR_bad_argument for an interval that is empty or off the
// curve, or a piece that would close on itself with edges already there.
NOXK_API PK_ERROR_code_t PK_REGION_imprint_curve(PK_ENTITY_t region, PK_ENTITY_t curve,
                                                 PK_INTERVAL_t interval, int* n_edges,
                                                 PK_ENTITY_t** edges, int* n_faces,
                                                 PK_ENTITY_t** faces);

}  // extern "C"
