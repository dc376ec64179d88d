// Edges, fins, loops and vertices: their neighbours, geometry and kinds, in
// the callers' view of a body (pk_body.h: no hidden seams, ring edges
// without vertices, loops of visible fins).
//
// An edge runs the way its curve runs, so an edge's sense is always 1; a fin
// is positive when it runs the way its edge does. The fins of one edge form
// a ring (PK_FIN_ask_next_of_edge); the fins of a loop form a cycle in the
// loop's direction, which keeps the face's material on the left looking
// along the face normal.
//
// A fin is an edge's use by a face, and every query answers by that one
// rule: an edge no face uses (a wire body's edge, or a free edge among a
// body's faces) has no fins in PK_EDGE_ask_fins, PK_EDGE_ask_first_fin,
// PK_EDGE_ask_type or PK_BODY_ask_fins, and every fin has a face and a loop.
// An edge lying inside a face (OCCT's INTERNAL edges: imprinted or scribed,
// bounding nothing) is used from both sides: two fins of opposite sense in
// one face, in a loop of the face's inside edges that runs each of them once
// each way (ENLOTY: 5403, neither boundary nor hole).
//
// Orders are the body's: lists of faces, edges and fins come in the order
// PK_BODY_ask_* lists them.
//
// Failures as in pk_body.h: KERR_null_argument, KERR_bad_tag,
// KERR_wrong_class; tag outputs are 0 and arrays null then.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// ------------------------------------------------------------------ edges
// vertices[0] the start, vertices[1] the end in the edge's direction; the
// same vertex twice for a closed edge on one vertex; both 0 for a ring edge.
NOXK_API PK_ERROR_code_t PK_EDGE_ask_vertices(PK_ENTITY_t edge, PK_ENTITY_t vertices[2]);
// The faces that use the edge (none for a wire edge).
NOXK_API PK_ERROR_code_t PK_EDGE_ask_faces(PK_ENTITY_t edge, int* n, PK_ENTITY_t** faces);
// The edge's fins, one per use by a face (two in a face it lies inside),
// and the first of them (0 for none: a wire edge).
NOXK_API PK_ERROR_code_t PK_EDGE_ask_fins(PK_ENTITY_t edge, int* n, PK_ENTITY_t** fins);
NOXK_API PK_ERROR_code_t PK_EDGE_ask_first_fin(PK_ENTITY_t edge, PK_ENTITY_t* fin);
// The next edge of the body; 0 after the last.
NOXK_API PK_ERROR_code_t PK_EDGE_ask_next_in_body(PK_ENTITY_t edge, PK_ENTITY_t* next);
// The edge's curve, attached to the edge (it goes with the body); 0 for an
// edge that has none.
NOXK_API PK_ERROR_code_t PK_EDGE_ask_curve(PK_ENTITY_t edge, PK_ENTITY_t* curve);

typedef struct PK_EDGE_type_s {
  int n_fins;   // number of fins
  int n_faces;  // number of distinct faces
  int kind;     // TOKEN_EDGE_laminar, _manifold, _wire, _general
} PK_EDGE_type_t;
NOXK_API PK_ERROR_code_t PK_EDGE_ask_type(PK_ENTITY_t edge, PK_EDGE_type_t* type);

// The geometry of an edge or a fin: its curve (as PK_EDGE_ask_curve), the
// curve's class (3001 line, 3002 circle, 3003 ellipse, 3005 B-curve, 3004
// other), the two ends p1[3], p2[3] in the curve's order and, when
// *want_params is 1, their curve parameters *t1 < *t2 (untouched otherwise);
// *sense 1 when the edge or fin runs with the curve, 0 against it.
// A null curve asks for the rest alone: no curve entity is made for it.
// KERR_no_geometry for an edge without a curve; outputs are untouched then.
NOXK_API void OUGEEF(const PK_ENTITY_t* entity, const int* want_params, PK_ENTITY_t* curve,
                     int* type, double* p1, double* p2, double* t1, double* t2, int* sense,
                     int* ifail);

// OUGEEF's type and ends for n edges in one call, with each edge's vertices:
// for edge i, classes[i] its curve's class (0 for an edge without a curve,
// whose ends are then untouched), p1[3i..3i+2] and p2[3i..3i+2] its curve's
// ends in the curve's order (an edge runs with its curve: OUGEEF's sense 1)
// and vertices[2i], vertices[2i+1] its start and end vertex as
// PK_EDGE_ask_vertices gives them (0 for none). No curve entity is made.
// For a caller that reads many edges, where the call per edge would cost
// more than the answer. KERR_bad_argument for a negative n; KERR_bad_tag or
// KERR_wrong_class when an entry is not a live edge, and the outputs are
// then not to be read.
NOXK_API PK_ERROR_code_t PK_EDGE_ask_geometry_array(int n, const PK_ENTITY_t* edges,
                                                    int* classes, double* p1, double* p2,
                                                    PK_ENTITY_t* vertices);

// The interval the edge occupies on its curve (OUGEEF's curve and t1, t2).
// KERR_no_geometry for an edge without a curve.
NOXK_API PK_ERROR_code_t PK_EDGE_find_interval(PK_ENTITY_t edge, PK_INTERVAL_t* interval);

// The tolerance of an edge, face or vertex. An exact entity (OCCT's least
// tolerance, 1e-7, or below) has none: KERR_no_tolerance, *tolerance untouched.
NOXK_API void OUTLEN(const PK_ENTITY_t* entity, double* tolerance, int* ifail);

