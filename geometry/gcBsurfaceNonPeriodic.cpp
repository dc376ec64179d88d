// Periodic B-surface data as the same surface with clamped knot vectors.
#include <cmath>
#include <vector>

#include "geometry/gcBsurface_w.h"
#include "geometry/gcPeriodicSplines.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

namespace {

// Knots this close are one knot of higher multiplicity.
constexpr double kKnotEqual = 1e-11;

// The clamped knots of a periodic direction read back with its seam at full
// multiplicity (count + 1 knots).
std::vector<double> clampedKnots(int order, int count, const std::vector<double>& knots) {
  // Counts the knots equal to the first (s) and those equal to the last (e). The bound of count
  // keeps both scans within the count + 1 knots even when all of them are equal.
  int s = 0, e = 0;
  while (s <= count && std::abs(knots[static_cast<std::size_t>(s)] - knots[0]) <= kKnotEqual) ++s;
  while (e <= count && std::abs(knots[static_cast<std::size_t>(count - e)] -
                                knots[static_cast<std::size_t>(count)]) <= kKnotEqual)
    ++e;
  // A clamped vector has order copies at each end, and s + e of these 2 * order are already
  // present. With order 4, count 6, s = 3 and e = 1, extra is 4 and the 7 knots become 11, which
  // is 7 poles plus the order.
  const int extra = 2 * order - s - e;
  double* k = replicate_periodic_knots(order, count + 1, knots.data(), extra);
  std::vector<double> out(k, k + count + 1 + extra);
  delete[] k;
  return out;
}

double* newCopy(const std::vector<double>& v) {
  // An empty vector still gives a one-element array, so the caller has a pointer to release in
  // that case too.
  double* out = new double[v.empty() ? 1 : v.size()];
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i];
  return out;
}

}  // namespace

// Builds a temporary kernel surface, raises its seams to full multiplicity, reads it back and
// deletes it; the closing poles and end knots are then added outside the kernel call.
void gcBsurface_w::convertSurfToNonPeriodic(int dimension, int orderU, int orderV, int poleCountU,
                                            int poleCountV, int periodicU, int periodicV,
                                            double* knotsU, double* knotsV, double* poles,
                                            int* knotCountUOut, int* knotCountVOut,
                                            int* poleCountUOut, int* poleCountVOut,
                                            double** knotsUOut, double** knotsVOut,
                                            double** polesOut) const {
  // All seven outputs are required: if one is null, none is written. Past this point they are
  // cleared first, so each later early return leaves counts of 0 and null arrays.
  if (!knotCountUOut || !knotCountVOut || !poleCountUOut || !poleCountVOut || !knotsUOut ||
      !knotsVOut || !polesOut)
    return;
  *knotCountUOut = *knotCountVOut = *poleCountUOut = *poleCountVOut = 0;
  *knotsUOut = *knotsVOut = *polesOut = nullptr;
  if (!knotsU || !knotsV || !poles || poleCountU < 2 || poleCountV < 2) return;
  int props[2], nprops = 0;
  if (periodicU) props[nprops++] = TOKEN_BSURF_periodic_u;
  if (periodicV) props[nprops++] = TOKEN_BSURF_periodic_v;
  int dim = 0, ou = 0, ov = 0, cu = 0, cv = 0;
  std::vector<double> coords, ku, kv;
  gc_kernelCall([&] {
    int surface = 0, ifail = 0;
    CRBSPS(&dimension, &orderU, &orderV, &poleCountU, &poleCountV, poles, knotsU, knotsV,
           &nprops, props, &surface, &ifail);
    if (ifail != KERR_ok || surface == 0) return;
    // Each periodic seam takes knots until the kernel refuses one: it then
    // has full multiplicity. The degree bounds the insertions.
    for (int dir = 0; dir < 2; ++dir) {
      if (!(dir == 0 ? periodicU : periodicV)) continue;
      // A periodic direction has count + 1 knots, so index count is the last one, the seam at the
      // end of the range.
      const double seam = dir == 0 ? knotsU[poleCountU] : knotsV[poleCountV];
      const int token = dir == 0 ? TOKEN_KNOT_surf_u : TOKEN_KNOT_surf_v;
      for (int i = 0; i < (dir == 0 ? orderU : orderV); ++i) {
        // Kept apart from ifail because a refusal is the expected end of this loop and must not
        // count as a failed conversion.
        int refused = 0;
        ADPAPE(&surface, &seam, &token, &refused);
        if (refused != 0) break;
      }
    }
    gcRealList_c c, lu, lv;
    gcIntList_c p;
    int np = 0;
    OUBSPS(&surface, c, &dim, &ou, &ov, &cu, &cv, lu, lv, p, &np, &ifail);
    if (ifail == KERR_ok) {
      coords.resize(static_cast<std::size_t>(cu) * cv * dim);
      // The knot counts follow the caller's periodic flags; the property list read back is not
      // consulted.
      ku.resize(static_cast<std::size_t>(periodicU ? cu + 1 : cu + ou));
      kv.resize(static_cast<std::size_t>(periodicV ? cv + 1 : cv + ov));
      c.getAt(0, static_cast<int>(coords.size()), coords.data());
      lu.getAt(0, static_cast<int>(ku.size()), ku.data());
      lv.getAt(0, static_cast<int>(kv.size()), kv.data());
    }
    // Runs whether or not the read succeeded, and only after ifail has been tested, since this
    // call overwrites it.
    DELENT(&surface, &ifail);
  });
  // Empty coords are the sign that creation or reading failed inside the lambda.
  if (coords.empty()) return;
  // A periodic direction repeats its first column (row) after the last.
  const int nu = periodicU ? cu + 1 : cu, nv = periodicV ? cv + 1 : cv;
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(nu) * nv * dim);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // The modulo wraps the extra index to the start: with cu = 6, i = 6 reads pole 0. When both
      // directions are periodic, pole (0, 0) fills all four corners.
      const std::size_t at = (static_cast<std::size_t>(j % cv) * cu + i % cu) * dim;
      out.insert(out.end(), coords.begin() + at, coords.begin() + at + dim);
    }
  // Uses the order and count read back, not the arguments, because the seam insertions have raised
  // the pole count.
  const std::vector<double> outU = periodicU ? clampedKnots(ou, cu, ku) : ku;
  const std::vector<double> outV = periodicV ? clampedKnots(ov, cv, kv) : kv;
  *poleCountUOut = nu;
  *poleCountVOut = nv;
  *knotCountUOut = static_cast<int>(outU.size());
  *knotCountVOut = static_cast<int>(outV.size());
  *knotsUOut = newCopy(outU);
  *knotsVOut = newCopy(outV);
  *polesOut = newCopy(out);
}
