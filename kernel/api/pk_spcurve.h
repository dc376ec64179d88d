// SP-curves: B-spline curves in the (u, v) parameter space of a surface
// (class 3006), and sheets bounded by loops of them.
//
// Parameter-space data are a B-curve record in two dimensions: dim 2 gives
// (u, v) per control point, dim 3 (u, v, w) with the weight w (u and v not
// multiplied by it); knots count + order, or count + 1 for a periodic curve,
// by the rules of CRBSPC. An SP-curve is a curve like any other to every
// curve reader, evaluator, projection, CRTRCU, COPYEN, DELENT and edge
// maker: it is the surface's points along the parameter-space curve, with
// that curve's parameter. It keeps its own copy of the surface it was made
// on, so it lives on when the surface entity is deleted and does not follow
// later changes to it. NEGENT reverses it (both curves together); APPTRA
// takes rigid motions only (KERR_geometry_failure otherwise).
#pragma once

#include "kernel/api/nox_kernel.h"
#include "kernel/api/tokens_spcurve.h"

extern "C" {

// SP-curves on *surface from parameter-space data: a new tag list in *curves
// (type 10003, the caller's) holding *ncurves of them. *periodic 1 makes a
// periodic curve (then the knots are count + 1). With *split non-zero a
// curve that is not tangent-continuous is made as one SP-curve per smooth
// piece, in order; with 0 it is one SP-curve. KERR_bad_argument for data that
// are no curve (dimension other than 2 or 3, knots decreasing or too
// repeated, weights not above 0); KERR_geometry_failure when the surface's
// points along it cannot be followed (a curve through a surface's
// singularity).
NOXK_API void CRSPCU(const PK_ENTITY_t* surface, const int* dim, const int* order,
                     const int* count, const double* coords, const double* knots,
                     const int* periodic, const int* split, PK_ENTITY_t* curves, int* ncurves,
                     int* ifail);

// SP-curves on *surface that follow *curve (any curve; a trimmed curve over
// its range) within *tolerance: a new tag list in *curves with *ncurves of
// them. *split non-zero allows one SP-curve per tangent-continuous piece;
// with 0 the answer is one SP-curve. *check non-zero refuses, with
// KERR_spcurve_tolerance (980), a result whose points stray from the curve
// by more than the tolerance (a curve off the surface, or one the fit cannot
// follow that closely), so that a caller can retry with a larger one; with
// 0 the best fit is taken.
NOXK_API void CRSPTC(const PK_ENTITY_t* surface, const PK_ENTITY_t* curve, const double* tolerance,
                     const int* split, const int* check, PK_ENTITY_t* curves, int* ncurves,
                     int* ifail);

// The parameter-space data of an SP-curve: new real lists *coords
// (count x dim) and *knots (count + order, or count + 1 when periodic), the
// dimension (2, or 3 when rational), order, count and *periodic (0 or 1).
// KERR_wrong_class for any other curve (a trimmed SP-curve included: ask its
// base, OUTRCU).
NOXK_API void OUSPCU(const PK_ENTITY_t* curve, int* coords, int* dim, int* order, int* count,
                     int* knots, int* periodic, int* ifail);

// A sheet body of one face on *surface bounded by loops of SP-curves:
// *loops is a tag list of tag lists, one per loop, each holding its curves
// in order along the loop (SP-curves or trimmed curves on SP-curves, read in
// the parameter space of *surface). The surface and the curves stay the
// caller's; the face lies on a copy of the surface. *flag non-zero orients
// the loops by their places (the one round the others outer, the rest
// holes); 0 takes them as given (outer loop counter-clockwise in (u, v)).
// options[0..*noptions-1] are TSFA_* option tokens (tokens_spcurve.h).
// *tolerance (at least *min_tolerance, which is at least 1e-8) is the largest
// gap closed between the end of one curve and the start of the next.
// *state is one of the TSFA_* states; a sheet is made for every state (the
// gaps closed whatever their size) and is the caller's. KERR_sheet_loops
// (981) for an empty loop or a curve that is no SP-curve, KERR_bad_argument
// for a tolerance below the minimum or an unknown option,
// KERR_geometry_failure when no face can be made from the loops.
NOXK_API void CRTSFA(const PK_ENTITY_t* surface, const int* flag, const PK_ENTITY_t* loops,
                     const double* tolerance, const double* min_tolerance, const int* noptions,
                     const int* options, PK_ENTITY_t* sheet, int* state, int* ifail);

}  // extern "C"
