// Polylines of circular and elliptic arcs within a chord tolerance.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/platformExport.h"

// The arc from start to end, counter-clockwise about the axis, of the circle
// arcData = {centre x, y, z, axis x, y, z, radius}; a full circle when start
// and end coincide. No chord leaves the arc by more than chordTol. *points
// receives a new array of segments + 1 points (first = start, last = end)
// that the caller releases with delete[]. Returns the number of segments; 0
// and *points null for a null points argument, a null axis, a radius or
// tolerance that is not positive, or a start at the centre.
PLATFORM_API int mg_TessArc(const double arcData[7], const mgPoint_c& start, const mgPoint_c& end,
                            double chordTol, mgPoint_c** points);

// The same for the ellipse ellipseData = {centre x, y, z, major axis x, y, z,
// minor axis x, y, z, major radius, minor radius}, counter-clockwise about
// major x minor. The angles of start and end are taken from their
// coordinates in the ellipse's frame. Returns 0 also for a minor axis
// parallel to the major axis.
PLATFORM_API int mg_TessEllipse(const double ellipseData[11], const mgPoint_c& start, const mgPoint_c& end,
                                double chordTol, mgPoint_c** points);
