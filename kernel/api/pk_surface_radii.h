// Parameter boxes of faces and surfaces, and the smallest radii of
// curvature of a surface over a box.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// The box of the face's boundary in its surface's parameters: uvbox[4] =
// (u low, v low, u high, v high). KERR_geometry_failure for a face without
// a surface or boundary to bound it.
NOXK_API PK_ERROR_code_t PK_FACE_find_uvbox(PK_ENTITY_t face, double* uvbox);

// The surface's own parameter box, uvbox[4] as above; an unbounded
// direction (a plane's, a cylinder's along its axis) gives -/+2e100.
NOXK_API PK_ERROR_code_t PK_SURF_ask_uvbox(PK_ENTITY_t surf, double* uvbox);

// The smallest radii of curvature of the surface over uvbox[4] (as above,
// finite, low below high, within the surface's box): *n_radii (0..2) of
// them in radii[2]; radii[0] the tightest bend of the surface anywhere in
// the box (the principal curvature of larger size), radii[1] the tightest
// of the other principal curvature. A direction flat throughout gives no
// radius (a plane none, a cylinder one). A radius is positive where the
// surface bends away from its normal (the outside of a sphere whose normal
// points out), negative where it bends towards it. Where each is found:
// points[6] (x, y, z per radius) and params[4] (u, v per radius); entries
// of radii not found are 0. Curvatures are sampled over a 17 x 17 grid of
// the box and refined around the best sample; on analytic surfaces each
// sample is exact. KERR_bad_argument for a box that is not finite or
// empty, KERR_null_argument for a missing output.
NOXK_API PK_ERROR_code_t PK_SURF_find_min_radii(PK_ENTITY_t surf, const double* uvbox,
                                                int* n_radii, double* radii, double* points,
                                                double* params);

}  // extern "C"
