// Trimmed curves: a piece of a base curve between two parameters of the base.
// The base is never itself trimmed: makers given a trimmed curve work on its
// base. A free base used by one trimmed curve alone goes with it when it is
// destroyed.
#pragma once

#include "geometry/gcCurve_w.h"

class GC_API gcTrimmedCurve_w : public gcCurve_w {
 public:
  gcTrimmedCurve_w() = delete;
  gcTrimmedCurve_w(const gcTrimmedCurve_w&) = delete;

  // Pieces shorter than this in parameter are refused.
  static constexpr double minLength = 1e-8;

  // The piece of curve from the point of p0 to the point of p1, on a copy of
  // curve (of its base when it is trimmed); the caller owns it. On a periodic
  // curve a p1 before p0 gives the piece forward across the seam. Null when
  // the points coincide, p1 comes before p0 on a curve that is not periodic,
  // the piece is shorter than minLength or the kernel refuses.
  static gcTrimmedCurve_w* make(gcCurve_w* curve, const mgPoint_c& p0, const mgPoint_c& p1);
  // The piece from t0 to t1 (in that order) on a copy of curve (of its base
  // when it is trimmed); the caller owns it. Null when |t1 - t0| <= minLength
  // or the kernel refuses (t0 > t1 runs across the seam of a periodic base
  // and is refused on any other).
  static gcTrimmedCurve_w* make(gcCurve_w* curve, double t0, double t1);
  // The same on curve itself (or its base), which the new trimmed curve
  // shares; no length check beyond the kernel's.
  static gcTrimmedCurve_w* makeNoBaseCopy(gcCurve_w* curve, double t0, double t1);

  // Base curve, end points and end parameters, all required. 1 when read; 0
  // with the outputs unchanged on a kernel error (not a trimmed curve).
  int getData(gcCurve_w** base, mgPoint_c* p0, mgPoint_c* p1, double* t0, double* t1) const;
  // The base curve; null when this is not a trimmed curve.
  gcCurve_w* getBaseCurve() const;
};
