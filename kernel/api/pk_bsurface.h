// B-surfaces (class 4006) by their record. Knot insertion into a B-surface
// is ADPAPE of pk_bcurve.h with TOKEN_KNOT_surf_u or TOKEN_KNOT_surf_v.
//
// The B-surface record:
//   dim        3 (x, y, z per control point) or 4 (x, y, z and the weight;
//              the coordinates are Cartesian, not multiplied by the weight)
//   orderU/V   degree + 1 per direction, 2 .. KBCURVE_max_order
//   nU, nV     control counts
//   coords     nV rows of nU control points, u running fastest: point (i, j)
//              starts at ((j nU) + i) dim
//   knotsU/V   n + order non-decreasing reals per direction; a periodic
//              direction has n + 1, the first and last one period apart.
//              Readers give the first knot once and put the whole seam
//              multiplicity at the end, as for B-curves.
//   props      TOKEN_BSURF_periodic_u and/or TOKEN_BSURF_periodic_v
// Six-letter calls: every argument by address, the failure code last; a tag
// output is 0 and list outputs are 0 on failure, other outputs untouched.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// A new B-surface from a record. KERR_bad_argument when a dimension, order
// or count is out of range, a value is not finite, a weight is not above 0,
// knots decrease or repeat beyond the degree (the order at the ends of an
// open direction), a range is empty or a property is unknown. The inputs
// stay the caller's.
NOXK_API void CRBSPS(const int* dim, const int* orderU, const int* orderV, const int* nU,
                     const int* nV, const double* coords, const double* knotsU,
                     const double* knotsV, const int* nprops, const int* props,
                     PK_ENTITY_t* surface, int* ifail);

// The record of a B-surface (a Bezier surface answers as one patch): new
// kernel lists the caller deletes, *coords and *knotsU / *knotsV (reals) and
// *props (integers, *nprops of them: TOKEN_BSURF_periodic_u before
// TOKEN_BSURF_periodic_v). KERR_wrong_class for any other entity.
NOXK_API void OUBSPS(const PK_ENTITY_t* surface, int* coords, int* dim, int* orderU,
                     int* orderV, int* nU, int* nV, int* knotsU, int* knotsV, int* props,
                     int* nprops, int* ifail);

}  // extern "C"