// Widens the edge's tolerance to precision (> 0; a tolerance is never made
// smaller here), and its vertices' to at least as much, as OCCT requires.
// No edges are made: *n_new_edges 0 (both outputs may be null).
// KERR_bad_argument for a precision that is not above 0 or not finite.
NOXK_API PK_ERROR_code_t PK_EDGE_set_precision(PK_ENTITY_t edge, double precision,
                                               int* n_new_edges, PK_ENTITY_t** new_edges);

// Raises the tolerance of an edge or face to *tolerance (> 0, finite; a
// tolerance is never made smaller) and its vertices' to at least as much, as
// OCCT requires; *changed gets a new tag list of the body's vertices that
// were widened. *flag is not read. KERR_wrong_class for another entity.
NOXK_API void SETLEN(const PK_ENTITY_t* entity, const double* tolerance, PK_ENTITY_t* changed,
                     const int* flag, int* ifail);

// Takes back the widening of an edge's tolerance: the tolerance becomes
// what its geometry needs (the deviation of its curves on its faces from
// its 3D curve, with a 5% margin, at least OCCT's least tolerance 1e-7); it
// is only ever lowered. *status TOKEN_PRECISION_reset when the edge is
// exact again, TOKEN_PRECISION_not_reset when its curves lie further apart.
NOXK_API void RETLEN(const PK_ENTITY_t* entity, int* status, int* ifail);

// Makes the edge exact again when its 3D curve and the curves on its faces
// agree within OCCT's least tolerance (1e-7): *status TOKEN_PRECISION_reset;
// otherwise the tolerance stays and *status TOKEN_PRECISION_not_reset.
NOXK_API PK_ERROR_code_t PK_EDGE_reset_precision(PK_ENTITY_t edge, int* status);

// ------------------------------------------------------------------- fins
NOXK_API PK_ERROR_code_t PK_FIN_ask_edge(PK_ENTITY_t fin, PK_ENTITY_t* edge);
NOXK_API PK_ERROR_code_t PK_FIN_ask_loop(PK_ENTITY_t fin, PK_ENTITY_t* loop);
NOXK_API PK_ERROR_code_t PK_FIN_ask_next_in_loop(PK_ENTITY_t fin, PK_ENTITY_t* next);
NOXK_API PK_ERROR_code_t PK_FIN_ask_previous_in_loop(PK_ENTITY_t fin, PK_ENTITY_t* previous);
// The next fin of the same edge (the fin itself when it is the only one).
NOXK_API PK_ERROR_code_t PK_FIN_ask_next_of_edge(PK_ENTITY_t fin, PK_ENTITY_t* next);
NOXK_API PK_ERROR_code_t PK_FIN_is_positive(PK_ENTITY_t fin, PK_LOGICAL_t* positive);
// A fin's own curve: always 0, as every edge here carries its curve.
NOXK_API PK_ERROR_code_t PK_FIN_ask_curve(PK_ENTITY_t fin, PK_ENTITY_t* curve);

// ------------------------------------------------------------------ loops
NOXK_API PK_ERROR_code_t PK_LOOP_ask_face(PK_ENTITY_t loop, PK_ENTITY_t* face);
NOXK_API PK_ERROR_code_t PK_LOOP_ask_body(PK_ENTITY_t loop, PK_ENTITY_t* body);
NOXK_API PK_ERROR_code_t PK_LOOP_ask_first_fin(PK_ENTITY_t loop, PK_ENTITY_t* fin);
// The next loop of the loop's face; 0 after the last.
NOXK_API PK_ERROR_code_t PK_LOOP_ask_next_in_face(PK_ENTITY_t loop, PK_ENTITY_t* next);
// The vertices the loop passes, each once, in loop order (none for a ring loop).
NOXK_API PK_ERROR_code_t PK_LOOP_ask_vertices(PK_ENTITY_t loop, int* n, PK_ENTITY_t** vertices);
// The loop's kind, from the loop in the face's parameter space: 5402 the
// outer boundary, 5401 an inner one or one that winds round a periodic
// direction (both circles of a full cylinder), 5403 otherwise.
NOXK_API void ENLOTY(const PK_ENTITY_t* loop, int* kind, int* ifail);

// --------------------------------------------------------------- vertices
NOXK_API PK_ERROR_code_t PK_VERTEX_ask_body(PK_ENTITY_t vertex, PK_ENTITY_t* body);
// The faces that meet at the vertex, in the body's order.
NOXK_API PK_ERROR_code_t PK_VERTEX_ask_faces(PK_ENTITY_t vertex, int* n, PK_ENTITY_t** faces);
// The edges at the vertex in the body's order, each with a flag: 0 when the
// edge starts at the vertex, 1 when it ends there; a closed edge on the
// vertex comes twice (0, then 1). Both arrays are the caller's (orients may
// be null).
NOXK_API PK_ERROR_code_t PK_VERTEX_ask_oriented_edges(PK_ENTITY_t vertex, int* n,
                                                      PK_ENTITY_t** edges, int** orients);
// Widens the vertex's tolerance to precision (> 0), as PK_EDGE_set_precision.
NOXK_API PK_ERROR_code_t PK_VERTEX_set_precision(PK_ENTITY_t vertex, double precision);
// The vertex's point: a point entity (class 2001) attached to the vertex,
// the same one each time, at the vertex's current position.
NOXK_API void IDPOFV(const PK_ENTITY_t* vertex, PK_ENTITY_t* point, int* ifail);

}  // extern "C"
