/*
 * Turns periodic B-curve data into clamped, non-periodic poles and knots. One entry point takes a
 * periodic record that is already at hand; the other first builds a temporary kernel curve,
 * inserts the seam knot and reads the record back. Both then go through the same helper, which
 * wraps the poles and has the end knots filled in. Results are new[] arrays that the caller
 * deletes.
 */
#include "geometry/gcPeriodicSplines.h"
#include "geometry/gcSpcurve_w.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"

namespace {

// Knots this close are one knot of higher multiplicity.
constexpr double kKnotEqual = 1e-11;

// The read-back periodic record (n poles, n + 1 knots) as clamped data: the
// poles once round, the first repeated where the seam's multiplicity asks,
// and knots clamped at both ends.
void standardisePeriodicCurve(const std::vector<double>& poles, int dim, int order, int n,
                              const std::vector<double>& knots, std::vector<double>* polesOut,
                              std::vector<double>* knotsOut) {
  // Counts how often the first and last knots occur. For order 4, n = 4 and knots 0, 1, 2, 3, 4
  // both are 1, so there are 4 + 4 - 1 - 1 + 1 = 7 poles and 11 knots, which keeps knots = poles +
  // order.
  int s = 0, e = 0;
  while (s <= n && std::abs(knots[static_cast<std::size_t>(s)] - knots[0]) <= kKnotEqual) ++s;
  while (e <= n &&
         std::abs(knots[static_cast<std::size_t>(n - e)] - knots[static_cast<std::size_t>(n)]) <=
             kKnotEqual)
    ++e;
  const int count = order + n - e - s + 1;
  polesOut->clear();
  // The index wraps at n, so the 7 poles of that case are 0, 1, 2, 3, 0, 1, 2.
  for (int i = 0; i < count; ++i)
    for (int d = 0; d < dim; ++d)
      polesOut->push_back(poles[static_cast<std::size_t>((i % n) * dim + d)]);
  double* k = replicate_periodic_knots(order, n + 1, knots.data(), 2 * order - e - s);
  knotsOut->assign(k, k + (n + 1 + 2 * order - e - s));
  delete[] k;
}

}  // namespace

void standardise_periodic_curve(double** polesOut, int* poleCountOut, double** knotsOut,
                                double* poles, int dimension, int order, int n, double* knots) {
  if (!polesOut || !poleCountOut || !knotsOut) return;
  *polesOut = nullptr;
  *knotsOut = nullptr;
  *poleCountOut = 0;
  // The outputs were cleared above, so input refused here leaves null arrays and a count of 0.
  if (!poles || !knots || n < 1 || dimension < 1 || order < 2) return;
  // Reads n * dimension pole values and n + 1 knots, so the caller's arrays must be at least that
  // long.
  const std::vector<double> p(poles, poles + n * dimension), k(knots, knots + n + 1);
  std::vector<double> outPoles, outKnots;
  standardisePeriodicCurve(p, dimension, order, n, k, &outPoles, &outKnots);
  *poleCountOut = static_cast<int>(outPoles.size()) / dimension;
  *polesOut = new double[outPoles.size()];
  std::copy(outPoles.begin(), outPoles.end(), *polesOut);
  *knotsOut = new double[outKnots.size()];
  std::copy(outKnots.begin(), outKnots.end(), *knotsOut);
}

// Returns count + extra knots in a new[] array that the caller deletes.
double* replicate_periodic_knots(int order, int count, const double* knots, int extra) {
  const int size = count + extra;
  double* out = new double[static_cast<std::size_t>(size > 0 ? size : 1)]();
  // The given knots go in after order - 1 places, which the next loop fills with the first knot.
  for (int i = 0; i < count && order - 1 + i < size; ++i) out[order - 1 + i] = knots[i];
  for (int i = 0; i < order - 1 && i < size; ++i) out[i] = knots[0];
  // Fills the tail from the back, one period above the front entries. Order 4, knots 0 to 4 and
  // extra 6 give 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4.
  for (int j = 0, idx = size - 1; idx >= count + order - 1 && j < size; ++j, --idx)
    out[idx] = out[order - 1] + knots[count - 1] - out[j];
  return out;
}

