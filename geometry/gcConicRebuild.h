// Rebuilding the kernel's rational B-curves of circles and ellipses into the
// layout the chaining code expects. Both return a new curve when they
// rebuilt anything and the input itself otherwise; the input stays alive.
#pragma once

#include "geometry/gcCurve_w.h"
#include "session/gcExport.h"

// The kernel's B-curve of a full circle or ellipse (rational, periodic, six
// control points) as a periodic rational curve of eight control points with
// double knots at the quarters. The input when it has another layout or the
// kernel refuses the rebuild.
GC_API gcCurve_w* gc_rebuildClosedConicBcurve(gcCurve_w* curve);

// The kernel's B-curve of an open arc (rational, non-periodic, at least six
// control points and three distinct knots) without its middle control point
// and one middle knot. The input when it has another layout or the kernel
// refuses the rebuild.
GC_API gcCurve_w* gc_removeMiddleBcurveCtrlPoint(gcCurve_w* curve);
