// Questions about an edge between faces.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// *smooth = 1 when the edge's two faces meet without a crease. The
// continuity recorded for the edge between the two faces (blends, sweeps,
// received bodies) decides when there is one: tangent (G1) or better is
// smooth, whatever the tolerance. Otherwise at every sampled point along
// the edge their normals (each with its face's sense) differ by at most
// tolerance + 1e-9 radians, the small floor absorbing the rounding of
// normals that are the same. A seam kept as an edge, with one face on both
// sides, is judged the same way. An edge of one face (not a seam) or of
// more than two faces is not smooth. Failures as in pk_topol.h.
NOXK_API PK_ERROR_code_t PK_EDGE_is_smooth(PK_ENTITY_t edge, double tolerance,
                                           PK_LOGICAL_t* smooth);

}  // extern "C"
