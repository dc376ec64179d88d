// Sampling curves into stations for guided sweeps: points along a path
// with their unit tangents and principal normals, resampled evenly, and
// knots carried from one curve onto another. Arrays handed out are new and
// the caller's (delete[]).
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcExport.h"

class gcBody_w;

// Stations of the curve between t0 and t1: its chord polyline at `chord`
// with the tangent turning at most 15 degrees along a chord, duplicate and
// collinear points dropped. The count, with new arrays of the points and,
// when asked (each may be null), unit tangents and curvature vectors
// (principal normal times curvature; zero where straight). 0 when the
// kernel gives no polyline.
GC_API int gc_getCurveStations(gcCurve_w* curve, double t0, double t1, double chord,
                               mgPoint_c** points, mgUnitVector_c** tangents,
                               mgVector_c** normals);
// Stations of a B-curve from its knot spans (spans shorter than chord by
// their ends, others by their chord polylines), resampled with
// gc_resampleCurvePoints (2.5 and 0.05); a curve of more than 100 knot
// points goes to gc_getCurveStations whole. Tangents and principal normals
// (zero where the curvature is below 1e-6) when asked. The count; 0 when
// the curve cannot be read.
GC_API int gc_sampleCurveForGuidedSweep(gcCurve_w* curve, double chord, int denseEnd,
                                        mgPoint_c** points, mgUnitVector_c** tangents,
                                        mgVector_c** normals);
// Resamples the points of the curve in place: points added near both ends
// of an open list (more, and ever closer to the end, with denseEnd),
// segments longer than longFactor mean spacings halved, points closer than
// shortFactor mean spacings to the one before dropped (never the last).
// The count, with a new copy into *out when asked. The halving stops after
// a bounded number of insertions, so a curve whose parameters cannot be
// read costs no more than that.
GC_API int gc_resampleCurvePoints(gcCurve_w* curve, suDynamicArray<mgPoint_c>* points,
                                  int denseEnd, double longFactor, double shortFactor,
                                  mgPoint_c** out);
// Inserts into curve a knot at the parameter of its point nearest each
// knot point of other (gc_insertBcurveKnot with fraction); *low and *high
// (each may be null) get the least and greatest of those parameters, held
// within other's knot range. Nothing is done on a curve of more than 300
// knots. Returns 1.
GC_API int gc_insertKnotsAtClosestPoints(gcCurve_w* curve, gcCurve_w* other,
                                         const double* fraction, double* low, double* high);
// Where along the path the plane of the profile (a body whose first face
// stands at the path's point `to`), carried along the path, stops meeting
// the guide: the path parameter is halved between `from` (where the face's
// surface meets the guide, the hit nearest guidePoint taken) and `to`
// (where it does not, as past the guide's end) until the bracket is 1e-4
// of what it was; at each trial the profile is moved rigidly from the last
// station to the new one (point and tangent), and it stays at the last one
// tried. The path point and unit tangent there and the last hit on the
// guide (each may be null). 1 when a hit was found; 0, with nothing moved,
// for a guidePoint within 1e-6 of an end of the guide, a bracket under
// 1e-6, or points the path does not hold; 0 after the search when the
// surface never met the guide.
GC_API int gc_findGuideHitAlongPath(gcCurve_w* path, gcBody_w* profile, gcCurve_w* guide,
                                    const mgPoint_c& guidePoint, const mgPoint_c& from,
                                    const mgPoint_c& to, mgPoint_c* pathPoint,
                                    mgUnitVector_c* pathTangent, mgPoint_c* hitPoint);
