#include "geometry/gcCircle_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

#include <cmath>

namespace {

// Below this the circle's own parameter origin is already at the start.
constexpr double kNoTurn = 1e-8;

int newCircle(const mgPoint_c& centre, const mgUnitVector_c& normal, double radius) {
  int circle = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRCICU(centre.data(), normal.data(), &radius, &circle, &ifail); });
  return ifail == KERR_ok ? circle : 0;
}

struct CircleData {
  double centre[3], normal[3], radius;
};

// OUTCUR of a circle; false for any other curve or a kernel error.
bool readCircle(int curve, CircleData* out) {
  double data[KCURVE_OUTCUR_SIZE];
  int type = 0, ifail = KERR_ok;
  gc_kernelCall([&] { OUTCUR(&curve, &type, data, &ifail); });
  if (ifail != KERR_ok || type != PK_CLASS_circle) return false;
  for (int i = 0; i < 3; ++i) {
    out->centre[i] = data[i];
    out->normal[i] = data[3 + i];
  }
  out->radius = data[9];
  return true;
}

}  // namespace

gcCircle_w* gcCircle_w::make(const mgPoint_c& centre, const mgUnitVector_c& normal,
                             double radius, const double* range) {
  gc_detail::KernelTemp circle(newCircle(centre, normal, radius));
  if (!circle.get()) return nullptr;
  if (!range || std::fabs(std::fabs(range[1] - range[0]) - fullTurn) < fullTurnTolerance)
    return gc_wrap<gcCircle_w>(circle.release());
  // The arc uses the new circle as its base, which then goes with the arc.
  return gc_wrap<gcCircle_w>(gc_detail::trimOnOwnBase(circle, range[0], range[1]));
}

gcCircle_w* gcCircle_w::make(const mgPoint_c& centre, const mgUnitVector_c& normal,
                             double radius, const mgPoint_c& start, const mgPoint_c& /*end*/) {
  gc_detail::KernelTemp circle(newCircle(centre, normal, radius));
  if (!circle.get()) return nullptr;
  const int c = circle.get();
  double t = 0.0;
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPAPC(&c, start.data(), &t, &ifail); });
  // A start on the axis has no angle: the circle keeps its own origin.
  if (ifail == KERR_ok && t > kNoTurn) {
    // Turning the circle about its axis by t carries parameter 0 onto start.
    gc_detail::KernelTemp turn;
    gc_kernelCall([&] { CREROT(centre.data(), normal.data(), &t, turn.out(), &ifail); });
    if (ifail != KERR_ok) return nullptr;
    const int r = turn.get();
    gc_kernelCall([&] { APPTRA(&c, &r, &ifail); });
    if (ifail != KERR_ok) return nullptr;
  }
  return gc_wrap<gcCircle_w>(circle.release());
}

void gcCircle_w::getData(double* radius, mgPoint_c* centre, mgUnitVector_c* normal) const {
  CircleData d;
  if (!readCircle(tag(), &d)) return;
  if (radius) *radius = d.radius;
  if (centre) *centre = mgPoint_c(d.centre);
  if (normal) *normal = mgUnitVector_c(d.normal);
}

mgPoint_c gcCircle_w::getCenter() const {
  mgPoint_c c;
  getData(nullptr, &c, nullptr);
  return c;
}

mgUnitVector_c gcCircle_w::getDirection() const {
  mgUnitVector_c n(0.0, 0.0, 0.0);
  getData(nullptr, nullptr, &n);
  return n;
}

double gcCircle_w::getRadius() const {
  double r = 0.0;
  getData(&r, nullptr, nullptr);
  return r;
}
