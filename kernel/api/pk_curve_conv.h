// Exact B-curves of other curves.
//
// Layouts, all on [0, 1] (callers rebuild conics on these, so they are fixed):
// - line piece: order 2, two control points at the ends;
// - full circle or ellipse: periodic rational cubic of six control points, two
//   half turns, weights 1, 1/3, 1/3, 1, 1/3, 1/3, knots 0, .5, .5, .5, 1, 1, 1,
//   the start at the curve's parameter-0 point;
// - open arc of a circle or ellipse: rational cubic of seven control points,
//   two halves each a rational quadratic raised to a cubic, knots 0 x4, .5 x3,
//   1 x4;
// - B-curve: the piece, reparametrised to [0, 1].
#pragma once

#include "kernel/api/nox_kernel.h"

enum {
  KERR_curve_not_exact = 10  // CRCUPC: the curve has no exact B-curve form
};

extern "C" {

// A new B-curve of *curve (its base when it is trimmed) from the point
// start[3] to end[3], running in the curve's direction; on a closed curve the
// piece runs forward across the seam, and equal points give the whole curve
// from that point (a full conic starts at its parameter-0 point). The points
// are projected onto the curve; a piece shorter than 1e-9 is KERR_bad_argument.
// *option is kept for callers (any value, may be null). An unbounded line is
// converted between the points only.
NOXK_API void CRCUPC(const PK_ENTITY_t* curve, const double* start, const double* end,
                     const int* option, PK_ENTITY_t* bcurve, int* ifail);

}  // extern "C"
