// B-curves in piecewise polynomial form, for neutral exchange files.
//
// Power form (TOKEN_PW_power): s segments one after another, each k rows
// of d reals, the rows the coefficients of ascending powers of a local
// parameter running over [0, 1] (so the sum of a segment's rows is its end
// point). d = 3 for polynomial curves; d = 4 for rational ones, the rows then
// homogeneous (w x, w y, w z, w). The breakpoints are 0, 1, ... s.
#pragma once

#include "kernel/api/nox_kernel.h"

enum {
  TOKEN_PW_bezier = 13651,   // not made by this kernel
  TOKEN_PW_hermite = 13652,  // not made by this kernel
  TOKEN_PW_power = 13653,
  TOKEN_PW_taylor = 13654    // not made by this kernel
};

extern "C" {

// The power form of a B-curve (a periodic one is cut at its seam): *dim,
// *order, *segments and a new kernel list *coeffs of segments x order x dim
// reals. *form must be TOKEN_PW_power (KERR_bad_argument otherwise);
// KERR_wrong_class for a curve that is not a B-curve.
NOXK_API void OUPWPC(const PK_ENTITY_t* curve, const int* form, int* dim, int* order,
                     int* segments, int* coeffs, int* ifail);

// A new B-curve (clamped, on 0 .. segments) from a power form. Segment j + 1
// must start where segment j ends (within 1e-6); KERR_bad_argument for that,
// for dim other than 3 or 4, an order outside 2 .. KBCURVE_max_order, no
// segments, values that are not finite, a weight that is not above 0, or a
// form other than TOKEN_PW_power. The inputs stay the caller's.
NOXK_API void CRPWPC(const int* dim, const int* order, const int* segments,
                     const double* coeffs, const int* form, PK_ENTITY_t* curve, int* ifail);

}  // extern "C"
