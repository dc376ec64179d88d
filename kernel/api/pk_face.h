// Faces: their place in the body's topology, their sense against their
// surface, and their normals.
//
// A face's sense is 1 when its normal (pointing out of the material of a
// solid) runs opposite to the normal of its surface, else 0. Negating the
// body turns every face's sense over.
//
// Lists follow the body's order (pk_body.h): loops in face order, fins in
// loop order. A face's edges are the edges of its fins, each once, in the
// order their first fin comes; its vertices those of its edges, each once,
// in the same order (start vertex before end vertex). Seams that only close a
// periodic face and degenerate edges are not among them.
//
// Every call fails with KERR_null_argument for a missing pointer,
// KERR_bad_tag for a dead tag and KERR_wrong_class for an entity that is not
// a face. Arrays handed out are freed with PK_MEMORY_free.
#pragma once

#include "kernel/api/nox_kernel.h"

enum { CLOSEST_face_point = 14701 };

extern "C" {

// The body of the face.
NOXK_API PK_ERROR_code_t PK_FACE_ask_body(PK_ENTITY_t face, PK_ENTITY_t* body);

// The face after this one in its body's order; 0 after the last.
NOXK_API PK_ERROR_code_t PK_FACE_ask_next_in_body(PK_ENTITY_t face, PK_ENTITY_t* next);

// The first loop of the face; 0 for a face without loops (a sphere's face).
NOXK_API PK_ERROR_code_t PK_FACE_ask_first_loop(PK_ENTITY_t face, PK_ENTITY_t* loop);

// The faces of a body that lie on the surface entity (as IDSOFF gives it for
// them), in the body's face order: *n and a kernel array into *faces when it
// is not null (null when none, as for a free surface).
NOXK_API PK_ERROR_code_t PK_SURF_ask_faces(PK_ENTITY_t surface, int* n, PK_ENTITY_t** faces);

// The shells of the face's body that the face bounds, in the body's shell
// order (one for a face of a solid or a sheet): *n, and a kernel array into
// *shells when it is not null (null when none).
NOXK_API PK_ERROR_code_t PK_FACE_ask_shells(PK_ENTITY_t face, int* n, PK_ENTITY_t** shells);

// The face's edges and vertices (see above): *n, and a kernel array into
// *array when array is not null (n 0 and a null array when none).
NOXK_API PK_ERROR_code_t PK_FACE_ask_edges(PK_ENTITY_t face, int* n, PK_ENTITY_t** edges);
NOXK_API PK_ERROR_code_t PK_FACE_ask_vertices(PK_ENTITY_t face, int* n, PK_ENTITY_t** vertices);

// Per fin of the face (loops in face order, fins in loop order): the fin, its
// edge, 1 when the fin runs the way its edge does (else 0), and the face on
// the other side of the edge: the last face other than this one that uses
// the edge, 0 when there is none (a sheet's boundary). *n fins; each array
// that is asked for (not null) is a kernel array of n entries (null when n
// is 0).
NOXK_API PK_ERROR_code_t PK_FACE_ask_fin_partners(PK_ENTITY_t face, int* n, PK_ENTITY_t** fins,
                                                  PK_ENTITY_t** edges, int** senses,
                                                  PK_ENTITY_t** partners);

// The face's surface and its sense (above). The surface entity stands for
// the face's geometry as the body places it: asking again gives the same
// tag while the face keeps that geometry; it belongs to the body (it cannot
// be negated, moved or deleted on its own). *surface 0 and
// KERR_geometry_failure for a face without a surface.
NOXK_API void IDSOFF(const PK_ENTITY_t* face, PK_ENTITY_t* surface, int* sense, int* ifail);

// The face's surface (IDSOFF's entity) and *orientation 1 when the face's
// normal runs with the surface's normal (sense 0), else 0.
NOXK_API PK_ERROR_code_t PK_FACE_ask_oriented_surf(PK_ENTITY_t face, PK_ENTITY_t* surface,
                                                   PK_LOGICAL_t* orientation);

// The face's sense (above) into *sense. KERR_geometry_failure for a face
// without a surface.
NOXK_API PK_ERROR_code_t PK_FACE_ask_sense(PK_ENTITY_t face, int* sense);

// The class of the face's surface (4001 plane ... 4011), or 0 for a face
// without a surface (not a failure).
NOXK_API PK_ERROR_code_t PK_FACE_ask_surf_class(PK_ENTITY_t face, PK_CLASS_t* cls);

// The foot of the point (3 reals) on the face's surface (the nearest surface
// point, bounds of the face ignored) into foot (3 reals, may be null) and the
// face's unit normal there, sense included, into normal (3 reals).
// KERR_geometry_failure for a face without a surface, a point with no foot,
// or a foot where the surface has no normal.
NOXK_API PK_ERROR_code_t PK_FACE_eval_normal(PK_ENTITY_t face, const double* point, double* foot,
                                             double* normal);

// The face's parameter box into box (4 reals): u low, u high, v low, v high,
// in the parameters of the face's surface. KERR_geometry_failure for a face
// without a surface or without bounds.
NOXK_API void ENPBEN(const PK_ENTITY_t* face, double* box, int* ifail);

// The point of the face (its bounds respected) closest to a point given as a
// kernel real list of 3 reals: the point into closest (3 reals) and its
// surface parameters into uv (2 reals). *option must be CLOSEST_face_point
// (14701). KERR_bad_argument for another option or a list that does not hold
// 3 reals; KERR_geometry_failure when no closest point is found.
NOXK_API void CLPTFA(const int* point, const PK_ENTITY_t* face, const int* option, double* closest,
                     double* uv, int* ifail);

}  // extern "C"
