// SP-curves from parameter-space data or from a model-space B-curve put on
// a surface, trimmed to their ranges.
#include "geometry/detail/gcKernelTemp.h"
#include "brep/gcBody_w.h"
#include "geometry/gcSpcurve_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelTemp.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Ranges narrower than this make nothing.
constexpr double kDegenerate = 1e-8;
// The fitting schedule of a piece: the first tolerance, its growth after a
// refusal, the tries, and the two options of the fit (split at tangent
// breaks; refuse what misses the tolerance).
constexpr double kFitFirstTolerance = 1e-6;
constexpr double kFitGrowth = 2.0;
constexpr int kFitTries = 10;
constexpr int kFitSplit = 1;
constexpr int kFitCheck = 1;
// The record of the trimmed piece is exact for a B-curve; the tolerance
// only matters for kinds that have no exact form.
constexpr double kPieceRecordTol = 1e-7;

int knotCount(int periodic, int order, int count) { return periodic ? count + 1 : count + order; }

// The tags of a kernel tag list, which is deleted.
std::vector<int> takeTags(int list) {
  std::vector<int> tags;
  const int n = gc_detail::listCount(list);
  for (int i = 1; i <= n; ++i) tags.push_back(gc_detail::listTagAt(list, i));
  gc_detail::listDelete(list);
  return tags;
}

int makeSpcurves(int surface, int dim, int order, int count, const double* coords,
                 const double* knots, int periodic, int split, std::vector<int>* into) {
  int list = 0, n = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    CRSPCU(&surface, &dim, &order, &count, coords, knots, &periodic, &split, &list, &n, &ifail);
  });
  if (ifail != KERR_ok) return ifail;
  for (int t : takeTags(list)) into->push_back(t);
  return KERR_ok;
}

void deleteCurveAlone(int tag) {
  int ifail = KERR_ok;
  gc_kernelCall([&] { DELSEN(&tag, &ifail); });
}

// The piece (lo, hi) of the parameter-space data as SP-curves: the kernel's
// failure code (0 when made, and for a degenerate range with nothing made).
int subrangedInto(int surface, int dim, int order, int count, const double* coords,
                  const double* knots, int periodic, int split, double lo, double hi,
                  std::vector<int>* into) {
  if (std::fabs(hi - lo) < kDegenerate) return KERR_ok;
  if (!coords || !knots || count < 1 || dim < 2) return KERR_bad_argument;
  double* raised = const_cast<double*>(coords);
  int raisedDim = dim;
  promoteSPDimension(&raisedDim, count, &raised);
  if (raised == coords) return KERR_bad_argument;
  std::unique_ptr<double[]> ownRaised(raised);
  // A periodic record has count + 1 knots: read without the property it
  // would be taken for count + order of them.
  const int nprops = periodic ? 1 : 0, prop = TOKEN_BCURVE_periodic;
  gc_detail::KernelTemp whole;
  int ifail = KERR_ok;
  gc_kernelCall([&] {
    CRBSPC(&raisedDim, &order, &count, raised, knots, &nprops, &prop, whole.out(), &ifail);
  });
  if (ifail != KERR_ok) return ifail;
  gc_detail::KernelTemp piece;
  gc_kernelCall([&] { CRTRCU(whole.out(), &lo, &hi, piece.out(), &ifail); });
  if (ifail != KERR_ok) return ifail;
  int pdim = 0, porder = 0, pcount = 0, pcoords = 0, pknots = 0, pprops = 0, npprops = 0;
  const int nopts = 0;
  gc_kernelCall([&] {
    OUBSCU(piece.out(), &kPieceRecordTol, &nopts, nullptr, &pdim, &porder, &pcount, &pcoords,
           &pknots, &pprops, &npprops, &ifail);
  });
  gc_detail::KernelTemp coordList(pcoords), knotList(pknots), propList(pprops);
  if (ifail != KERR_ok) return ifail;
  const int pperiodic = npprops > 0 ? 1 : 0;
  std::vector<double> pc(static_cast<std::size_t>(pcount) * pdim);
  std::vector<double> pk(static_cast<std::size_t>(knotCount(pperiodic, porder, pcount)));
  if (gc_detail::listGetReals(pcoords, 1, static_cast<int>(pc.size()), pc.data()) != 1 ||
      gc_detail::listGetReals(pknots, 1, static_cast<int>(pk.size()), pk.data()) != 1)
    return KERR_internal;
  // The kernel hands the piece out on [0, 1]; it goes back onto (lo, hi),
  // the data's own parameters, which the trimming that follows is given in.
  // An affine map of the knots keeps the curve's points.
  if (!pk.empty() && pk.back() > pk.front()) {
    const double a = pk.front(), scale = (hi - lo) / (pk.back() - a);
    for (double& k : pk) k = lo + (k - a) * scale;
  }
  double* lowered = pc.data();
  demoteSPDimension(&pdim, pcount, &lowered);
  if (lowered == pc.data()) return KERR_internal;
  std::unique_ptr<double[]> ownLowered(lowered);
  // The piece is open whatever the data were: it is made as what it is.
  return makeSpcurves(surface, pdim, porder, pcount, lowered, pk.data(), pperiodic, split, into);
}

