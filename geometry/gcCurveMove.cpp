// Transforming curves in place and moving them onto new end points.
#include "geometry/gcCurve_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXformMakers.h"
#include "session/gcKernelLock.h"

// Transforms the kernel curve behind the tag in place; the other methods here go through it, and
// update2d first works out which transform carries the old ends to the new.
bool gcCurve_w::applyXform(const mgXform_c& xform) {
  gc_detail::KernelTemp transf;
  if (!gc_makeTransf(&xform, transf.out())) return false;
  const int curve = tag();
  const int t = transf.get();
  int ifail = KERR_ok;
  gc_kernelCall([&] { APPTRA(&curve, &t, &ifail); });
  return ifail == KERR_ok;
}

gcCurve_w& gcCurve_w::operator*=(const mgXform_c& xform) {
  applyXform(xform);
  return *this;
}

int gcCurve_w::update2d(const mgPoint_c& newStart, const mgPoint_c& newEnd) {
  mgPoint_c p0, p1;
  getEndPts(&p0, &p1);
  if (p0 == newStart && p1 == newEnd) return 1;
  // Coincident ends, as on a closed curve, leave no chord to turn or scale, so the curve is only
  // translated and newEnd plays no part.
  if (p0 == p1) return applyXform(mg_TranslateXform(newStart - p0)) ? 1 : 0;
  if (newStart == newEnd) return 0;
  const mgVector_c oldChord = p1 - p0, newChord = newEnd - newStart;
  // A chord of length 2 going to one of length 6 gives scale 6 / 2 = 3.
  const mgXform_c move = mg_PointVecScaleXform(p0, newStart, oldChord, newChord,
                                               newChord.length() / oldChord.length());
  return applyXform(move) ? 1 : 0;
}
