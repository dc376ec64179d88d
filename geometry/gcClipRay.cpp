#include "geometry/gcClipRay.h"

#include <algorithm>

int gc_ClipRay(const mgPoint_c& start, const mgUnitVector_c& direction, const mgBBox_c& box,
               mgPoint_c& out) {
  if (box.containsPoint(start)) {
    out = start;
    return 1;
  }
  // The interval of the whole line inside the box, slab by slab; the ray is
  // the part of it with t >= 0. Moving the point onto one slab after the
  // other instead would be wrong both ways: an oblique ray past a corner
  // could end on a slab outside the box, and one that enters through a
  // later slab could be pushed past it first.
  double t0 = 0.0, t1 = 0.0;
  if (!box.limitRay(start, direction, t0, t1) || t1 < 0.0) {
    out = start;
    return 0;
  }
  mgPoint_c entry = start + direction * t0;
  // The entry lies on the box; rounding in start + t.dir must not leave it
  // a hair outside, where a containment test would reject it.
  const mgPoint_c& lo = box.getMin();
  const mgPoint_c& hi = box.getMax();
  entry.set(std::clamp(entry.x(), lo.x(), hi.x()), std::clamp(entry.y(), lo.y(), hi.y()),
            std::clamp(entry.z(), lo.z(), hi.z()));
  out = entry;
  return 1;
}
