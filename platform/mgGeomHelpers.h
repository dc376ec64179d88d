// Small geometric helpers of the value-type library.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/platformExport.h"

// The unit vector along v; the zero vector when v is null.
PLATFORM_API mgUnitVector_c mg_Normalise(const mgVector_c& v);
// Makes the three doubles unit in place; 0 (and v unchanged) when they are
// a null vector or v is null, else 1.
PLATFORM_API int mg_Normalise(double v[3]);

// The angle between a and b in [0, pi]; 0 when either is null.
PLATFORM_API double mg_AngleBetween(const mgVector_c& a, const mgVector_c& b);
// The signed angle from a to b in (-pi, pi]: positive when a turns to b
// counter-clockwise seen from the tip of ref ((a x b) . ref > 0).
PLATFORM_API double mg_AngleBetween(const mgVector_c& a, const mgVector_c& b, const mgVector_c& ref);

// Results of mg_LineIntLine.
enum mgLineIntLine_e {
  mg_LinesBadInput = 0,   // a direction is null
  mg_LinesApart = 1,      // parallel and apart, or skew: no common point
  mg_LinesMeet = 2,       // one meeting point
  mg_LinesCoincide = 3    // the same line
};
// Intersects the lines (pa, da) and (pb, db). Only for mg_LinesMeet is
// `crossing` written: the midpoint of the closest points, which lie within
// mg::linearTolerance of each other.
PLATFORM_API int mg_LineIntLine(const mgPoint_c& pa, const mgVector_c& da, const mgPoint_c& pb,
                                const mgVector_c& db, mgPoint_c& crossing);

// The centre of the circle through three points; 1 and centre written, or 0
// when two points coincide or the three lie on a line. With normal given it
// receives the normal of their plane, oriented so that p1, p2, p3 run
// counter-clockwise about it.
PLATFORM_API int mg_Find3PointArcCenter(const mgPoint_c& p1, const mgPoint_c& p2, const mgPoint_c& p3,
                                        mgPoint_c& centre, mgUnitVector_c* normal = nullptr);

// Brings a parameter range [*start, *end] of a periodic direction whose
// period runs from rangeStart to rangeEnd into the period: both are shifted
// by whole periods until *start lies in [rangeStart, rangeEnd), then whole
// periods are added to *end until it is not below *start (so *end may exceed
// rangeEnd for a range across the seam). 1 when done; 0 and nothing changed
// for null pointers or an empty period.
PLATFORM_API int mg_PutParamInRange(double* start, double rangeEnd, double* end, double rangeStart = 0.0);
