// Scribing a curve onto a body (SCRIBE).
//
// Fails with KERR_null_argument for a missing pointer, KERR_bad_tag for a
// dead tag, KERR_wrong_class for a target that is no body or a curve that is
// no curve, and then changes nothing and makes nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Scribes the piece of the free *curve from start[3] to end[3] (start ==
// end on a closed curve: all of it, from that point round on a periodic
// curve, else from its start) onto the *target; the curve entity belongs to
// the target's body from then on.
//
// A minimum or wire body: the piece becomes a new edge on the curve. Where
// an end lies within 1e-6 of a vertex of the body the edge shares that
// vertex, so a chain of scribes grows into one wire; a minimum body's own
// vertex goes unless an end uses it. When the body's edges then close one
// planar loop, the loop bounds a face: the body becomes a sheet whose face
// normal follows the right-hand rule about the loop, run the way of the edge
// scribed first (a loop that is not planar stays a wire).
//
// A face of a sheet or solid: the piece, which must lie on the face, is
// imprinted. Where it runs across the face (or closes inside it) the face
// is split, the face keeping the piece of its tag and every piece its
// attributes; an edge that ends inside the face stays in it, with the face
// on both sides.
//
// Edges and faces already there keep their tags. New lists: *edges the new
// edges (10003), and when faces were made *faces those with *nfaces their
// number; otherwise *faces 0 and *nfaces 0. KERR_scribe_off_target (942)
// for an end farther than 1e-6 from the curve or a piece off the face,
// KERR_scribe_no_length (999) for a piece of no length, KERR_bad_argument
// for a curve that belongs to something already or a target body that is a
// solid, sheet or general body.
NOXK_API void SCRIBE(const PK_ENTITY_t* target, const PK_ENTITY_t* curve, const double* start,
                     const double* end, PK_ENTITY_t* edges, PK_ENTITY_t* faces, int* nfaces,
                     int* ifail);

}  // extern "C"
