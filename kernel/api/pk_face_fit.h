// Fitting a surface to a face that has none (PK_FACE_attach_surf_fitting).
//
// Fails with KERR_null_argument for a missing pointer, KERR_bad_tag for a
// dead tag and KERR_wrong_class for an entity that is not a face, and then
// changes nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

enum {
  FIT_check_ok = 18101,         // the face lies on its new surface
  FIT_check_bad_face = 18102,   // the local check found the fitted face unsound
  FIT_check_off_boundary = 18103  // no surface found holds the face's boundary
};

extern "C" {

// Gives a face without a surface (a face bounded by scribed or imprinted
// curves) one fitted to its boundary: the plane the outer loop lies in
// (within 1e-6), else a plate surface through the outer loop's edges. The
// face's normal follows the right-hand rule about its outer loop. Every
// boundary edge must then lie within 1e-5 of the surface (edge tolerances
// are raised to what the fit needs); with local_check the new face must
// also pass the face check. *check_result FIT_check_ok with the face on its
// surface (tag, edges and attributes kept), or FIT_check_off_boundary /
// FIT_check_bad_face with the face as it was. A face that has a surface
// keeps it (FIT_check_ok, nothing changes). KERR_geometry_failure for a
// face without any boundary to fit to.
NOXK_API PK_ERROR_code_t PK_FACE_attach_surf_fitting(PK_ENTITY_t face, PK_LOGICAL_t local_check,
                                                     int* check_result);

}  // extern "C"
