// Lines: a root point and a direction, parameter 0 at the root and the
// parameter the distance along the unit direction.
#pragma once

#include "geometry/gcCurve_w.h"

class gcBcurve_w;

class GC_API gcLine_w : public gcCurve_w {
 public:
  gcLine_w() = delete;
  gcLine_w(const gcLine_w&) = delete;

  // A new line through root along dir (CRLICU); the caller owns it. Null when
  // dir has no direction or the kernel refuses.
  static gcLine_w* make(const mgPoint_c& root, const mgUnitVector_c& dir);
  // A new order-2 B-curve from start to end; null when they coincide or the
  // kernel refuses.
  static gcBcurve_w* convertToBcurve(const mgPoint_c& start, const mgPoint_c& end);

  // The point at parameter 0; the origin when the kernel fails.
  mgPoint_c rootPoint() const;
  // The unit direction (the first derivative at parameter 0); the zero vector
  // when the kernel fails.
  mgUnitVector_c direction() const;
  // Moves the line, keeping its tag and direction, so that it passes through
  // p with parameter 0 there.
  void setRootPoint(const mgPoint_c& p);
};

// The straight piece from p0 to p1: a trimmed curve on a line of its own,
// which goes with it when it is destroyed. Null when the points coincide or
// the kernel refuses.
GC_API gcCurve_w* gc_makeLineSegment(const mgPoint_c& p0, const mgPoint_c& p1);