void convertToNonPeriodic(int parameterSpace, int* dimension, int order, int poleCount,
                          double* knots, double* poles, int* knotCountOut, int* poleCountOut,
                          double** knotsOut, double** polesOut) {
  // Cleared before the checks, so each early return leaves empty outputs.
  if (knotCountOut) *knotCountOut = 0;
  if (poleCountOut) *poleCountOut = 0;
  if (knotsOut) *knotsOut = nullptr;
  if (polesOut) *polesOut = nullptr;
  if (!dimension || !knots || !poles || !knotCountOut || !poleCountOut || !knotsOut ||
      !polesOut || poleCount < 2 || order < 2)
    return;
  // A parameter-space curve is made as a space curve in z = 0.
  int dim = *dimension;
  std::vector<double> given(poles, poles + poleCount * dim);
  if (parameterSpace) {
    double* lifted = given.data();
    // The call raises dim and puts a separate new[] array in lifted, which is copied back and
    // deleted.
    promoteSPDimension(&dim, poleCount, &lifted);
    given.assign(lifted, lifted + poleCount * dim);
    delete[] lifted;
  }
  const int nprops = 1, props[1] = {TOKEN_BCURVE_periodic};
  std::vector<double> readPoles, readKnots;
  int n = 0, readDim = 0, readOrder = 0;
  gc_kernelCall([&] {
    int curve = 0, ifail = 0;
    CRBSPC(&dim, &order, &poleCount, given.data(), knots, &nprops, props, &curve, &ifail);
    // Nothing has been read yet, so n stays 0 and the function returns with empty outputs.
    if (ifail != 0 || curve == 0) return;
    // The seam knot is inserted until the kernel refuses: it then has full
    // multiplicity. The degree bounds the insertions.
    const double seam = knots[poleCount];
    const int token = TOKEN_KNOT_curve;
    for (int i = 0; i < order; ++i) {
      int refused = 0;
      ADPAPE(&curve, &seam, &token, &refused);
      if (refused != 0) break;
    }
    int coords = 0, knotList = 0, propList = 0, np = 0;
    OUBSPC(&curve, &coords, &readDim, &readOrder, &n, &knotList, &propList, &np, &ifail);
    if (ifail == 0) {
      readPoles.resize(static_cast<std::size_t>(n * readDim));
      readKnots.resize(static_cast<std::size_t>(gc_detail::listCount(knotList)));
      gc_detail::listGetReals(coords, 1, n * readDim, readPoles.data());
      gc_detail::listGetReals(knotList, 1, static_cast<int>(readKnots.size()), readKnots.data());
    }
    // Deleted even when the query failed, if a list was made.
    for (int list : {coords, knotList, propList})
      if (list != 0) gc_detail::listDelete(list);
    DELENT(&curve, &ifail);
  });
  // The helper reads knots[n], so a record without exactly n + 1 knots is refused.
  if (n < 1 || readDim != dim || static_cast<int>(readKnots.size()) != n + 1) return;
  std::vector<double> outPoles, outKnots;
  standardisePeriodicCurve(readPoles, dim, order, n, readKnots, &outPoles, &outKnots);
  const int count = static_cast<int>(outPoles.size()) / dim;
  // Back to the caller's layout: the added coordinate goes again.
  const int outDim = parameterSpace ? dim - 1 : dim;
  double* p = new double[static_cast<std::size_t>(count * outDim)];
  for (int i = 0; i < count; ++i)
    for (int d = 0, o = 0; d < dim; ++d) {
      // Drops the third coordinate while o counts the kept ones, so with dim = 4 entries 0, 1, 3
      // land in 0, 1, 2.
      if (parameterSpace && d == 2) continue;
      p[i * outDim + o++] = outPoles[static_cast<std::size_t>(i * dim + d)];
    }
  double* k = new double[outKnots.size()];
  for (std::size_t i = 0; i < outKnots.size(); ++i) k[i] = outKnots[i];
  *poleCountOut = count;
  *knotCountOut = static_cast<int>(outKnots.size());
  *polesOut = p;
  *knotsOut = k;
}
