// Projection of a face onto a plane along a direction.
//
// Fails with KERR_null_argument for a missing pointer, KERR_bad_tag for a
// dead tag, KERR_wrong_class for an entity of another class, and then makes
// nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// The region the face covers on the plane z = 0 of a frame, seen along the
// frame's z axis: a new sheet body (the caller's) of one planar face on
// that plane, its normal +z in the frame, in the frame's coordinates.
// transf maps model space into the frame (0: the model's own axes); the
// face and its body are not changed, and the new face carries none of the
// face's attributes. KERR_geometry_failure when the face has no surface,
// covers no area seen along z (it is seen edge-on), or its outline does not
// bound one face (a face that folds over itself along z).
NOXK_API PK_ERROR_code_t PK_FACE_project_to_sheet(PK_ENTITY_t face, PK_ENTITY_t transf,
                                                  PK_ENTITY_t* sheet);

}  // extern "C"
