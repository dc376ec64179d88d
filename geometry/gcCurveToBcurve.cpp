// Exact B-curves of lines, circles and other curves through the kernel's
// conversion (CRCUPC). Each kernel call has its own lock bracket; temporary
// curves are deleted on every path.
#include "geometry/gcBcurve_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcLine_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The kernel's "further option", as every caller passes it.
constexpr int kConvertOption = -1;

int convertPiece(int curve, const mgPoint_c& start, const mgPoint_c& end) {
  if (!curve) return 0;
  int out = 0, ifail = KERR_ok;
  gc_kernelCall(
      [&] { CRCUPC(&curve, start.data(), end.data(), &kConvertOption, &out, &ifail); });
  return ifail == KERR_ok ? out : 0;
}

}  // namespace

gcCurve_w* gcCurve_w::getBcurveFromGeneralCurve(mgPoint_c* ends) const {
  if (!ends) return nullptr;
  return gc_wrap<gcCurve_w>(convertPiece(gc_tagOf(this), ends[0], ends[1]));
}

gcBcurve_w* gcLine_w::convertToBcurve(const mgPoint_c& start, const mgPoint_c& end) {
  const mgVector_c along = end - start;
  gc_detail::KernelTemp line;
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRLICU(start.data(), along.data(), line.out(), &ifail); });
  if (ifail != KERR_ok) return nullptr;
  return gc_wrap<gcBcurve_w>(convertPiece(line.get(), start, end));
}

gcBcurve_w* gcCircle_w::convertToBcurve(const mgPoint_c& centre, const mgUnitVector_c& normal,
                                        const mgPoint_c& start, const mgPoint_c& end) {
  const double radius = (start - centre).length();
  gc_detail::KernelTemp circle;
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRCICU(centre.data(), normal.data(), &radius, circle.out(), &ifail); });
  if (ifail != KERR_ok) return nullptr;
  return gc_wrap<gcBcurve_w>(convertPiece(circle.get(), start, end));
}
