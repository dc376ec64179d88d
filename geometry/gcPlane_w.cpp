// Making and reading planes; projecting and rotating points onto them.
#include "geometry/gcPlane_w.h"

#include "geometry/detail/gcSurfaceData.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

#include <algorithm>
#include <cmath>

namespace {

// A direction within this of the plane, or a point within this of it,
// counts as lying in it.
constexpr double kPlaneTol = 1e-6;

}  // namespace

gcPlane_w* gcPlane_w::make(const mgPoint_c& root, const mgUnitVector_c& normal) {
  int plane = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRPLSU(root.data(), normal.data(), &plane, &ifail); });
  return gc_wrap<gcPlane_w>(plane);
}

gcPlane_w* gcPlane_w::make(const gcPlane_w& plane) {
  return make(plane.rootPoint(), plane.normal());
}

mgPoint_c gcPlane_w::rootPoint() const {
  gc_detail::SurfaceData d;
  return gc_detail::surfaceData(tag(), &d) ? d.point : mgPoint_c();
}

mgUnitVector_c gcPlane_w::normal() const {
  gc_detail::SurfaceData d;
  if (!gc_detail::surfaceData(tag(), &d)) return mgUnitVector_c(mgVector_c());
  const mgUnitVector_c n(d.direction);
  return d.sense == 1 ? n : -n;
}

mgPlane_c gcPlane_w::getPlane() const {
  gc_detail::SurfaceData d;
  if (!gc_detail::surfaceData(tag(), &d)) return mgPlane_c(mgPoint_c(), mgUnitVector_c(mgVector_c()));
  const mgUnitVector_c n(d.direction);
  return mgPlane_c(d.point, d.sense == 1 ? n : -n);
}

int gcPlane_w::isPointOn(const mgPoint_c& p, double tolerance) const {
  return getPlane().isPointOn(p, tolerance) ? 1 : 0;
}

void gcPlane_w::dump() const {
  gc_detail::SurfaceData d;
  gc_detail::surfaceData(tag(), &d);
}

mgPoint_c gcPlane_w::projectionPoint(mgPoint_c& point, mgVector_c* direction) const {
  const mgPlane_c pl = getPlane();
  const mgUnitVector_c n = pl.getNormal();
  const mgVector_c d = direction ? mgVector_c(mgUnitVector_c(*direction)) : mgVector_c(n);
  const double s = d % n;
  if (std::fabs(s) <= kPlaneTol) return point;
  return point - d * (((point - pl.getRoot()) % n) / s);
}

mgPoint_c gcPlane_w::rotatePointTo(mgPoint_c& point, double hintAngle, mgPoint_c& axisPoint,
                                   mgUnitVector_c& axisDir, double* angle) const {
  if (angle) *angle = 0.0;
  const mgPlane_c pl = getPlane();
  const mgPoint_c R = pl.getRoot();
  const mgVector_c n = pl.getNormal();
  const mgVector_c u = axisDir;
  if (std::fabs((point - R) % n) < kPlaneTol) return point;
  const mgPoint_c F = axisPoint + u * ((point - axisPoint) % u);  // foot on the axis
  const mgVector_c w = point - F;
  const double r = w.length();
  const mgVector_c c = u * n;
  if (c.length() < kPlaneTol) return point;  // the circle is parallel to the plane
  const mgVector_c l = c / c.length();
  // Q: on the line where the circle's plane meets this plane, found along
  // the direction in the circle's plane across that line (never parallel to
  // the plane, unlike the radius vector w).
  const mgVector_c k = l * u;
  const mgPoint_c Q = F + k * (((R - F) % n) / (k % n));
  const mgVector_c v = Q - F;
  const double m = v % l;
  const double D = m * m - (v % v - r * r);
  if (D < 0.0) return projectionPoint(point, nullptr);
  const double s = std::sqrt(D);
  const mgPoint_c T1 = Q + l * (s - m), T2 = Q + l * (-m - s);
  const mgPoint_c H = F + w * std::cos(hintAngle) + (u * w) * std::sin(hintAngle);
  const double d1 = (T1 - F) % (H - F), d2 = (T2 - F) % (H - F);
  const mgPoint_c X = d2 < d1 ? T1 : T2;
  if (angle && r > 0.0) {
    const double sign = hintAngle < 0.0 ? -1.0 : 1.0;
    *angle = sign * 2.0 * std::asin(std::min(1.0, (X - H).length() / r * 0.5));
  }
  return X;
}
