// Where a point or a parameter pair lies on a face, and whether a face is
// exactly its parameter box.
//
// Every call fails with KERR_null_argument for a missing pointer,
// KERR_bad_tag for a dead tag and KERR_wrong_class for an entity that is not
// a face, and then writes nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

enum {
  FACE_POINT_uv = 2,   // ENPIFA: the values are a parameter pair (u, v)
  FACE_POINT_xyz = 3,  // ENPIFA: the values are a point (x, y, z)
  KERR_point_off_face = 914  // ENPIFA: the point lies off the face's surface
};

extern "C" {

// Where the point lies against the face: *answer QUERY_in (5701) within the
// face's bounds, QUERY_out (5702) outside them, QUERY_on (5703) on them.
// *form says what values holds (FACE_POINT_uv or FACE_POINT_xyz); a point is
// taken at its foot on the face's surface and must lie within 1e-6 of it,
// else KERR_point_off_face. Parameters of a periodic surface may be given in
// any period. KERR_bad_argument for another form; KERR_geometry_failure for
// a face without a surface or a point without a foot.
NOXK_API void ENPIFA(const PK_ENTITY_t* face, const int* form, const double* values,
                     int* answer, int* ifail);

// 1 into *is_uvbox when the face's boundary is exactly the rectangle of its
// parameter box (one loop whose every edge runs along a side of the box),
// else 0. KERR_geometry_failure for a face without a surface.
NOXK_API PK_ERROR_code_t PK_FACE_is_uvbox(PK_ENTITY_t face, PK_LOGICAL_t* is_uvbox);

// A fault of a pair of faces: where their section leaves their boundaries.
enum { PK_FACE_pair_faces_clash = 13818 };  // the faces cross or overlap
typedef struct PK_FACE_pair_fault_s {
  int state;        // PK_FACE_pair_faces_clash
  double point[3];  // a point of the offending section
} PK_FACE_pair_fault_t;
// The faults of two different faces against each other: they are consistent
// when they meet only along their boundaries (a shared edge, touching
// edges); a section running through the inside of either face is a fault.
// *n_faults is 0 or 1; *faults (may be null) a new array of them (the
// caller's, PK_MEMORY_free; null for none). KERR_bad_argument for one face
// twice.
NOXK_API PK_ERROR_code_t PK_FACE_check_pair(PK_ENTITY_t face1, PK_ENTITY_t face2, int* n_faults,
                                            PK_FACE_pair_fault_t** faults);

}  // extern "C"
