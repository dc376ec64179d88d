// Reshaping B-curves before they are lofted or swept together: making them
// compatible (one order and knot vector) and snapping a nearly planar curve
// onto its plane. Replaced array entries are deleted; returned curves that
// differ from the input are the caller's.
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "session/gcExport.h"

class gcFace_w;

// Makes the n B-curves compatible (same dimension, order, control count,
// periodicity and knot vector), replacing the array's entries (the old
// curves are deleted). With `smooth`, each is first smoothed at its C0
// knots. When the kernel cannot match two curves, each gains the other's
// knots (values within 1e-4 of the range count as present). 1 when the
// curves end up compatible; 0 otherwise (more than two: as after the
// smoothing; two: with the knots inserted).
GC_API int gc_makeMatchedBcurves(int n, gcCurve_w** curves, int smooth);
// When the first curve's knot vector has spans shorter than fraction x its
// range (and longer than 1% of that), every curve of the array (sharing
// that knot vector: matched curves) is refitted through its points at the
// remaining distinct knots, piece by piece between C0 joints of cubic
// multiplicity (3), the pieces joined on equal shares of [0, 1].
// Knots of multiplicity 3 or more and the first and last knot stay; a
// short last span goes with the knot before it. Replaced entries are
// deleted; a curve whose refit fails stays as it was. option13721 is the
// fit's cubic option.
GC_API void gc_dropShortKnotSpans(int n, gcCurve_w** curves, double fraction, int option13721);
// A closed curve re-seamed to start at its point nearest `point`: a
// periodic B-curve gets a knot there (unless one lies within 0.0005 of the
// span) and its knots and control points turned round to start at it; the
// curve itself keeps the inserted knot. A closed curve that is not periodic
// is rejoined from its two pieces either side of that point. The same
// curve when it is not closed, already starts within 1e-6 of the point, or
// cannot be re-seamed; otherwise a new curve (the caller's) with the same
// point set.
GC_API gcCurve_w* gc_reseamClosedBcurve(gcCurve_w* curve, const mgPoint_c& point);
// A curve whose control points lie within 1e-6 per point of a plane (the
// face's plane, or without a face a coordinate plane x, y or z = const)
// with its control points moved onto it; the same curve when none moves
// (already on it within 1e-8, too far off, or two points or fewer).
GC_API gcCurve_w* gc_snapBcurveToPlane(gcCurve_w* curve, gcFace_w* face);
