#include "platform/gcBucketLine_c.h"

bool gcBucketLine_c::brackets(const mgPoint_c& p, double tol) const {
  const mgVector_c d = end_ - start_;
  const double len2 = d.x() * d.x() + d.y() * d.y() + d.z() * d.z();
  if (len2 <= tol * tol) return p.distance(start_) <= tol;
  const mgVector_c w = p - start_;
  double t = (w.x() * d.x() + w.y() * d.y() + w.z() * d.z()) / len2;
  // A point beyond an end by more than tol is outside even when its foot on
  // the line is near the end.
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  const mgPoint_c foot(start_.x() + t * d.x(), start_.y() + t * d.y(), start_.z() + t * d.z());
  return p.distance(foot) <= tol;
}
