// Geometric queries on any entity: closest points, closest approach,
// containment of a point, and the clash test of placed bodies.
//
// The entity may be a body or one of its faces, edges or vertices, a free
// curve or a point. Sub-entities the answers name are the callers' topology
// (no hidden seam edges): a closest point on a hidden seam names its face.
//
// Every call fails with KERR_null_argument for a missing pointer,
// KERR_bad_tag for a dead tag, KERR_wrong_class for an entity the query does
// not take, and then writes nothing. Lists handed out are new kernel lists
// belonging to the caller.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// ---------------------------------------------------------- closest point
// The point of the entity nearest to point[3]. opt1..opt3 must be 0 (the
// callers pass one zero three times). Outputs: *dist the distance (never
// negative), *entities a new tag list [entity, sub-entity] where the
// sub-entity is the face, edge or vertex the closest point lies on (the list
// has the entity alone for curves and points), closest[3], params[2] (one
// curve parameter for a curve or edge, params[1] 0; (u, v) on a face; for a
// body the (u, v) of the face or the parameter of the edge the point lies
// on), *tokens a new integer list of QUERY_* tokens (tokens_body.h) and
// *ntokens their number. QUERY_inside (15403) when the point lies inside a
// solid body: the distance is then to the body's boundary.
// KERR_bad_argument for a non-zero option; KERR_geometry_failure when no
// closest point is found.
NOXK_API void CLPTEN(const double* point, const PK_ENTITY_t* entity, const int* opt1,
                     const int* opt2, const int* opt3, double* dist, int* entities,
                     double* closest, double* params, int* tokens, int* ntokens, int* ifail);

// -------------------------------------------------------- closest approach
// The nearest points of two entities: p1[3] on the first, p2[3] on the
// second, params1[2] and params2[2] as for CLPTEN, *dist their distance,
// *entities1 and *entities2 new tag lists [entity, sub-entity], *tokens1 and
// *tokens2 new integer lists. When one entity lies inside a solid of the
// other (the solids overlap, or one holds the other) the distance is 0 and
// QUERY_inside (15403) is in the first list.
NOXK_API void CLENEN(const PK_ENTITY_t* first, const PK_ENTITY_t* second, int* entities1,
                     int* entities2, double* p1, double* p2, double* params1, double* params2,
                     double* dist, int* tokens1, int* tokens2, int* ifail);

// ------------------------------------------------------------ containment
// Where the point entity lies against the entity: *answer QUERY_in (5701),
// QUERY_out (5702) or QUERY_on (5703), within 1e-6. A solid body: inside,
// outside or on its boundary. A face: on the face within its boundary, off
// it, on its boundary. An edge: on it between its ends, off it, at an end.
// A vertex, a sheet or wire body: 5703 on it, else 5702.
NOXK_API void ENCONT(const PK_ENTITY_t* point, const PK_ENTITY_t* entity, int* answer,
                     int* ifail);

// ------------------------------------------------------------------ clash
typedef struct PK_TOPOL_clash_o_s {
  int o_t_version;           // 1
  int reserved[3];           // 0
  unsigned char find_all;    // every clashing pair, not only the first
  unsigned char name_faces;  // touch records name the faces that meet
  unsigned char reserved_switch[2];
} PK_TOPOL_clash_o_t;

// Five 32-bit words a record.
typedef struct PK_TOPOL_clash_s {
  PK_ENTITY_t target;  // the target body, or its face that meets the tool
  int target_reserved;
  PK_ENTITY_t tool;  // the tool body, or its face
  int tool_reserved;
  int kind;  // CLASH_* (tokens_body.h)
} PK_TOPOL_clash_t;

// Clash test of bodies placed by transforms (0: the identity): each target
// against each tool, a record for each pair that touches or interferes
// (without find_all only the first). The bodies are not changed. *clashes is
// a kernel array (PK_MEMORY_free; null when there are none).
// KERR_bad_argument for a negative count or an options version other than 1.
NOXK_API PK_ERROR_code_t PK_TOPOL_clash(int n_targets, const PK_ENTITY_t* targets,
                                        const PK_ENTITY_t* target_transfs, int n_tools,
                                        const PK_ENTITY_t* tools,
                                        const PK_ENTITY_t* tool_transfs,
                                        const PK_TOPOL_clash_o_t* options, int* n_clashes,
                                        PK_TOPOL_clash_t** clashes);

// --------------------------------------------------------- extreme points
// The point of the edge (or face) furthest along d1[3]; among points equally
// far (within 1e-9) the one furthest along d2[3], then along d3[3] (each
// any length but 0). position[3] and *topol, the vertex, edge or face where
// it lies. KERR_bad_argument for a zero direction; KERR_wrong_class for an
// entity that is not an edge (a face).
NOXK_API PK_ERROR_code_t PK_EDGE_find_extreme(PK_ENTITY_t edge, const double* d1,
                                              const double* d2, const double* d3,
                                              double* position, PK_ENTITY_t* topol);
NOXK_API PK_ERROR_code_t PK_FACE_find_extreme(PK_ENTITY_t face, const double* d1,
                                              const double* d2, const double* d3,
                                              double* position, PK_ENTITY_t* topol);

}  // extern "C"
