// Reshaping B-curves before they are lofted or swept together: making them
// compatible (one order and knot vector) and snapping a nearly planar curve
// onto its plane. Replaced array entries are deleted; returned curves that
// differ from the input are the caller's.
#pragma once

#include "geometry/gcCurve_w.h"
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
// A curve whose control points lie within 1e-6 per point of a plane (the
// face's plane, or without a face a coordinate plane x, y or z = const)
// with its control points moved onto it; the same curve when none moves
// (already on it within 1e-8, too far off, or two points or fewer).
GC_API gcCurve_w* gc_snapBcurveToPlane(gcCurve_w* curve, gcFace_w* face);
