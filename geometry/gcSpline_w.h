// The wrapper of an interpolated or fitted spline: a kernel B-curve (class
// 3005) made through points. No data; its pointer is the tag.
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcExport.h"

class gcCoEdge_w;
class gcFace_w;

class GC_API gcSpline_w : public gcCurve_w {
 public:
  gcSpline_w() = delete;

  // The spline through the n points, with the end derivatives given (may be
  // null) and periodic when closed is non-zero; null when the kernel refuses.
  static gcSpline_w* make(int n, mgPoint_c* points, mgVector_c* startTangent,
                          mgVector_c* endTangent, int closed);
  // 0 when the kernel finds two consecutive points coinciding, else 1 (other
  // kernel failures are reported and give 1). Makes nothing that lasts.
  static int areSequentialPointsDistinct(int n, mgPoint_c* points);

  // The point at the start (index 0) or end (1) of the range; returns index.
  int endPoint(mgPoint_c* p, int index);
  // The first derivative there; returns index, or index - 2 with a null v.
  int endTanVector(mgVector_c* v, int index);
  // The piece from the point nearest p0 to the point nearest p1, sharing
  // this spline; across the seam when p1 comes first on a periodic spline.
  // Null when either point has no nearest point, the piece is shorter than
  // 1e-8, p1 comes first on an open spline, or the kernel refuses.
  gcSpline_w* trim(mgPoint_c& p0, mgPoint_c& p1, double);
  // gc_fitBcurveThroughPoints on the points; the spline it is called on is
  // not used.
  gcSpline_w* makeByFitting(suDynamicArray<mgPoint_c>& points, double tolerance,
                            mgVector_c* startTangent, mgVector_c* endTangent, double* params,
                            int* keptCount, mgPoint_c** outPoints,
                            suDynamicArray<int>* indices, double* deviation);
  // Polyline from p0 to p1 (null: the spline's start and end points) at the
  // chord (null: 1e-4), on the whole spline a piece lies on, as a new array
  // in *out (released with delete[]); its length, 0 with *out untouched on
  // failure.
  int tesselate(mgPoint_c** out, double* chord, mgPoint_c* p0, mgPoint_c* p1);
  // Polyline from parameter t0 to t1 (chord 1e-4); t0 above t1 runs across
  // the seam of a closed spline, on to its end and on from its start, in
  // one array (the seam point twice). As above otherwise.
  int tesselateByParams(mgPoint_c** out, double t0, double t1);
  void dump(int) {}

  // The face of the coedge's edge that lies on an offset or extruded
  // surface cylindrical along the view direction, when this spline is the
  // edge seen in the view (as the coedge's view-plane spline test draws it,
  // in the coedge's direction); null otherwise.
  gcFace_w* matchWithOffsetSurface(const mgXform_c& view, const gcCoEdge_w* coedge) const;

 protected:
  ~gcSpline_w() = default;

};
