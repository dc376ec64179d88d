// Simplifying the geometry of a body in place.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Gives the body's faces and edges analytic geometry where their free-form
// geometry is that shape within the kernel's accuracy (1e-6): a B-surface
// or Bezier surface that is a plane, cylinder, cone, sphere or torus
// becomes one, a B-curve or Bezier curve that is a line or a circle
// becomes one. The topology stays: every face, edge and vertex keeps its
// tag, identifier and attributes, and each face keeps its material side; a
// face or edge lying off its new geometry by up to the accuracy gets that
// much more tolerance. Options (*nopts of opts): SIMPLIFY_geometry (13681),
// the only one, which may also be left out. On success *simplified (may be
// null) gets a new tag list (the caller's) of the faces and edges whose
// geometry changed, empty when none did; a wire body has only edges, a
// minimum body nothing to change. KERR_null_argument, KERR_bad_tag,
// KERR_wrong_class (not a body), KERR_bad_argument (another option, or a
// negative count); on any failure the body is as it was.
NOXK_API void SIMPEN(const PK_ENTITY_t* body, const int* nopts, const int* opts,
                     PK_ENTITY_t* simplified, int* ifail);

}  // extern "C"
