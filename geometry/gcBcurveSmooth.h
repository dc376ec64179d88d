// Preparing joined B-curves for lofts and sweeps: closed curves made
// periodic, C0 joints smoothed, long spans refined, repeated knots refitted.
// A C0 joint is a distinct interior knot of multiplicity order - 1 (on a
// periodic curve the seam, which readers give at the end of the knots).
// Functions that may hand back their input return a new curve whenever they
// changed anything and never delete the input; knot insertion refines the
// given curve in place.
#pragma once

#include "geometry/gcCurve_w.h"
#include "session/gcExport.h"

// The curve with every C0 joint smoothed (see gc_smoothBcurveC0Knot); the
// same curve when nothing changed, else a new one. A closed curve is made
// periodic first (with its end legs parallel when tangentTest is set).
GC_API gcCurve_w* gc_smoothBcurveC0Knots(gcCurve_w* curve, int tangentTest, int count,
                                         double step, int repeat);
// Smooths the joint at the knot value u: `count` knots are inserted into the
// curve itself on each side at `step` fractions of the neighbouring spans,
// then one copy of the joint knot and the control point at the joint go.
// With `repeat` the passes (at most 4) go on, closer to the joint, while the
// result misses the joint's point by more than tol. With tangentTest a real
// corner (tangents differing in direction, either sense passes) is kept.
// The input curve when nothing was done, else a new curve.
GC_API gcCurve_w* gc_smoothBcurveC0Knot(gcCurve_w* curve, double u, double tol,
                                        int tangentTest, int count, double step, int repeat);
// A new periodic curve with the same shape for a closed open-ended curve
// (its seam a C0 joint); with requireParallel only when the first and last
// legs of the control polygon are parallel. Otherwise the same curve.
GC_API gcCurve_w* gc_makeClosedBcurvePeriodic(gcCurve_w* curve, int requireParallel);
// Inserts two knots, at a third and two thirds, into every span whose chord
// between knot points exceeds three times the mean chord.
GC_API void gc_refineLongBcurveSpans(gcCurve_w* curve);
// The same curve when no interior knot is repeated; else a new cubic through
// the curve's knot points (after refining around each repeated knot) at
// their parameters; null when the kernel refuses it.
GC_API gcCurve_w* gc_refitBcurveWithoutMultipleKnots(gcCurve_w* curve);
// The number of pieces between C0 joints: 1 + the interior distinct knots
// of multiplicity at least order - 1; 0 when the curve cannot be read.
GC_API int gc_countBcurvePieces(gcCurve_w* curve);
