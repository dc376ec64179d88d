// Knot-vector tools of the B-surface deformation (gcBsurface_w::
// deformToBoundaryCurves): merging two knot vectors, and the falloff
// weights that spread a boundary's displacement across a net. Arrays
// handed out are new and the caller's (delete[]).
#pragma once

#include "session/gcExport.h"

// The knots B lacks to contain A (with multiplicity) into *missingInB and
// those A lacks to contain B into *missingInA; distinct values within 1e-6
// are one value. Null arrays when nothing is missing; with a null count
// pointer the corresponding list is not handed out. Returns nA plus the
// number of knots missing in A.
GC_API int gc_mergeKnotVectors(int nA, const double* A, int nB, const double* B,
                               int* nMissingInA, double** missingInA, int* nMissingInB,
                               double** missingInB);
// n weights g[i], the knot averages (Greville abscissae) of the order and
// knots measured from the first: 0 ... the knot range on a clamped vector.
// Null for an order below 2, n below 1 or too few knots.
GC_API double* gc_knotAverages(int order, int n, int nKnots, const double* knots);
// n control values of (t - t0)^2 on the order and knots; null for an order
// below 3 or too few knots.
GC_API double* gc_knotSquares(int order, int n, int nKnots, const double* knots);
// n control values of 3x^2 - 2x^3 (x = t - t0), which leaves both ends with
// zero slope; null for an order below 4 (the cubic has no exact lower-order
// form) or too few knots.
GC_API double* gc_knotSmoothstep(int order, int n, int nKnots, const double* knots);
