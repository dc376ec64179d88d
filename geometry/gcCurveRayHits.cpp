// A pick ray against one curve: the curve scribed onto a minimum body and
// picked there as an edge (PICKEN).
#include <vector>

#include "brep/gcBody_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcClipRay.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

namespace {

// The kernel's model extent: a ray is fired from where it enters this box.
constexpr double kPickBox = 499.9;

}  // namespace

int gcCurve_w::getRayHits(const mgPoint_c* start, const mgUnitVector_c* dir, double tolerance,
                          gcEntityList_c* hitCurves, double*& distances) const {
  distances = nullptr;
  const int curve = tag();
  if (curve == 0 || !start || !dir) return 0;
  const mgBBox_c box(mgPoint_c(-kPickBox, -kPickBox, -kPickBox),
                     mgPoint_c(kPickBox, kPickBox, kPickBox));
  mgPoint_c entry;
  if (!gc_ClipRay(*start, *dir, box, entry)) return 0;
  mgPoint_c p0, p1;
  getEndPts(&p0, &p1);
  gc_detail::KernelTemp body;
  if (!gc_detail::scribedCopy(curve, p0.data(), p1.data(), body)) return 0;
  int ifail = KERR_ok;
  gcEntityList_c entities;
  gcRealList_c params, misses, points;
  const int nopts = 1, opt = PICK_forward, cls = gcEnt_w::edgeType();
  int n = 0;
  gc_kernelCall([&] {
    PICKEN(body.out(), entry.data(), dir->data(), &tolerance, &nopts, &opt, &cls, entities,
           params, misses, points, &n, &ifail);
  });
  if (ifail != KERR_ok || n <= 0) return 0;
  std::vector<double> xyz(static_cast<std::size_t>(3 * n));
  points.getAt(0, 3 * n, xyz.data());
  distances = new double[static_cast<std::size_t>(n)];
  // Measured from the caller's start, as body picks are, so that hits of
  // curves and bodies can be ordered together.
  for (int i = 0; i < n; ++i)
    distances[i] = (mgPoint_c(&xyz[3 * static_cast<std::size_t>(i)]) - *start) % *dir;
  if (hitCurves) hitCurves->add(const_cast<gcCurve_w*>(this));
  return n;
}
