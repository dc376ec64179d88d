// B-curves (class 3005) by their record, knot insertion, and interpolating
// splines.
//
// The B-curve record:
//   dim      3 (x, y, z per control point) or 4 (x, y, z and the weight; the
//            coordinates are Cartesian, not multiplied by the weight)
//   order    k = degree + 1, 2 .. KBCURVE_max_order
//   count    n control points
//   coords   n x dim reals, control point by control point
//   knots    n + k non-decreasing reals; a periodic curve has n + 1, the first
//            and last one period apart. The first span [t0, t1] is governed
//            by control points 0 .. k-1. Readers give t0 once and put the
//            whole seam multiplicity at the end.
//   props    property tokens: TOKEN_BCURVE_periodic, or none
// Six-letter calls: every argument by address, the failure code last; a tag
// output is 0 and list outputs are 0 on failure, other outputs untouched.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// A new B-curve from a record. KERR_bad_argument when dim, order or count is
// out of range, a value is not finite, a weight is not above 0, knots
// decrease, a knot's multiplicity is above the degree (above the order at
// the ends of an open curve), the range is empty, or a property is not
// TOKEN_BCURVE_periodic. The inputs stay the caller's.
NOXK_API void CRBSPC(const int* dim, const int* order, const int* count, const double* coords,
                     const double* knots, const int* nprops, const int* props,
                     PK_ENTITY_t* curve, int* ifail);

// The record of a B-curve: new kernel lists the caller deletes, *coords (reals,
// n x dim), *knots (reals) and *props (integers, *nprops of them: 1 with
// TOKEN_BCURVE_periodic for a periodic curve, else 0 and an empty list).
// KERR_wrong_class for a curve that is not a B-curve (a trimmed one too).
NOXK_API void OUBSPC(const PK_ENTITY_t* curve, int* coords, int* dim, int* order, int* count,
                     int* knots, int* props, int* nprops, int* ifail);

// Inserts one knot at *value into a B-curve in place: the curve keeps its
// tag and shape and gains one knot and one control point (trimmed curves on
// it follow). *token must be TOKEN_KNOT_curve. KERR_bcurve_knot_refused, and
// the curve unchanged, when the knot there is already of full multiplicity
// (the degree; the order at an end of an open curve); KERR_bad_argument when
// *value lies outside the curve's range. A periodic curve takes its seam at
// either end of the range.
// A B-surface (pk_bsurface.h) takes TOKEN_KNOT_surf_u (a u knot, one more
// column of control points) or TOKEN_KNOT_surf_v (a v knot, one more row),
// with the same refusals; other surfaces give KERR_wrong_class.
NOXK_API void ADPAPE(const PK_ENTITY_t* entity, const double* value, const int* token,
                     int* ifail);

// A cubic B-curve through *npoints points (points[3 npoints]) with options
// tokens[i] / values[i] (*nopts of them; values are list tags or 0):
//   TOKEN_SPLINE_cubic       (0)   accepted; cubic is what this kernel makes
//   TOKEN_SPLINE_params      list  parameters, one per point (npoints + 1 for
//                                  a periodic curve: the last closes it)
//   TOKEN_BCURVE_periodic    (0)   a periodic curve through the points; the
//                                  derivative options are then ignored
//   TOKEN_SPLINE_start_deriv list  three reals: the first derivative at the start
//   TOKEN_SPLINE_end_deriv   list  the same at the end
// Without parameters they are chord lengths from 0. KERR_spline_coincident
// when two consecutive points (or, periodic, the last and the first) lie
// within 1e-7; KERR_bad_argument for fewer than 2 points (3 periodic), an
// unknown token, a list of the wrong length or parameters that do not
// increase.
NOXK_API void CRSPPC(const int* npoints, const double* points, const int* nopts,
                     const int* tokens, const int* values, PK_ENTITY_t* curve, int* ifail);

// The points a B-curve passes through as a spline: those CRSPPC
// interpolated (in order, moved and reversed with the curve), or, for
// another B-curve or one changed off them, its points at its distinct knots
// (a periodic curve's seam once). *npoints of them in a new real list
// *points (three reals each, the caller's). KERR_wrong_class for any other
// curve, a trimmed one included.
NOXK_API void OUSPPC(const PK_ENTITY_t* curve, int* npoints, PK_ENTITY_t* points, int* ifail);

// The interior parameters of a B-curve where its tangent direction jumps
// (by more than 1e-8 radians), ascending: *n_params of them in a new array
// *params (PK_MEMORY_free; null when there are none).
NOXK_API PK_ERROR_code_t PK_BCURVE_find_g1_discontinuity(PK_CURVE_t bcurve, int* n_params,
                                                         double** params);

}  // extern "C"
