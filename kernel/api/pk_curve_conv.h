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
  KERR_curve_not_exact = 10,  // CRCUPC: the curve has no exact B-curve form
  BSCU_cubic = 13901,         // OUBSCU: approximations of degree 3 at most
  BSCU_polynomial = 13902     // OUBSCU: no weights: rational forms are approximated
};

typedef struct PK_CURVE_make_bcurve_o_s {
  int o_t_version;     // 1
  PK_LOGICAL_t cubic;       // an approximation is of degree 3 at most
  PK_LOGICAL_t polynomial;  // no weights: rational forms are approximated
  double tolerance;    // above 0: how far an approximation may stray
} PK_CURVE_make_bcurve_o_t;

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

// A new B-curve of *curve (its base when trimmed) over the interval of its
// parameters: exact in the layouts above for lines, circles, ellipses and
// B-curves (*exact 1), else (or for a rational form when polynomial is
// asked) a polynomial approximation within the tolerance (*exact 0;
// KERR_geometry_failure when none is found). On [0, 1].
// KERR_bad_argument for an empty or non-finite interval, another record
// version or a tolerance not above 0.
NOXK_API PK_ERROR_code_t PK_CURVE_make_bcurve(PK_CURVE_t curve, PK_INTERVAL_t interval,
                                              const PK_CURVE_make_bcurve_o_t* options,
                                              PK_BCURVE_t* bcurve, PK_LOGICAL_t* exact);

// The B-curve record (as OUBSPC) of any curve: an untrimmed B-curve's own,
// a trimmed curve's piece, other kinds exactly where they have an exact form
// and otherwise approximated within *tolerance. Options (*nopts of opts):
// BSCU_cubic, BSCU_polynomial. New lists as OUBSPC's.
NOXK_API void OUBSCU(const PK_ENTITY_t* curve, const double* tolerance, const int* nopts,
                     const int* opts, int* dim, int* order, int* count, int* coords, int* knots,
                     int* props, int* nprops, int* ifail);

}  // extern "C"
