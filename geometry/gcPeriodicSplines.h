// Periodic B-spline data made non-periodic, and the parameter-space pole
// layouts, for exchange formats that want clamped knot vectors.
//
// Curve data: dimension (reals per pole), order, pole count, poles pole by
// pole, and a periodic curve's pole count + 1 knots (the first and last one
// period apart). A parameter-space curve has 2 reals per pole, or 3 when
// rational (u, v, w).
#pragma once

#include "session/gcExport.h"

// The periodic curve's data (poleCount poles of *dimension reals, poleCount
// + 1 knots) as the same curve with a clamped knot vector: the kernel makes
// the periodic curve, takes the knot at its seam to full multiplicity and
// reads it back. With parameterSpace set the poles are (u, v) or (u, v, w)
// and *dimension stays as given. Outputs: *knotCountOut = *poleCountOut +
// order knots and the poles in new arrays the caller releases with
// delete[]. Data the kernel refuses (order below 2, too few poles, knots
// that do not increase) gives counts 0 and null arrays; nothing is left
// in the kernel either way.
GC_API void convertToNonPeriodic(int parameterSpace, int* dimension, int order, int poleCount,
                                 double* knots, double* poles, int* knotCountOut,
                                 int* poleCountOut, double** knotsOut, double** polesOut);


// A clamped knot vector of count + extra values from count periodic knots:
// knots[i] at order - 1 + i, knots[0] before them, and the end filled from
// the front mirrored about the last knot. A new array (delete[]).
GC_API double* replicate_periodic_knots(int order, int count, const double* knots, int extra);

// A periodic record read back from the kernel with its seam at full
// multiplicity (n poles, n + 1 knots) as clamped data: the poles once round
// and the first again where the seam asks (*poleCountOut of them), and the
// knots clamped at both ends (*poleCountOut + order). New arrays
// (delete[]); nulls and 0 for data that is not a record.
GC_API void standardise_periodic_curve(double** polesOut, int* poleCountOut, double** knotsOut,
                                       double* poles, int dimension, int order, int n,
                                       double* knots);
