// Reversed copies of curves.
#include "geometry/gcCurve_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

gcCurve_w* gcCurve_w::makeReverseCopy() const {
  if (isNull()) return nullptr;
  gcCurve_w* base = nullptr;
  mgPoint_c p0, p1;
  double t0 = 0.0, t1 = 0.0;
  if (!getTrimmedCurveData(&base, &p0, &p1, &t0, &t1)) {
    gc_detail::KernelTemp copy(gc_tagOf(this->copy()));
    if (!copy.get()) return nullptr;
    const int c = copy.get();
    int ifail = KERR_ok;
    gc_kernelCall([&] { NEGENT(&c, &ifail); });
    if (ifail != KERR_ok) return nullptr;
    return gc_wrap<gcCurve_w>(copy.release());
  }

  // A trimmed curve: the same piece, old end to old start, on a reversed copy
  // of its base. On a periodic base the old end's parameter may come out
  // above the old start's (the reversed piece crosses the seam); the kernel
  // then runs the piece forward across the seam, which is the piece wanted.
  // Sorting the two parameters instead would give the rest of the circle.
  gc_detail::KernelTemp reversedBase(gc_tagOf(base->makeReverseCopy()));
  if (!reversedBase.get()) return nullptr;
  const gcCurve_w* rb = gc_wrap<gcCurve_w>(reversedBase.get());
  double a = 0.0, b = 0.0;
  if (!rb->getPtParam(p1, &a) || !rb->getPtParam(p0, &b)) return nullptr;
  return gc_wrap<gcCurve_w>(gc_detail::trimOnOwnBase(reversedBase, a, b));
}
