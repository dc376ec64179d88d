// Queries on curves: chord polylines, intersections of two curves and the
// nearest point of a curve.
//
// A piece of a curve is given by two points on it (six reals: start, then
// end), which are taken to their nearest parameters. On a periodic curve the
// piece runs forward from start to end, across the seam if need be; equal
// points on a closed curve give the whole curve. On an open curve an end
// before the start gives the piece between them, run from the start point
// to the end point.
//
// Every call fails with KERR_null_argument for a missing pointer, KERR_bad_tag
// for a dead tag, KERR_wrong_class for an entity that is not a curve,
// KERR_bad_argument for values that are not finite, and then makes no list.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Chord polyline of the piece of *curve from start[3] to end[3]: *list is a
// new real list (the caller's) of 3n coordinates, n >= 2 points along the
// curve from the start point to the end point, both ends the curve's points
// at the ends' parameters; *length = 3n. No chord of the polyline strays
// further than *chord from the curve (*chord <= 0: KCURVE_min_chord), and
// with *angle > 0 the tangent turns by at most *angle radians along a chord.
// *third is not read. KERR_work_limit, nothing made, as soon as the
// polyline would need more than KCURVE_max_polyline_points points (checked
// while it grows, so the work stays bounded).
NOXK_API void OUCOCU(const PK_ENTITY_t* curve, const double* start, const double* end,
                     const double* chord, const double* angle, const double* third,
                     PK_ENTITY_t* list, int* length, int* ifail);

// Intersections of the piece of curve a between ends_a[6] with the piece of
// curve b between ends_b[6] (a null ends pointer: the whole curve), inside
// box[6] (low corner, high corner; null for no limit). *option is not read
// (0). Outputs, new lists the caller owns, *count entries each in order of
// increasing parameter on a: points (real list, three reals each),
// parameters on a and on b (real lists), kinds (integer list,
// TOKEN_INCUCU_*). Points of the two curves within KCURVE_meet_tolerance
// meet; the seam of a closed piece of a counts once. A stretch the curves
// share is reported by its two ends (coincident start and end). No
// intersection is no failure: *count = 0 and empty lists. KERR_bad_argument
// for a box whose low corner lies above its high corner.
NOXK_API void INCUCU(const PK_ENTITY_t* a, const double* ends_a, const PK_ENTITY_t* b,
                     const double* ends_b, const int* option, const double* box,
                     PK_ENTITY_t* points, PK_ENTITY_t* params_a, PK_ENTITY_t* params_b,
                     PK_ENTITY_t* kinds, int* count, int* ifail);

// CLPTEN (closest point on any entity, curves included) is in pk_query.h.

// Where the piece of *curve from start[3] to end[3] (both null: the whole
// curve; the rules of INCUCU) meets the whole of *surface, inside the box
// (box[0..2] low, box[3..5] high corner; may be null): new lists of the hit
// points (3 reals each), their curve parameters, their (u, v) on the surface
// and their kinds (TOKEN_INCUCU_simple, or _tangent where the curve touches
// the surface), in order along the piece; *count hits.
NOXK_API void INCUSU(const PK_ENTITY_t* curve, const double* start, const double* end,
                     const PK_ENTITY_t* surface, const double* box, PK_ENTITY_t* points,
                     PK_ENTITY_t* curveParams, PK_ENTITY_t* surfaceParams, PK_ENTITY_t* kinds,
                     int* count, int* ifail);

// ------------------------------------------------------------- INCUFA
// Kinds of the hits of a curve on a face: what the curve does there, from
// the state just before the hit to the state just after (outside the face,
// inside it, or running along its boundary). For a curve in the plane of a
// planar face "inside" is the face's region; for any other curve the face's
// material side (a crossing against the face's normal enters it).
enum {
  TOKEN_INCUFA_enter = 14803,           // outside -> inside
  TOKEN_INCUFA_leave = 14804,           // inside -> outside
  TOKEN_INCUFA_along_from_out = 14805,  // outside -> along the boundary
  TOKEN_INCUFA_along_to_out = 14806,    // along the boundary -> outside
  TOKEN_INCUFA_along_to_in = 14807,     // along the boundary -> inside
  TOKEN_INCUFA_along_from_in = 14808,   // inside -> along the boundary
  TOKEN_INCUFA_touch_in = 14809,        // meets the boundary, inside on both sides
  TOKEN_INCUFA_touch_out = 14810,       // meets the face, outside on both sides
  TOKEN_INCUFA_bound = 14811            // an end of the piece lying on the face
};
// Where the piece of *curve from start[3] to end[3] (both null: the whole
// curve; the rules of INCUCU) meets the bounded *face, in order along the
// piece: new lists (the caller's) of the hit points (3 reals each), their
// curve parameters, their (u, v) on the face's surface, their kinds
// (TOKEN_INCUFA_*) and the entity of the face's boundary each lies on (a
// tag list: the vertex, else the edge; 0 inside the face or on a seam);
// *count hits. A stretch the piece shares with the boundary is reported by
// its two ends. An end of the piece inside the face or on its boundary is a
// TOKEN_INCUFA_bound hit (none for a whole closed curve). No hit is no
// failure: *count = 0 and empty lists.
NOXK_API void INCUFA(const PK_ENTITY_t* curve, const double* start, const double* end,
                     const PK_ENTITY_t* face, PK_ENTITY_t* points, PK_ENTITY_t* curveParams,
                     PK_ENTITY_t* faceParams, PK_ENTITY_t* kinds, PK_ENTITY_t* entities,
                     int* count, int* ifail);
// At the point of *curve nearest point[3]: the unit tangent[3] in the
// direction of the parameter, the unit principal normal[3] (towards the
// centre of curvature; zero where the curve is straight), binormal[3] =
// tangent x normal, and *curvature >= 0. KERR_geometry_failure where the
// tangent is undefined or no nearest point is found.
NOXK_API void ENPOGC(const PK_ENTITY_t* curve, const double* point, double* tangent,
                     double* normal, double* binormal, double* curvature, int* ifail);

}  // extern "C"
