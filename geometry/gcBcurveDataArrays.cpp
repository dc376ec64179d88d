// The B-spline exchange data of any curve, always non-periodic.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/gcBcurve_w.h"
#include "geometry/gcPeriodicSplines.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

// A trimmed piece shorter than this in parameter has no span to export.
constexpr double kShortestPiece = 2.3e-8;

}  // namespace

// Reads the curve from the kernel, directly when it is a spline and no option is set, otherwise
// through a conversion within tol. A periodic result is then expanded, and the arrays are copied
// into the caller's buffers if they fit. Returns 1 on success. On 0 the outputs may already be
// partly written, so they must not be used.
int gcBcurve_w::getDataArrays(int maxKnots, int maxCoords, int option13901, int* dim, int* order,
                              int* count, int* periodic, double* const knots,
                              double* const coords, int option13902, double tol) const {
  if (!dim || !order || !count || !periodic || !knots || !coords) return 0;
  int curve = tag();
  if (curve == 0) return 0;
  const int kind = identity();
  gcRealList_c coordList, knotList;
  gcIntList_c props;
  int nprops = 0, ifail = KERR_ok;
  if (kind == splineCurveType() && !option13901 && !option13902) {
    gc_kernelCall([&] {
      OUBSPC(&curve, coordList, dim, order, count, knotList, props, &nprops, &ifail);
    });
  } else {
    // Kinds outside this list, and splines too, reach the conversion only when an option asks for
    // it; without one, an unlisted kind gives 0.
    const bool alwaysConverted = kind == ellipseType() || kind == intersectionType() ||
                                 kind == surfaceParametricType() ||
                                 kind == trimmedType();
    if (!alwaysConverted && !option13901 && !option13902) return 0;
    if (kind == trimmedType()) {
      int base = 0;
      double start[3], end[3], params[2] = {0, 0};
      gc_kernelCall([&] { OUTRCU(&curve, &base, start, end, params, &ifail); });
      // Parameters 0 and 1e-8, for example, differ by less than 2.3e-8, so the piece is turned
      // down before the conversion is tried.
      if (ifail != KERR_ok || std::abs(params[1] - params[0]) < kShortestPiece) return 0;
    }
    int opts[2], nopts = 0;
    if (option13901) opts[nopts++] = BSCU_cubic;
    if (option13902) opts[nopts++] = BSCU_polynomial;
    gc_kernelCall([&] {
      OUBSCU(&curve, &tol, &nopts, opts, dim, order, count, coordList, knotList, props, &nprops,
             &ifail);
    });
  }
  if (ifail != KERR_ok) return 0;
  *periodic = 0;
  if (nprops == 1 || nprops == 2) *periodic = props.getAt(0) == TOKEN_BCURVE_periodic ? 1 : 0;
  const int d = *dim, k = *order, n = *count;
  std::vector<double> kv, cv(static_cast<std::size_t>(n * d));
  coordList.getAt(0, n * d, cv.data());
  int outCount = n;
  if (*periodic) {
    // The periodic form carries n + 1 knots, the other n + k: with 8 poles of order 4, 9 against
    // 12.
    kv.resize(static_cast<std::size_t>(n + 1));
    knotList.getAt(0, n + 1, kv.data());
    int knotCount = 0, poleCount = 0, dd = d;
    double *newKnots = nullptr, *newPoles = nullptr;
    convertToNonPeriodic(0, &dd, k, n, kv.data(), cv.data(), &knotCount, &poleCount, &newKnots,
                         &newPoles);
    // The limits are tested on the expanded counts, not on n. The two new arrays belong to this
    // method, so both ways out delete them.
    if (!newKnots || !newPoles || knotCount > maxKnots || poleCount * d > maxCoords) {
      delete[] newKnots;
      delete[] newPoles;
      return 0;
    }
    std::copy(newKnots, newKnots + knotCount, knots);
    std::copy(newPoles, newPoles + poleCount * d, coords);
    delete[] newKnots;
    delete[] newPoles;
    outCount = poleCount;
    *periodic = 0;
  } else {
    if (n + k > maxKnots) return 0;
    kv.resize(static_cast<std::size_t>(n + k));
    knotList.getAt(0, n + k, kv.data());
    std::copy(kv.begin(), kv.end(), knots);
    if (n * d > maxCoords) return 0;
    std::copy(cv.begin(), cv.end(), coords);
  }
  *count = outCount;
  // The exchange formats repeat the end knots: the first equals the second
  // and the last the one before it.
  const int last = outCount + k - 1;
  // With 7 poles of order 4, last is 10. The outermost knots have no effect on the curve within
  // its range, so moving them keeps its shape.
  if (knots[0] != knots[1]) knots[0] = knots[1];
  if (knots[last] != knots[last - 1]) knots[last] = knots[last - 1];
  return 1;
}
