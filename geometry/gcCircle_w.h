// Circles: centre, unit normal (axis) and radius. The parameter is the angle
// about the normal from the circle's reference direction, over [0, 2 pi].
#pragma once

#include "geometry/gcCurve_w.h"

class gcBcurve_w;

class GC_API gcCircle_w : public gcCurve_w {
 public:
  gcCircle_w() = delete;
  gcCircle_w(const gcCircle_w&) = delete;

  // The length of a range that is taken as a full turn, and how near to it a
  // range must be.
  static constexpr double fullTurn = 6.2831853071796;
  static constexpr double fullTurnTolerance = 1e-8;

  // A new full circle (CRCICU) when range is null or spans a full turn;
  // otherwise a trimmed curve (a trimmedType() curve seen as a circle) on a
  // new circle from range[0] to range[1], which goes with it when it is
  // destroyed. The caller owns the result. Null when the kernel refuses (a
  // radius at or below 1e-7, no normal, an empty range).
  static gcCircle_w* make(const mgPoint_c& centre, const mgUnitVector_c& normal, double radius,
                          const double* range);
  // A new full circle whose parameter 0 lies at start (projected onto the
  // circle); `end` has no influence. Null when the kernel refuses.
  static gcCircle_w* make(const mgPoint_c& centre, const mgUnitVector_c& normal, double radius,
                          const mgPoint_c& start, const mgPoint_c& end);
  // A new B-curve of the arc about centre and normal from start to end
  // (radius |start - centre|), counter-clockwise about the normal; equal
  // points give the whole circle from start. Null when the kernel refuses.
  static gcBcurve_w* convertToBcurve(const mgPoint_c& centre, const mgUnitVector_c& normal,
                                     const mgPoint_c& start, const mgPoint_c& end);

  // Each output may be null; nothing is written unless this is a circle.
  void getData(double* radius, mgPoint_c* centre, mgUnitVector_c* normal) const;
  // Single values of getData: the origin, the zero vector and 0 when this is
  // not a circle.
  mgPoint_c getCenter() const;
  mgUnitVector_c getDirection() const;
  double getRadius() const;
};
