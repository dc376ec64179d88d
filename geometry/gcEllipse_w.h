// Ellipses: centre, normal, major radius along the major direction and minor
// radius; the point at t is c + R cos t major + r sin t minor, with
// minor = normal x major.
#pragma once

#include "geometry/gcCurve_w.h"

class GC_API gcEllipse_w : public gcCurve_w {
 public:
  gcEllipse_w() = delete;
  gcEllipse_w(const gcEllipse_w&) = delete;

  // A new full ellipse in the plane of majorDir and secondDir (normal
  // unit(majorDir x secondDir)) with parameter 0 on the major axis (CRELCU);
  // the caller owns it. Null when the kernel refuses: parallel directions,
  // minorRadius above majorRadius or at or below 1e-7.
  static gcEllipse_w* make(const mgPoint_c& centre, double majorRadius, double minorRadius,
                           const mgUnitVector_c& majorDir, const mgUnitVector_c& secondDir);
};
