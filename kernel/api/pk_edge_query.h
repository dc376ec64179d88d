// Questions about an edge between faces.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// *smooth = 1 when the edge's two faces meet without a crease: at every
// sampled point along the edge their normals (each with its face's sense)
// differ by at most tolerance + 1e-9 radians, the small floor absorbing the
// rounding of normals that are the same. An edge with fewer or more than
// two faces is not smooth. Failures as in pk_topol.h.
NOXK_API PK_ERROR_code_t PK_EDGE_is_smooth(PK_ENTITY_t edge, double tolerance,
                                           PK_LOGICAL_t* smooth);

}  // extern "C"
