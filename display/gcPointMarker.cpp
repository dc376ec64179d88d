#include "display/gcPointMarker.h"

#include <cmath>

#include "brep/gcBody_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "platform/mgPoint_c.h"

namespace {

// One arm's wire body; null when the kernel refuses.
gcBody_w* arm(const mgPoint_c& p, double size, int axis) {
  double d[3] = {0.0, 0.0, 0.0};
  d[axis] = size;
  const mgPoint_c a(p.x() - d[0], p.y() - d[1], p.z() - d[2]);
  const mgPoint_c b(p.x() + d[0], p.y() + d[1], p.z() + d[2]);
  gcCurve_w* line = gc_makeLineSegment(a, b);
  if (!line) return nullptr;
  // The body takes the line over; it is the caller's to delete only when
  // the body cannot be made.
  gcBody_w* body = line->makeEwire();
  if (!body) line->destroy();
  return body;
}

}  // namespace

gcBody_w* gc_makePoint(const mgPoint_c& point, double size) {
  if (!std::isfinite(size) || size <= 0.0) return nullptr;
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(point[i])) return nullptr;
  gcBody_w* cross = arm(point, size, 0);
  if (!cross) return nullptr;
  for (int axis = 1; axis < 3; ++axis) {
    gcBody_w* other = arm(point, size, axis);
    if (!other || !cross->combine(other)) {
      if (other) other->destroy(0);
      cross->destroy(0);
      return nullptr;
    }
  }
  return cross;
}
