// Steps of the view-plane tests for edges on general curves: the ends of an
// arc seen along its cylinder, and the profile of a surface extruded along
// the viewing direction that such an edge follows.
#pragma once

#include "platform/mgPoint_c.h"
#include "session/gcExport.h"

class gcCurve_w;
class gcEdge_w;
class gcFace_w;
class gcSpline_w;
class gcSurface_w;
class mgUnitVector_c;
class mgXform_c;

// The ends of the edge's stretch of curve from S (parameter tS) to E (tE)
// ordered so that the curve runs counterclockwise about the viewing
// direction from *first to *second: 0 when the chord runs along the view,
// the curve's middle lies on the chord, or the curve crosses to the other
// side of its chord. The centre and radius play no part.
GC_API int gc_arcEndsInView(gcCurve_w* curve, const gcEdge_w* edge, const mgXform_c* view,
                            const mgPoint_c* centre, double radius, double tS, double tE,
                            const mgPoint_c& S, const mgPoint_c& E, mgPoint_c* first,
                            mgPoint_c* second);

// Where the line along the extrusion direction through the point's nearest
// point on the extruded surface meets the profile (the first meeting), with
// the profile parameter into *parameter (may be null); the nearest point,
// *parameter untouched, when the line misses the profile.
GC_API mgPoint_c gc_projectToProfile(gcCurve_w* profile, const mgPoint_c& point,
                                     gcSurface_w* extruded, const mgUnitVector_c* direction,
                                     double* parameter);

// 1 when the line through the point along the direction, over the edge's
// extent along it, meets the edge exactly once.
GC_API int gc_lineMeetsEdgeOnce(const gcEdge_w* edge, const mgPoint_c* point,
                                const mgUnitVector_c* direction);

// Whether a closed edge on the surface may stand for a closed curve of the
// surface's profile seen along it: not when the first of its fins (from the
// one in the edge's direction round its partners) whose face lies on the
// surface bounds a hole or a periphery there; yes when no fin lies on it.
GC_API bool gc_closedEdgeFollowsSurface(const gcEdge_w* edge, const gcSurface_w* surface);

// 1 when the profile (a copy the caller owns) runs the way the edge does,
// compared where the edge reaches furthest along the direction.
GC_API int gc_profileRunsWithEdge(const gcEdge_w* edge, gcCurve_w* profile,
                                  gcSurface_w* extruded, const mgUnitVector_c* direction);

// The edge as a planar B-curve in the view, with its view-plane ends into
// *first and *second and the fitting tolerance into *tolerance (outputs may
// be null). A curve that is not periodic runs with the edge when
// sameDirection is set and against it otherwise; a periodic one runs
// counterclockwise. The spline belongs to the caller (deleted when spline is
// null). 0 when the kernel can neither convert nor approximate the curve,
// when the ends meet in the view, or when the flattened curve crosses
// itself. The face plays no part.
GC_API int gc_edgeToSpline2D(const gcEdge_w* edge, mgXform_c* view, gcSpline_w** spline,
                             mgPoint_c* first, mgPoint_c* second, gcFace_w* face,
                             double* tolerance, int sameDirection);
