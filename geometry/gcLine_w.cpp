#include "geometry/gcLine_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXformMakers.h"
#include "session/gcKernelLock.h"

gcLine_w* gcLine_w::make(const mgPoint_c& root, const mgUnitVector_c& dir) {
  int line = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRLICU(root.data(), dir.data(), &line, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcLine_w>(line) : nullptr;
}

mgPoint_c gcLine_w::rootPoint() const {
  const int line = tag();
  const double t = 0.0;
  const int nderiv = 0;
  double v[3];
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOPC(&line, &t, &nderiv, v, &ifail); });
  return ifail == KERR_ok ? mgPoint_c(v) : mgPoint_c();
}

mgUnitVector_c gcLine_w::direction() const {
  const int line = tag();
  const double t = 0.0;
  const int nderiv = 1;
  double v[6];
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOPC(&line, &t, &nderiv, v, &ifail); });
  return ifail == KERR_ok ? mgUnitVector_c(v + 3) : mgUnitVector_c(0.0, 0.0, 0.0);
}

void gcLine_w::setRootPoint(const mgPoint_c& p) {
  // A translation moves the line in place, so the tag the caller holds stays
  // valid; the image of the root is the new root and the direction is kept.
  *this *= mg_TranslateXform(p - rootPoint());
}

gcCurve_w* gc_makeLineSegment(const mgPoint_c& p0, const mgPoint_c& p1) {
  if (p0 == p1) return nullptr;
  gcLine_w* line = gcLine_w::make(p0, mgUnitVector_c(p1 - p0));
  if (!line) return nullptr;
  // The piece owns the line from here on (it goes with the piece); without a
  // piece the line goes at once.
  gc_detail::KernelTemp base(gc_tagOf(line));
  double t0 = 0.0, t1 = 0.0;
  if (!line->getPtParam(p0, &t0) || !line->getPtParam(p1, &t1) ||
      t1 - t0 <= gcTrimmedCurve_w::minLength)
    return nullptr;
  return gc_wrap<gcCurve_w>(gc_detail::trimOnOwnBase(base, t0, t1));
}
