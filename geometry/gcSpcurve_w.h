// The wrapper of an SP-curve (class 3006): a curve in the parameter space of
// a surface. No data; its pointer is the tag.
#pragma once

#include "geometry/gcCurve_w.h"
#include "session/gcExport.h"

class gcEntityList_c;
class gcSurface_w;

class GC_API gcSpcurve_w : public gcCurve_w {
 public:
  gcSpcurve_w() = delete;

  // SP-curves on the surface, each trimmed to its range, appended to *out
  // (the trimmed curves are the caller's; deleting one takes its SP-curve
  // along). Three modes:
  // - direct, no subrange: the parameter-space data (dim 2 (u, v) or 3 with
  //   the weight, order, count, coordinates, knots, periodic) made into
  //   SP-curves as they are; flag2 non-zero splits them at tangent breaks;
  // - direct with subrange: the piece of those data over (lo, hi)
  //   (makeSubrangedSpcurve), the curves clamped to (lo, hi);
  // - not direct: the data are a model-space B-curve (dim 3, or 4 with the
  //   weight) cut at its tangent breaks within (lo, hi); each piece is put on
  //   the surface within 1e-6, the tolerance doubled after each refusal, ten
  //   tries at most. A degenerate (lo, hi) (|hi - lo| < 1e-8) makes nothing.
  // 1 when SP-curves were made; 0 otherwise. A kernel failure goes to the
  // conversion fault log as its only entry (gcBody_w::getIgesErrorCode), the
  // curves made before it are deleted and *out is not touched.
  static int makeTrimmedSpcurve(gcSurface_w* surface, int direct, int dim, int order, int count,
                                double* coords, double* knots, int periodic, int flag2,
                                int subrange, double lo, double hi, gcEntityList_c* out);
  // SP-curves of the piece (lo, hi) of the parameter-space data, appended to
  // *out (untrimmed, the caller's), their number in *made. The data are read,
  // never written: the piece can have more knots than the caller's arrays
  // hold, and its data travel with the curves made (OUSPCU). 0 on success
  // and for a degenerate range (nothing made); 1 when a kernel call failed
  // (nothing made).
  static int makeSubrangedSpcurve(gcSurface_w* surface, int* dim, int* order, int* count,
                                  double* coords, double* knots, int periodic, int flag2,
                                  double lo, double hi, int* made, gcEntityList_c* out);

  // Deletes the SP-curve alone (DELSEN): its surface stays. Nothing for a
  // null curve.
  void destroyCurveOnly();

 protected:
  ~gcSpcurve_w() = default;
};

// Parameter-space control data raised to a model-space B-curve's and back:
// promoteSPDimension gives *coords a new array (new[]) with a zero after the
// second coordinate of each of the count points and adds one to *dim;
// demoteSPDimension gives it a new array without the third coordinate of
// each point (the one promoteSPDimension added; a weight after it is kept)
// and takes one from *dim. The old array stays the caller's.
GC_API void promoteSPDimension(int* dim, int count, double** coords);
GC_API void demoteSPDimension(int* dim, int count, double** coords);
