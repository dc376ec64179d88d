// B-curves through points: interpolation, and approximation of a dense
// point sequence within a tolerance.
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcExport.h"

// The curve through the n points (CRSPPC) into *result (null when refused).
// cubicOption passes the kernel's cubic option; params (may be null) gives
// one parameter per point. When the first and last point are equal the
// curve is periodic through the first n - 1 and the directions are
// ignored; otherwise startDir and endDir (may be null) fix the end
// derivatives, scaled by the first and last chord. *failed977 (may be null)
// is 1 when two consecutive points coincide.
GC_API void gc_makeBsplineFromPoints(int n, mgPoint_c* points, mgUnitVector_c* startDir,
                                     mgUnitVector_c* endDir, double* params, int cubicOption,
                                     gcCurve_w** result, int* failed977);

// A curve through a subset of the points that passes within tol of all of
// them (at most ten refinement passes); null on failure. Outputs (each may
// be null): the number and a new array of the points kept, their indices
// (appended to keptIndices), and the largest deviation found in the last
// pass.
GC_API gcCurve_w* gc_fitBcurveThroughPoints(int n, mgPoint_c* points, double tol,
                                            mgVector_c* startTangent, mgVector_c* endTangent,
                                            double* params, int* keptCount,
                                            mgPoint_c** keptPoints,
                                            suDynamicArray<int>* keptIndices,
                                            double* deviation);
