// Which way a closed planar curve turns, and whether a curve meets itself.
//
// The turning sense is that of the planar region the curve bounds: its
// normal by the right-hand rule round the curve, read from the area vector
// of the curve's polyline (the sum of the cross products of its successive
// points), which is the normal a planar sheet bounded by the curve has.
#include <cmath>

#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcKernelLock.h"

namespace {

// Ends farther apart than this leave the curve open; points farther than
// this from the curve's plane leave it off the plane.
constexpr double kClosed = 1e-6;
constexpr double kPlanar = 1e-6;
// An area vector this small against the curve's size squared bounds no region.
constexpr double kNoArea = 1e-12;

}  // namespace

int gcCurve_w::isCounterClockWise() const {
  mgPoint_c start, end;
  getEndPts(&start, &end);
  if (start.distance(end) > kClosed) return 0;
  mgPoint_c* pts = nullptr;
  const int n = tesselate(&pts);
  if (n < 3 || pts == nullptr) {
    delete[] pts;
    return 0;
  }
  mgVector_c area(0, 0, 0);
  mgVector_c sum(0, 0, 0);
  double size = 0.0;
  for (int i = 0; i < n; ++i) {
    const mgVector_c a = pts[i] - mgPoint_c(0, 0, 0);
    const mgVector_c b = pts[(i + 1) % n] - mgPoint_c(0, 0, 0);
    area += a * b;
    sum += a;
    size = std::fmax(size, pts[i].distance(pts[0]));
  }
  int answer = 0;
  const double len = area.length();
  if (len > kNoArea * size * size) {
    const mgVector_c normal = area * (1.0 / len);
    const mgPoint_c centre = mgPoint_c(0, 0, 0) + sum * (1.0 / n);
    bool planar = true;
    for (int i = 0; i < n && planar; ++i)
      planar = std::fabs((pts[i] - centre) % normal) <= kPlanar;
    answer = planar && normal.z() > 0.0 ? 1 : 0;
  }
  delete[] pts;
  return answer;
}

int gcCurve_w::isSelfIntersecting() const {
  const int curve = tag();
  if (curve == 0) return 0;
  int n = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_CURVE_find_self_int(curve, &n, nullptr); });
  return code == KERR_ok && n > 0 ? 1 : 0;
}
