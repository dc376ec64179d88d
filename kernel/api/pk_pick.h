// Picking with a ray: the faces a ray passes through (RAYFIR), and the
// edges, vertices and free curves of a body that pass within an aperture of
// it (PICKEN). Both answer in order of distance along the ray from its start
// point; entities of equal distance keep the body's order.
//
// Both fail with KERR_null_argument for a missing pointer, KERR_bad_tag for
// a dead tag, KERR_wrong_class for a tag that is no body, KERR_bad_argument
// for a non-finite point, a zero direction or a negative aperture, and then
// hand out no lists. Every list handed out belongs to the caller.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// The faces of the body that the ray from point[3] along direction[3]
// passes through, ahead of the point, nearest first: new lists of the faces
// (10003) and of the points where the ray meets them (10002, 3 reals each);
// *count hits. A ray through an edge meets both its faces there. *nhits
// above 0 keeps only that many of the nearest; 0 or less keeps all. No hit
// is no failure: *count 0 and empty lists.
NOXK_API void RAYFIR(const PK_ENTITY_t* body, const double* point, const double* direction,
                     const int* nhits, PK_ENTITY_t* faces, PK_ENTITY_t* points, int* count,
                     int* ifail);

// The entities of class *cls of the body that come within *aperture (a
// distance) of the ray from point[3] along direction[3]: 5002 its edges,
// 5001 its vertices, 2002 the free curves of its part (construction and
// silhouette curves); each once, at its place nearest the ray. Option 13691
// (PICK_forward) keeps what lies ahead of the point; without it the whole
// line picks. New lists: the entities (10003), their parameters along the
// ray, which are distances from the point (10002), how far each lies from
// the ray (10002) and the point of each entity nearest the ray (10002,
// 3 reals each); *count hits, nearest along the ray first. An unknown
// option or class is KERR_bad_argument.
NOXK_API void PICKEN(const PK_ENTITY_t* body, const double* point, const double* direction,
                     const double* aperture, const int* nopts, const int* opts, const int* cls,
                     PK_ENTITY_t* entities, PK_ENTITY_t* rayParams, PK_ENTITY_t* distances,
                     PK_ENTITY_t* points, int* count, int* ifail);

}  // extern "C"
