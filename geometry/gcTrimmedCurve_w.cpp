#include "geometry/gcTrimmedCurve_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

#include <cmath>

namespace {

// CRTRCU on curve (the kernel takes the base of a trimmed curve itself).
int trim(int curve, double t0, double t1) {
  int trimmed = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRTRCU(&curve, &t0, &t1, &trimmed, &ifail); });
  return ifail == KERR_ok ? trimmed : 0;
}

// A trimmed curve from t0 to t1 on a fresh copy of curve's base (curve
// itself when it is not trimmed); the copy goes with the trimmed curve, or
// at once when the kernel refuses the piece.
gcTrimmedCurve_w* trimCopy(gcCurve_w* curve, double t0, double t1) {
  const int base = gc_detail::trimmedBase(gc_tagOf(curve));
  const gcCurve_w* source = base ? gc_wrap<gcCurve_w>(base) : curve;
  gc_detail::KernelTemp copy(gc_tagOf(source->copy()));
  if (!copy.get()) return nullptr;
  return gc_wrap<gcTrimmedCurve_w>(gc_detail::trimOnOwnBase(copy, t0, t1));
}

}  // namespace

int gc_detail::trimOnOwnBase(KernelTemp& base, double t0, double t1) {
  const int trimmed = trim(base.get(), t0, t1);
  if (!trimmed) return 0;
  if (gc_kernelCall([&] { return NOXK_trimmed_curve_take_base(trimmed); }) != KERR_ok) {
    deleteEntity(trimmed);
    return 0;
  }
  base.release();
  return trimmed;
}

gcTrimmedCurve_w* gcTrimmedCurve_w::make(gcCurve_w* curve, const mgPoint_c& p0,
                                         const mgPoint_c& p1) {
  if (!curve || p0 == p1) return nullptr;
  double t0 = 0.0, t1 = 0.0;
  if (!curve->getPtParam(p0, &t0) || !curve->getPtParam(p1, &t1)) return nullptr;
  if (t1 < t0) {
    double range[2] = {0.0, 0.0};
    int periodic = 0;
    curve->getEndParams(range, &periodic);
    if (!periodic) return nullptr;
    t1 += range[1] - range[0];
  }
  // Checked before the copy is made, so that a refused piece leaves nothing.
  if (std::fabs(t1 - t0) <= minLength) return nullptr;
  return trimCopy(curve, t0, t1);
}

gcTrimmedCurve_w* gcTrimmedCurve_w::make(gcCurve_w* curve, double t0, double t1) {
  if (!curve || std::fabs(t0 - t1) <= minLength) return nullptr;
  return trimCopy(curve, t0, t1);
}

gcTrimmedCurve_w* gcTrimmedCurve_w::makeNoBaseCopy(gcCurve_w* curve, double t0, double t1) {
  if (!curve) return nullptr;
  return gc_wrap<gcTrimmedCurve_w>(trim(gc_tagOf(curve), t0, t1));
}

int gcTrimmedCurve_w::getData(gcCurve_w** base, mgPoint_c* p0, mgPoint_c* p1, double* t0,
                              double* t1) const {
  if (!base || !p0 || !p1 || !t0 || !t1) return 0;
  const int curve = tag();
  int b = 0, ifail = KERR_ok;
  double start[3], end[3], params[2];
  gc_kernelCall([&] { OUTRCU(&curve, &b, start, end, params, &ifail); });
  if (ifail != KERR_ok) return 0;
  *base = gc_wrap<gcCurve_w>(b);
  *p0 = mgPoint_c(start);
  *p1 = mgPoint_c(end);
  *t0 = params[0];
  *t1 = params[1];
  return 1;
}

gcCurve_w* gcTrimmedCurve_w::getBaseCurve() const {
  return gc_wrap<gcCurve_w>(gc_detail::trimmedBase(tag()));
}