// The model-space B-curve of the data cut at its tangent breaks within
// (lo, hi), each piece put on the surface by the fitting schedule.
int fittedInto(int surface, int dim, int order, int count, const double* coords,
               const double* knots, int periodic, double lo, double hi, std::vector<int>* into) {
  const int nprops = periodic ? 1 : 0, prop = TOKEN_BCURVE_periodic;
  gc_detail::KernelTemp bcurve;
  int ifail = KERR_ok;
  gc_kernelCall([&] {
    CRBSPC(&dim, &order, &count, coords, knots, &nprops, &prop, bcurve.out(), &ifail);
  });
  if (ifail != KERR_ok) return ifail;
  int n = 0;
  double* breaks = nullptr;
  ifail = gc_kernelCall([&] { return PK_BCURVE_find_g1_discontinuity(bcurve.get(), &n, &breaks); });
  if (ifail != KERR_ok) return ifail;
  std::vector<double> d(breaks, breaks + n);
  if (breaks) gc_kernelCall([&] { return PK_MEMORY_free(breaks); });
  for (int i = 0; i <= n; ++i) {
    const double from = i == 0 ? lo : std::max(lo, d[i - 1]);
    const double to = (i < n && d[i] <= hi) ? d[i] : hi;
    if (to - from < kDegenerate) continue;
    gc_detail::KernelTemp piece;
    gc_kernelCall([&] { CRTRCU(bcurve.out(), &from, &to, piece.out(), &ifail); });
    if (ifail != KERR_ok) return ifail;
    double tol = kFitFirstTolerance;
    for (int attempt = 0; attempt < kFitTries; ++attempt, tol *= kFitGrowth) {
      int list = 0, made = 0;
      gc_kernelCall([&] {
        CRSPTC(&surface, piece.out(), &tol, &kFitSplit, &kFitCheck, &list, &made, &ifail);
      });
      if (ifail == KERR_ok) {
        for (int t : takeTags(list)) into->push_back(t);
        break;
      }
    }
    if (ifail != KERR_ok) return ifail;
    if (to >= hi) break;
  }
  return KERR_ok;
}

bool rangeOf(int curve, double* t0, double* t1) {
  double range[2] = {0.0, 0.0};
  if (!gc_detail::curveRange(curve, range)) return false;
  *t0 = range[0];
  *t1 = range[1];
  return true;
}

// The SP-curve trimmed to (t0, t1), taking the SP-curve along as its own
// base; 0 (and the SP-curve deleted) when the kernel refuses.
int trimmedOf(int spcurve, double t0, double t1) {
  int trimmed = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRTRCU(&spcurve, &t0, &t1, &trimmed, &ifail); });
  if (ifail != KERR_ok || trimmed == 0) {
    deleteCurveAlone(spcurve);
    return 0;
  }
  gc_kernelCall([&] { return NOXK_trimmed_curve_take_base(trimmed); });
  return trimmed;
}

}  // namespace

int gcSpcurve_w::makeTrimmedSpcurve(gcSurface_w* surface, int direct, int dim, int order,
                                    int count, double* coords, double* knots, int periodic,
                                    int flag2, int subrange, double lo, double hi,
                                    gcEntityList_c* out) {
  const int s = gc_tagOf(surface);
  if (!direct && std::fabs(hi - lo) < kDegenerate) return 0;
  std::vector<int> work;
  int code = KERR_ok;
  if (s == 0 || !coords || !knots || !out) code = KERR_null_argument;
  else if (direct && !subrange)
    code = makeSpcurves(s, dim, order, count, coords, knots, periodic, flag2, &work);
  else if (direct)
    code = subrangedInto(s, dim, order, count, coords, knots, periodic, flag2, lo, hi, &work);
  else
    code = fittedInto(s, dim, order, count, coords, knots, periodic, lo, hi, &work);
  if (code != KERR_ok) {
    gcBody_w::setIgesErrorCode(0, code);
    gcBody_w::setIgesErrorCount(1);
    // Pieces made before the failure are no answer; none is left behind.
    for (int t : work) gc_detail::deleteEntity(t);
    return 0;
  }
  std::vector<int> made;
  for (int sp : work) {
    double t0 = 0.0, t1 = 0.0;
    if (!rangeOf(sp, &t0, &t1)) {
      deleteCurveAlone(sp);
      continue;
    }
    if (direct && subrange) {
      if (t0 > hi || t1 < lo) {
        deleteCurveAlone(sp);
        continue;
      }
      t0 = std::max(t0, lo);
      t1 = std::min(t1, hi);
      if (t1 - t0 < kDegenerate) {
        deleteCurveAlone(sp);
        continue;
      }
    }
    if (const int trimmed = trimmedOf(sp, t0, t1)) made.push_back(trimmed);
  }
  if (!made.empty()) out->addTags(static_cast<int>(made.size()), made.data());
  return made.empty() ? 0 : 1;
}

int gcSpcurve_w::makeSubrangedSpcurve(gcSurface_w* surface, int* dim, int* order, int* count,
                                      double* coords, double* knots, int periodic, int flag2,
                                      double lo, double hi, int* made, gcEntityList_c* out) {
  if (made) *made = 0;
  const int s = gc_tagOf(surface);
  if (s == 0 || !dim || !order || !count || !out) return 1;
  std::vector<int> curves;
  const int code =
      subrangedInto(s, *dim, *order, *count, coords, knots, periodic, flag2, lo, hi, &curves);
  if (code != KERR_ok) {
    for (int t : curves) gc_detail::deleteEntity(t);
    return 1;
  }
  if (!curves.empty()) out->addTags(static_cast<int>(curves.size()), curves.data());
  if (made) *made = static_cast<int>(curves.size());
  return 0;
}
