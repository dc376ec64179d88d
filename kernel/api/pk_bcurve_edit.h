// Edits that make new B-curves from several: joining a chain end to start.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

typedef int PK_BCURVE_t;

typedef struct PK_BCURVE_join_o_s {
  int o_t_version;         // 1
  double tolerance;        // ends of consecutive curves this close meet (> 0)
  int reparameterise;      // 0 (the default): each curve keeps its own parameter length
  double smoothing;        // accepted for callers' records (>= 0); every joint stays a knot
} PK_BCURVE_join_o_t;

#define PK_BCURVE_join_o_m(o) \
  ((o).o_t_version = 1, (o).tolerance = 1.0e-6, (o).reparameterise = 0, (o).smoothing = 0.0)

// One new B-curve running through the n_bcurves B-curves in the given order:
// the end of each must lie within options->tolerance of the start of the
// next (KERR_bcurve_join_gap otherwise, nothing made). The pieces keep their
// shapes and their parameter lengths, laid end to end from the first curve's
// start parameter; every joint is a knot of multiplicity degree (C0) whose
// point is the midpoint of the two ends. Curves of lower degree are raised
// to the highest; one rational piece makes the whole curve rational.
// *n_params (may be null with params) = n_bcurves + 1 and *params (a new
// array, PK_MEMORY_free) = the parameter of every piece's start, then the
// end parameter. KERR_wrong_class for an entry that is not an untrimmed
// B-curve, KERR_bad_argument for n_bcurves < 1 or bad options.
NOXK_API PK_ERROR_code_t PK_BCURVE_join(int n_bcurves, const PK_BCURVE_t* bcurves,
                                        const PK_BCURVE_join_o_t* options,
                                        PK_BCURVE_t* bcurve, int* n_params, double** params);

typedef struct PK_BCURVE_make_matched_o_s {
  int o_t_version;  // 1
} PK_BCURVE_make_matched_o_t;

// The n_bcurves B-curves made compatible into results[n_bcurves] (the
// caller's array): one degree (the highest, by exact elevation), one
// parameter range [0, 1], one knot vector (the union of all knots at their
// largest multiplicity) and one periodicity, each shape unchanged. A
// result is the input tag itself when nothing about that curve changed,
// else a new curve the caller owns. KERR_wrong_class for an entry that is
// not a B-curve, KERR_bad_argument for n_bcurves < 1, bad options or
// periodic curves among open ones (nothing made); KERR_geometry_failure
// when the knots cannot be merged.
NOXK_API PK_ERROR_code_t PK_BCURVE_make_matched(int n_bcurves, const PK_BCURVE_t* bcurves,
                                                const PK_BCURVE_make_matched_o_t* options,
                                                PK_BCURVE_t* results);

}  // extern "C"
