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

// ------------------------------------------------------------ edge check
// The checks PK_EDGE_check can make, each a part of CHCKEN's (tokens_body.h).
enum {
  EDGE_CHECK_geometry = 18284,  // the edge has a sound curve (CHECK_geometry)
  EDGE_CHECK_on_faces = 18291,  // it lies on its faces, its vertices on it (CHECK_edges)
  EDGE_CHECK_small = 18300,     // it is longer than its tolerance (CHECK_small_edges)
  EDGE_CHECK_crossing = 18310   // no other edge crosses it (CHECK_edge_crossing)
};

typedef struct PK_EDGE_check_o_s {
  int o_t_version;  // 1
  int max_faults;   // at most this many faults are reported (1 or more)
  int checks[4];    // EDGE_CHECK_* tokens; 0 leaves a slot unused, none at all means all four
} PK_EDGE_check_o_t;

// Checks the edge: *n_faults the number of faults found, and when faults is
// not null a new kernel array of their fault tokens (138xx, as CHCKEN's),
// null for none. KERR_bad_argument for another record version, max_faults
// below 1 or a token that is not a check.
NOXK_API PK_ERROR_code_t PK_EDGE_check(PK_ENTITY_t edge, const PK_EDGE_check_o_t* options,
                                       int* n_faults, int** faults);

// The faces either side of *edge into faces[2]: first the face of its
// positive fin (on the left along the edge, the material below), then the
// face of its negative fin (on the right); 0 for a side without a face (a
// sheet's boundary). *entities and *lists are new tag lists (the caller's)
// of the entities and nested lists the enquiry made for the caller to
// delete; both are empty here. KERR_bad_argument for an edge without
// faces; the outputs are then untouched.
NOXK_API void BLEENQ(const PK_ENTITY_t* edge, PK_ENTITY_t* faces, PK_ENTITY_t* entities,
                     PK_ENTITY_t* lists, int* ifail);

}  // extern "C"
