// Sheets copied from faces, sweeps and revolutions of sheets and wires, and
// the calls that change the faces of a body in place: a face's surface
// detached and another attached, edges made exact again, hollowing and
// tapering.
//
// Every call fails with KERR_null_argument for a missing pointer,
// KERR_bad_tag for a dead tag and KERR_wrong_class for an entity of another
// class, and then changes nothing and makes nothing. A body changed in place
// keeps its tag; its faces, edges and vertices keep theirs through the
// operation's history (kernel/README.md, History). Kernel lists handed out
// belong to the caller.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// A new sheet body made of copies of the faces (*nfaces of them, at least
// one, all of one body): faces that share an edge in their body share it in
// the sheet. The copies, their loops, edges and vertices carry the
// attributes of what they copy; edges run as the originals do. The faces'
// body is not changed. KERR_bad_argument for no face, a face given twice or
// faces of different bodies.
NOXK_API void CRSHFA(const int* nfaces, const PK_ENTITY_t* faces, PK_ENTITY_t* sheet, int* ifail);

// Sweeps a sheet of one face, or a wire, along the vector (3 reals) in
// place: the sheet becomes a solid, the wire a sheet, under the same tag.
// The sheet's face is carried to the far end with its tag and attributes,
// and so are its edges and vertices; the face left at the start is new and
// carries nothing. One lateral face is made per edge: *lateral gets a new
// tag list of them, *from a tag list of the edge each was swept from (the
// body's edge order), *n their number. *state is SWEEP_state_ok, or
// SWEEP_state_invalid when the vector lies in the sheet's plane, a loop of
// the sheet's face does not close or crosses itself or, with interface
// parameter 7 on, the result fails the body check (the body is changed all
// the same). KERR_bad_argument for a vector shorter than 1e-8,
// a sheet of more than one face, or a body that is neither a sheet nor a
// wire. On a failure the outputs are 0 and the body is as it was.
NOXK_API void SWEENT(const PK_ENTITY_t* body, const double* vector, PK_ENTITY_t* lateral,
                     PK_ENTITY_t* from, int* n, int* state, int* ifail);

// Revolves a sheet or a wire about the axis through point (3 reals) along
// axis (3 reals) by angle radians (right-hand rule) in place, as SWEENT
// sweeps. A turn within 1e-8 of 2 pi (either sign) is a full turn: it leaves
// no end faces, the sheet's face dies, and its edges become the seams that
// close the lateral faces (dead to queries of the body's edges, alive for
// their attributes until the body goes). KERR_bad_argument for a zero axis
// or angle, an angle beyond a full turn, or a profile the axis crosses.
NOXK_API void SWIENT(const PK_ENTITY_t* body, const double* point, const double* axis,
                     const double* angle, PK_ENTITY_t* lateral, PK_ENTITY_t* from, int* n,
                     int* state, int* ifail);

// Detaches the surface of a face, or the curve of an edge: the entity
// becomes free (the caller's to delete or attach again) and the face or
// edge keeps its shape until ATTGEO gives it another.
NOXK_API void DETGEO(const PK_ENTITY_t* entity, int* ifail);

// Attaches a free surface to a face in place of the one it lies on: the face
// keeps its tag, loops, edges and attributes, and its edges are laid onto
// the new surface (their tolerance grows where they lie off it). *sense 1:
// the face's normal runs against the surface's normal; 0: with it. The
// surface entity then belongs to the body. KERR_bad_argument for a surface
// that belongs to something, KERR_geometry_failure when the edges cannot be
// laid onto it. On an edge: the edge is laid onto a free curve that runs
// with it (*sense 1; 0 is refused), its range where its vertices lie on the
// curve; KERR_geometry_failure when a vertex lies off the curve (beyond its
// tolerance, at least 1e-6).
NOXK_API void ATTGEO(const PK_ENTITY_t* entity, const PK_ENTITY_t* geometry, const int* sense,
                     int* ifail);

// Hollows a solid in place into a shell of the thickness (positive: the
// material is kept inside the old faces; negative: added outside), open at
// the faces of the tag list openFaces. faces and thicknesses (a tag list and
// a real list of equal length, or both 0) give faces of their own
// thickness. *flag and *option are not read. tolerance (above 0) is the
// accuracy of the offset surfaces. *inner gets a new tag list of the faces
// the hollow made, *kept one of the body's faces it kept; *other is 0.
// *state: OFFSET_state_ok, OFFSET_state_failed, OFFSET_state_self_intersect,
// or OFFSET_state_bad_face (a face not of the body); on any state but
// OFFSET_state_ok the body is as it was and the lists are 0.
NOXK_API void HOLLBY(const PK_ENTITY_t* body, const double* thickness, const int* flag,
                     const PK_ENTITY_t* openFaces, const PK_ENTITY_t* faces,
                     const PK_ENTITY_t* thicknesses, const double* tolerance, const int* option,
                     PK_ENTITY_t* inner, PK_ENTITY_t* kept, PK_ENTITY_t* other, int* state,
                     int* ifail);

// Tapers faces of one body in place about the plane through point (3 reals)
// normal to direction (3 reals): each face turns about its line in that
// plane so that it leans by angle radians from the direction, narrowing the
// body along the direction for a positive angle; the faces round them are
// extended or trimmed. *check non-zero: the result must pass the body check.
// *state SWEEP_state_ok; a taper that cannot be made is
// KERR_geometry_failure and leaves the body as it was.
NOXK_API void TAPFAS(const int* nfaces, const PK_ENTITY_t* faces, const double* point,
                     const double* direction, const double* angle, const int* check, int* state,
                     int* ifail);

// Installs drafted surfaces on faces of one body: face i turns about its
// reference edge ref_edges[i] (an edge of the face, or 0 for the plane
// through the first reference edge given) so that it leans by angle radians
// from direction, narrowing the body along the direction for a positive
// angle. tolerance is not read (the surfaces are exact). check non-zero: the
// result must pass the body check. KERR_geometry_failure leaves the body as
// it was.
NOXK_API PK_ERROR_code_t PK_FACE_install_surfs_isocline(int n_faces, const PK_ENTITY_t* faces,
                                                        const PK_ENTITY_t* ref_edges,
                                                        const double* direction, double angle,
                                                        double tolerance, int check);

}  // extern "C"
