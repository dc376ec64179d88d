// Runs of curves in any order and orientation made into one chain and one
// B-curve. The functions work on an array of curves in the caller's hands:
// they replace its entries (reversed copies, B-curve forms, reordering) and
// delete the curves they replace; what the array holds afterwards stays
// the caller's.
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/CDWordArray.h"
#include "session/gcExport.h"

// Reorders curves[0..count-1] into one chain of touching ends grown from
// curves[0] in both directions; ids (may be null) are kept parallel to the
// curves and replaced by the chain's. Curves that touch no chain are left
// out (their slots and those after the chain become null; the caller keeps
// its own references). Orientation is not changed. Returns the chain length.
GC_API int chainCurves(int count, gcCurve_w** curves, CDWordArray* ids);

// Replaces curves of an ordered chain by reversed copies so that each one
// starts where the one before it ends.
GC_API void gc_orientCurveChain(int count, gcCurve_w** curves);

// One B-curve through the chain: every curve is made a B-curve on [0, 1]
// (entries replaced), then joined within tol; when that fails the chain is
// oriented, and then reordered and oriented, before joining again. Null
// when every join fails or a curve has no B-curve form. With equalSpan the
// result runs over [0, 1], each of the max(count, segments) pieces (curves,
// split at the middle of the widest span while there are fewer curves than
// segments) taking an equal share. *knotCount and *knots (both may be null)
// get the join's joint parameters, with equalSpan the result's knots (a new
// array, delete[]); 0 and null when there are none. One curve comes back
// as it is.
GC_API gcCurve_w* gc_joinCurvesToBcurve(int count, gcCurve_w** curves, double tol,
                                        int equalSpan, int segments, int* knotCount,
                                        double** knots);

// The same curve, or, for a non-rational open B-curve whose control points
// all lie within 1e-5 of each other, a new straight two-point B-curve from
// its first to its last control point on [0, 1].
GC_API gcCurve_w* gc_simplifyDegenerateBcurve(gcCurve_w* curve);

class gcEdge_w;

// One B-curve for the edges edges[first] .. edges[last - 1] (null entries
// skipped): each edge's approximated B-curve (gcEdge_w::makeApproxCurve with
// tol and the two options), reversed where senses (may be null) holds 0;
// with option2 and lineKnots a line edge's curve gets knots at 1/3 and 2/3
// of its range, with option1 and not equalSpan a circle's or ellipse's
// curve is refitted without repeated knots. One edge gives its curve;
// several are joined (gc_joinCurvesToBcurve with joinTol, equalSpan,
// segments and the knot outputs). Every curve made on the way that is not
// the answer is deleted. Null when no edge is given or a curve cannot be
// made or joined.
GC_API gcCurve_w* gc_makeBcurveFromEdgeChain(int first, int last, gcEdge_w** edges,
                                             int lineKnots, double tol, int* senses,
                                             int option1, int option2, int equalSpan,
                                             int segments, double joinTol, int* knotCount,
                                             double** knots);
