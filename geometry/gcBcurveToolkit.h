// The B-curve toolkit: reads the kernel's record of a B-curve into plain
// arrays, edits them and asks the kernel for a new curve. Every function
// takes a kernel B-curve; a function that may hand back its input returns a
// new curve whenever it changed anything and never deletes the input
// (knot insertion aside, which refines the curve in place). Arrays handed
// out are new and the caller's: reals and integers with delete[], points
// with delete[].
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "session/gcExport.h"

#include <vector>

// A B-curve record as the toolkit edits it.
struct gcBcurveRecord_c {
  int dim = 3, order = 0, count = 0;
  int periodic = 0;             // 1: periodic (count + 1 knots)
  std::vector<double> coords;   // count x dim
  std::vector<double> knots;
  int knotCount() const { return periodic ? count + 1 : count + order; }
};

// The record of a B-curve (OUBSPC); coordinates only when asked. False when
// the curve is not a B-curve or the kernel fails.
GC_API bool gc_readBcurve(const gcCurve_w* curve, gcBcurveRecord_c* record, bool withCoords);
// A new curve from a record (CRBSPC, periodic when record.periodic); null
// when the kernel refuses it.
GC_API gcCurve_w* gc_makeBcurve(const gcBcurveRecord_c& record);

// The knot count; *knots (may be null) = new array of the knot vector,
// *order (may be null) = the order. 0 when the curve cannot be read.
GC_API int gc_getBcurveKnots(gcCurve_w* curve, double** knots, int* order);
// The control count; *points = new array of the control points (x, y, z).
GC_API int gc_getBcurveCtrlPoints(gcCurve_w* curve, mgPoint_c** points);
// The number of distinct values of values[0..count-1] (non-decreasing):
// neighbours within 1e-16 of the value just before are one value. New
// arrays of the values and their multiplicities when asked.
GC_API int gc_getDistinctKnots(int count, const double* values, double** distinct,
                               int** multiplicities);
GC_API int gc_getBcurveDistinctKnots(gcCurve_w* curve, double** distinct, int** multiplicities,
                                     int* order);
// Points of the curve at its distinct knot values (a periodic curve gives
// its seam twice, first and last); their number. *params (may be null) =
// new array of those values.
GC_API int gc_getBcurveKnotPoints(gcCurve_w* curve, mgPoint_c** points, double** params);
// Inserts one knot at t into the curve itself (ADPAPE). With a fraction f,
// nothing is inserted within f x the span length of either end of any span
// of the distinct knots. 1 when inserted; 0 when skipped or refused (the
// curve then as it was).
GC_API int gc_insertBcurveKnot(gcCurve_w* curve, double t, const double* fraction);

// A new curve with the record of shapeSource and the knots of knotSource
// (the counts must agree); null when they do not or the kernel refuses.
GC_API gcCurve_w* gc_rebuildBcurveOnKnots(gcCurve_w* knotSource, gcCurve_w* shapeSource);
// The curve itself when its parameters run from 0 to 1 (within 1e-8), else
// a new curve with the knots mapped onto [0, 1]; null when the kernel fails.
GC_API gcCurve_w* gc_normaliseBcurveParams(gcCurve_w* curve);
// A new curve whose first and last control points are start and end.
GC_API gcCurve_w* gc_setBcurveEndPoints(gcCurve_w* curve, const mgPoint_c& start,
                                        const mgPoint_c& end);
// The curve itself, or a new one on [0, 1] and, for a single rational
// segment, with end weights 1 (the same point set).
GC_API gcCurve_w* gc_standardiseBcurve(gcCurve_w* curve);
