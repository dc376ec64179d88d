// The B-curve record between the kernel and plain arrays, and the B-curve
// wrapper's maker and reader.
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

#include <algorithm>

// The record is filled in a local and moved out at the end, so a failed read leaves the caller's
// record as it was. Without withCoords the coordinates come back empty, even if the record held
// some before, and gc_makeBcurve then refuses it when poles are expected.
bool gc_readBcurve(const gcCurve_w* curve, gcBcurveRecord_c* record, bool withCoords) {
  if (!curve || !record) return false;
  int tag = gc_tagOf(curve);
  gcRealList_c coords, knots;
  gcIntList_c props;
  int dim = 0, order = 0, count = 0, nprops = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    OUBSPC(&tag, coords, &dim, &order, &count, knots, props, &nprops, &ifail);
  });
  if (ifail != KERR_ok) return false;
  gcBcurveRecord_c r;
  r.dim = dim;
  r.order = order;
  r.count = count;
  // Periodicity is the periodic token, not the number of properties.
  for (int i = 0; i < nprops; ++i)
    if (props.getAt(i) == TOKEN_BCURVE_periodic) r.periodic = 1;
  // knotCount() can draw only on what r already holds, so this has to follow the periodic search
  // above.
  r.knots.resize(static_cast<std::size_t>(r.knotCount()));
  knots.getAt(0, r.knotCount(), r.knots.data());
  if (withCoords) {
    r.coords.resize(static_cast<std::size_t>(count * dim));
    coords.getAt(0, count * dim, r.coords.data());
  }
  *record = std::move(r);
  return true;
}

gcCurve_w* gc_makeBcurve(const gcBcurveRecord_c& r) {
  int props[1] = {TOKEN_BCURVE_periodic};
  int nprops = r.periodic ? 1 : 0, curve = 0, ifail = KERR_ok;
  // The kernel gets bare pointers and takes the lengths from dim, order and count, so both arrays
  // must match those numbers before the call.
  if (r.coords.size() != static_cast<std::size_t>(r.count * r.dim) ||
      r.knots.size() != static_cast<std::size_t>(r.knotCount()))
    return nullptr;
  gc_kernelCall([&] {
    CRBSPC(&r.dim, &r.order, &r.count, r.coords.data(), r.knots.data(), &nprops, props, &curve,
           &ifail);
  });
  return ifail == KERR_ok ? gc_wrap<gcCurve_w>(curve) : nullptr;
}

// Takes raw arrays whose lengths cannot be checked here: coords must hold count * dim values, and
// knots as many as the order, count and periodicity call for. Only periodic == 1 makes a periodic
// curve; another nonzero value gives an open one.
gcBcurve_w* gcBcurve_w::make(int dim, int order, int count, int periodic, double* const knots,
                             double* const coords) {
  if (!knots || !coords) return nullptr;
  int props[1] = {TOKEN_BCURVE_periodic};
  int nprops = periodic == 1 ? 1 : 0, curve = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    CRBSPC(&dim, &order, &count, coords, knots, &nprops, props, &curve, &ifail);
  });
  return ifail == KERR_ok ? gc_wrap<gcBcurve_w>(curve) : nullptr;
}

int gcBcurve_w::getCtrlPtsData(int& dim, int& order, int& count, int& periodic, double** data,
                               int useBase) const {
  const gcCurve_w* curve = this;
  // For a trimmed curve the numbers then describe the base curve and not the trimmed portion.
  if (useBase && identity() == trimmedType())
    curve = gc_wrap<gcTrimmedCurve_w>(tag())->getBaseCurve();
  gcBcurveRecord_c r;
  // Also catches a null base curve. On failure none of the outputs is written.
  if (!gc_readBcurve(curve, &r, data != nullptr)) return 0;
  dim = r.dim;
  order = r.order;
  count = r.count;
  periodic = r.periodic;
  if (data) {
    // One block from new[], owned by the caller: the coordinates first, then the knots from index
    // count * dim. With dim 3 and 4 control points the knots start at index 12.
    double* out = new double[r.coords.size() + r.knots.size()];
    std::copy(r.coords.begin(), r.coords.end(), out);
    std::copy(r.knots.begin(), r.knots.end(), out + r.coords.size());
    *data = out;
  }
  return 1;
}
