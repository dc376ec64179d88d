// B-surface wrapper: making B-surfaces from arrays and nets, reading their
// data back, and small edits of their nets.
#include "geometry/gcBsurface_w.h"

#include "geometry/gcBcurveToolkit.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

#include <algorithm>
#include <vector>

namespace {

// Weights below this are too small for the net to be used as it stands.
constexpr double kSmallWeight = 1e-5;
// fixSmallWeights gives up after this many refinements.
constexpr int kMaxWeightRounds = 32;

// Plain copy of a surface's data that passes between the kernel calls and the editing code. Poles
// run u fastest with dim reals each, so a rational surface has its weight at offset 3.
struct Bsurf {
  int dim = 3, orderU = 0, orderV = 0, nU = 0, nV = 0;
  int periodicU = 0, periodicV = 0;
  std::vector<double> coords, knotsU, knotsV;

  // The length depends on the periodic flag, so the flag must be set before this is asked. With 5
  // poles and order 4 it is 9, or 6 when periodic.
  int knotCountU() const { return periodicU ? nU + 1 : nU + orderU; }
  int knotCountV() const { return periodicV ? nV + 1 : nV + orderV; }
  // Points into coords, so the result lasts only until coords is replaced or resized. With nU = 4
  // and dim = 3, point(1, 2) starts at real 27.
  const double* point(int i, int j) const {
    return &coords[(static_cast<std::size_t>(j) * nU + i) * dim];
  }
};

// The kernel's answer (poles, knots, periodic properties) into b, whose
// counts the kernel has set.
void unpackBsurf(const gcRealList_c& coords, const gcRealList_c& ku, const gcRealList_c& kv,
                 const gcIntList_c& props, int nprops, Bsurf* b) {
  // The flags come first because knotCountU and knotCountV, which size the knot arrays below,
  // depend on them.
  for (int i = 0; i < nprops; ++i) {
    if (props.getAt(i) == TOKEN_BSURF_periodic_u) b->periodicU = 1;
    if (props.getAt(i) == TOKEN_BSURF_periodic_v) b->periodicV = 1;
  }
  b->coords.resize(static_cast<std::size_t>(b->nU) * b->nV * b->dim);
  b->knotsU.resize(static_cast<std::size_t>(b->knotCountU()));
  b->knotsV.resize(static_cast<std::size_t>(b->knotCountV()));
  coords.getAt(0, static_cast<int>(b->coords.size()), b->coords.data());
  ku.getAt(0, b->knotCountU(), b->knotsU.data());
  kv.getAt(0, b->knotCountV(), b->knotsV.data());
}

// The surface's data (OUBSPS); false on a kernel error.
bool readBsurf(const gcSurface_w* s, Bsurf* out) {
  if (!s) return false;
  int tag = gc_tagOf(s);
  gcRealList_c coords, ku, kv;
  gcIntList_c props;
  // Filled locally and moved to *out only on success, so a failed read leaves the caller's data as
  // it was.
  Bsurf b;
  int nprops = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    OUBSPS(&tag, coords, &b.dim, &b.orderU, &b.orderV, &b.nU, &b.nV, ku, kv, props, &nprops,
           &ifail);
  });
  if (ifail != KERR_ok) return false;
  unpackBsurf(coords, ku, kv, props, nprops, &b);
  *out = std::move(b);
  return true;
}

// Exchange data of a surface that is not a B-surface (or, asked, of any
// surface): the kernel's B-surface over the ranges within this tolerance,
// the exchange formats' working accuracy.
constexpr double kExchangeTolerance = 0.01;

// The B-surface form of the surface over the ranges (OUBSSU); with keep
// tokens a periodic direction stays periodic. False on a kernel error.
bool approximateBsurf(const gcSurface_w* s, const double* urange, const double* vrange,
                      int ntokens, const int* tokens, Bsurf* out) {
  // Both ranges are required here, so getDataArrays fails for a blend or offset surface when
  // either range is null.
  if (!s || !urange || !vrange) return false;
  int tag = gc_tagOf(s);
  gcRealList_c coords, ku, kv;
  gcIntList_c props;
  Bsurf b;
  int nprops = 0, ifail = KERR_ok;
  const double tol = kExchangeTolerance;
  gc_kernelCall([&] {
    OUBSSU(&tag, urange, vrange, &tol, &ntokens, tokens, coords, &b.dim, &b.orderU, &b.orderV,
           &b.nU, &b.nV, ku, kv, props, &nprops, &ifail);
  });
  if (ifail != KERR_ok) return false;
  unpackBsurf(coords, ku, kv, props, nprops, &b);
  *out = std::move(b);
  return true;
}

// Passes b to the kernel as it stands, without a check of array lengths or net shape; the caller
// must have sized coords and knots to the counts. Null when the kernel reports an error.
gcSurface_w* createBsurf(const Bsurf& b) {
  int props[2], nprops = 0, surface = 0, ifail = KERR_ok;
  if (b.periodicU) props[nprops++] = TOKEN_BSURF_periodic_u;
  if (b.periodicV) props[nprops++] = TOKEN_BSURF_periodic_v;
  gc_kernelCall([&] {
    CRBSPS(&b.dim, &b.orderU, &b.orderV, &b.nU, &b.nV, b.coords.data(), b.knotsU.data(),
           b.knotsV.data(), &nprops, props, &surface, &ifail);
  });
  return ifail == KERR_ok ? gc_wrap<gcSurface_w>(surface) : nullptr;
}

// Changes the surface in place and returns the kernel's code. Data read earlier is then out of
// date, so callers that go on using the net read it again.
int insertKnot(gcSurface_w* s, double value, bool inU) {
  int tag = gc_tagOf(s), token = inU ? TOKEN_KNOT_surf_u : TOKEN_KNOT_surf_v, ifail = KERR_ok;
  gc_kernelCall([&] { ADPAPE(&tag, &value, &token, &ifail); });
  return ifail;
}

// The data of a periodic direction as a non-periodic one over the same
// range: the poles continued by the first order - 1 again and the knots by
// the period (an unclamped vector; the range stays knots[order - 1] to
// knots[n]). False when the direction has fewer poles than its degree.
bool unwrap(Bsurf* b, bool inU) {
  const int n = inU ? b->nU : b->nV, k = inU ? b->orderU : b->orderV;
  // The knot index j below runs from -(k - 1) to n + k - 1. A shift by one period brings it back
  // into t only while k - 1 <= n.
  if (k - 1 > n) return false;
  const std::vector<double>& t = inU ? b->knotsU : b->knotsV;
  const double period = t[static_cast<std::size_t>(n)] - t[0];
  std::vector<double> knots;
  // With n = 4, k = 3 and knots 0 1 2 3 4, the period is 4 and the result is -2 -1 0 1 2 3 4 5 6:
  // 9 knots for 6 poles. The range still runs from knots[2] = 0 to knots[6] = 4.
  for (int m = 0; m < n + 2 * k - 1; ++m) {
    int j = m - k + 1;
    knots.push_back(j < 0 ? t[static_cast<std::size_t>(j + n)] - period
                          : j > n ? t[static_cast<std::size_t>(j - n)] + period
                                  : t[static_cast<std::size_t>(j)]);
  }
  const int nU = inU ? b->nU + k - 1 : b->nU, nV = inU ? b->nV : b->nV + k - 1;
  std::vector<double> coords;
  coords.reserve(static_cast<std::size_t>(nU) * nV * b->dim);
  // The new net is built in a separate array because point() still needs the old coords and the
  // old nU; both are replaced only after the loop.
  for (int j = 0; j < nV; ++j)
    for (int i = 0; i < nU; ++i) {
      const double* c = b->point(inU ? i % b->nU : i, inU ? j : j % b->nV);
      coords.insert(coords.end(), c, c + b->dim);
    }
  b->coords = std::move(coords);
  b->nU = nU;
  b->nV = nV;
  (inU ? b->knotsU : b->knotsV) = std::move(knots);
  (inU ? b->periodicU : b->periodicV) = 0;
  return true;
}

double* newCopy(const std::vector<double>& v) {
  double* out = new double[v.size()];
  std::copy(v.begin(), v.end(), out);
  return out;
}

}  // namespace

// Tests the net for degeneracy and then hands the arrays straight to the kernel. Their lengths are
// not passed, so the caller must supply knots and poles that match the counts and flags.
gcBsurface_w* gcBsurface_w::make(int dim, int orderU, int orderV, int nU, int nV, double* ctrl,
                                 double* knotsU, double* knotsV, int periodicU, int periodicV) {
  if (!ctrl || !knotsU || !knotsV) return nullptr;
  if (isPolyhedronDegenerate(dim, nU, nV, ctrl)) return nullptr;
  int props[2], nprops = 0, surface = 0, ifail = KERR_ok;
  if (periodicU) props[nprops++] = TOKEN_BSURF_periodic_u;
  if (periodicV) props[nprops++] = TOKEN_BSURF_periodic_v;
  gc_kernelCall([&] {
    CRBSPS(&dim, &orderU, &orderV, &nU, &nV, ctrl, knotsU, knotsV, &nprops, props, &surface,
           &ifail);
  });
  return ifail == KERR_ok ? gc_wrap<gcBsurface_w>(surface) : nullptr;
}

int gcBsurface_w::isPolyhedronDegenerate(int dim, int nU, int nV, const double* ctrl) {
  // Missing or empty nets and points of fewer than three reals count as degenerate, so make
  // rejects them before the kernel sees them.
  if (!ctrl || nU <= 0 || nV <= 0 || dim < 3) return 1;
  for (int i = 0; i < nU; ++i) {
    mgPoint_c first(ctrl + static_cast<std::size_t>(i) * dim);
    // Row 0 is the reference for each u index, and one differing point settles the answer as 0.
    // With a single row this loop never runs and the result is 1. Weights in a four-real net are
    // not compared.
    for (int j = 1; j < nV; ++j)
      if (!first.isSame(mgPoint_c(ctrl + (static_cast<std::size_t>(j) * nU + i) * dim)))
        return 0;
  }
  return 1;
}

int gcBsurface_w::getDataArrays(int knotCapacity, int ctrlCapacity, int approximate,
                                double* urange, double* vrange, int* dim, int* orderU,
                                int* orderV, int* nU, int* nV, int* periodicU, int* periodicV,
                                double* knotsU, double* knotsV, double* ctrl,
                                int vOption) const {
  if (!dim || !orderU || !orderV || !nU || !nV || !periodicU || !periodicV) return 0;
  Bsurf b;
  const int kind = identity();
  if (approximate) {
    // The token count picks how many of these are used: 1 keeps only u periodic, 2 keeps v as
    // well, so u must stay first.
    const int tokens[2] = {TOKEN_BSSU_keep_periodic_u, TOKEN_BSSU_keep_periodic_v};
    if (!approximateBsurf(this, urange, vrange, vOption ? 2 : 1, tokens, &b)) return 0;
  } else if (kind == PK_CLASS_bsurf) {
    if (!readBsurf(this, &b)) return 0;
  } else if (kind == PK_CLASS_blendsf || kind == PK_CLASS_offset) {
    if (!approximateBsurf(this, urange, vrange, 0, nullptr, &b)) return 0;
  } else {
    return 0;
  }
  *dim = b.dim;
  *orderU = b.orderU;
  *orderV = b.orderV;
  *periodicU = b.periodicU;
  *periodicV = b.periodicV;
  // The arrays always describe a non-periodic surface; the flags still say
  // which directions close.
  if (b.periodicU && !unwrap(&b, true)) return 0;
  // Follows the u pass, so it repeats whole rows that are already widened to the new nU. The flags
  // were handed out before either pass because unwrap clears them.
  if (b.periodicV && !unwrap(&b, false)) return 0;
  *nU = b.nU;
  *nV = b.nV;
  // Counts the arrays that were really copied. A null or too small array is skipped while the
  // others are still filled, so a result of 0 can come with valid counts and some arrays written.
  int copied = 0;
  if (knotsU && b.knotCountU() <= knotCapacity) {
    std::copy(b.knotsU.begin(), b.knotsU.end(), knotsU);
    ++copied;
  }
  if (knotsV && b.knotCountV() <= knotCapacity) {
    std::copy(b.knotsV.begin(), b.knotsV.end(), knotsV);
    ++copied;
  }
  // This capacity is in reals, not points: a 6 by 4 net of dimension 3 needs 72.
  if (ctrl && static_cast<int>(b.coords.size()) <= ctrlCapacity) {
    std::copy(b.coords.begin(), b.coords.end(), ctrl);
    ++copied;
  }
  return copied == 3 ? 1 : 0;
}

int gcBsurface_w::getBSurfaceInfo(int orders[2], int counts[2], int* rational, int periodic[2],
                                  int closed[2]) const {
  Bsurf b;
  if (!readBsurf(this, &b)) return 0;
  if (orders) orders[0] = b.orderU, orders[1] = b.orderV;
  if (counts) counts[0] = b.nU, counts[1] = b.nV;
  if (rational) *rational = b.dim == 4;
  if (periodic) periodic[0] = b.periodicU, periodic[1] = b.periodicV;
  // Closure is taken from periodicity alone; a clamped surface whose edges merely coincide reports
  // 0.
  if (closed) closed[0] = b.periodicU, closed[1] = b.periodicV;
  return 1;
}

int gcBsurface_w::getBSurfaceData(int count, double* coords, int nKnotsU, double* knotsU,
                                  int nKnotsV, double* knotsV, int nWeights,
                                  double* weights) const {
  Bsurf b;
  if (!readBsurf(this, &b)) return 0;
  // The count must match exactly, so callers get it from getBSurfaceInfo first. All size checks
  // come before the first copy, which leaves the outputs untouched on a mismatch.
  if (count != b.nU * b.nV || nWeights != (b.dim == 4 ? count : 0) || !coords) return 0;
  if (nWeights > 0 && !weights) return 0;
  // Asking for more knots than exist skips the copy but does not fail the call, so a result of 1
  // does not prove that the knots were written.
  if (knotsU && nKnotsU > 0 && nKnotsU <= b.knotCountU())
    std::copy(b.knotsU.begin(), b.knotsU.begin() + nKnotsU, knotsU);
  if (knotsV && nKnotsV > 0 && nKnotsV <= b.knotCountV())
    std::copy(b.knotsV.begin(), b.knotsV.begin() + nKnotsV, knotsV);
  for (int k = 0; k < count; ++k) {
    const double* c = &b.coords[static_cast<std::size_t>(k) * b.dim];
    std::copy(c, c + 3, coords + 3 * static_cast<std::size_t>(k));
    if (b.dim == 4) weights[k] = c[3];
  }
  return 1;
}

void gcBsurface_w::getKnotData(int* nKnotsU, int* nKnotsV, double** knotsU, double** knotsV,
                               int periodic[2], int* orderU, int* orderV) const {
  Bsurf b;
  // With no return value, unchanged outputs are the only sign of failure; callers should set them
  // beforehand.
  if (!periodic || !readBsurf(this, &b)) return;
  if (nKnotsU) *nKnotsU = b.knotCountU();
  if (nKnotsV) *nKnotsV = b.knotCountV();
  if (knotsU) *knotsU = newCopy(b.knotsU);
  if (knotsV) *knotsV = newCopy(b.knotsV);
  if (orderU) *orderU = b.orderU;
  if (orderV) *orderV = b.orderV;
  periodic[0] = b.periodicU;
  periodic[1] = b.periodicV;
}

// Reads either this surface or a refined copy into b, then writes the requested outputs from b.
// The result equals this surface unless insertInCopy is set, and only then does the caller have
// something to destroy.
gcSurface_w* gcBsurface_w::getControlNet(const gcControlNetQuery_c& q) const {
  if (!q.periodic) return nullptr;
  gcSurface_w* source = const_cast<gcBsurface_w*>(this);
  Bsurf b;
  if (q.insertInCopy) {
    gcSurface_w* copied = copy();
    if (!copied) return nullptr;
    gcSurface_w* raised = static_cast<gcBsurface_w*>(copied)->makeBicubicFromBilinear(0);
    // A different pointer means a new cubic surface was made, and the first copy must be
    // destroyed. The same pointer means it was not raised, and destroying it would lose the only
    // copy.
    if (raised && raised != copied) {
      copied->destroy();
      copied = raised;
    }
    if (!readBsurf(copied, &b)) {
      copied->destroy();
      return nullptr;
    }
    const std::vector<double>& knots = q.inU ? b.knotsU : b.knotsV;
    double* distinct = nullptr;
    int m = gc_getDistinctKnots(static_cast<int>(knots.size()), knots.data(), &distinct, nullptr);
    // A span needs two distinct knots; with fewer, distinct[1] or distinct[m - 2] would lie
    // outside the array.
    bool ok = m >= 2;
    if (ok) {
      // With distinct knots 0, 1, 3 and a fraction of 0.25, the start gives 0.25 and the end gives
      // 3 - 0.25 * 2 = 2.5. The second read is needed because the insertion adds poles and knots.
      double value = q.atStart ? distinct[0] + q.fraction * (distinct[1] - distinct[0])
                               : distinct[m - 1] - q.fraction * (distinct[m - 1] - distinct[m - 2]);
      ok = insertKnot(copied, value, q.inU != 0) == KERR_ok && readBsurf(copied, &b);
    }
    // Released before the test of ok so that both outcomes free it.
    delete[] distinct;
    if (!ok) {
      copied->destroy();
      return nullptr;
    }
    source = copied;
  } else if (!readBsurf(this, &b)) {
    return nullptr;
  }
  // All failure exits lie above, so outputs are written only when a surface is returned.
  if (q.dim) *q.dim = b.dim;
  if (q.orderU) *q.orderU = b.orderU;
  if (q.orderV) *q.orderV = b.orderV;
  if (q.nU) *q.nU = b.nU;
  if (q.nV) *q.nV = b.nV;
  q.periodic[0] = b.periodicU;
  q.periodic[1] = b.periodicV;
  if (q.knotsU) *q.knotsU = newCopy(b.knotsU);
  if (q.knotsV) *q.knotsV = newCopy(b.knotsV);
  if (q.rows) {
    mgPoint_c** rows = new mgPoint_c*[b.nV];
    for (int j = 0; j < b.nV; ++j) {
      rows[j] = new mgPoint_c[b.nU];
      for (int i = 0; i < b.nU; ++i) rows[j][i] = mgPoint_c(b.point(i, j));
    }
    *q.rows = rows;
  }
  // For a polynomial surface *weightRows is not written, so a caller that frees it later must set
  // it to null first.
  if (q.weightRows && b.dim == 4) {
    double** rows = new double*[b.nV];
    for (int j = 0; j < b.nV; ++j) {
      rows[j] = new double[b.nU];
      for (int i = 0; i < b.nU; ++i) rows[j][i] = b.point(i, j)[3];
    }
    *q.weightRows = rows;
  }
  return source;
}

// Invalid nets skip the creation instead of returning early, so that the release at the end is
// reached in each case.
gcSurface_w* gc_makeBsurfaceFromNet(const gcBsurfaceNet_c& net) {
  gcSurface_w* made = nullptr;
  const bool rational = net.dim == 4;
  if (net.rows && net.knotsU && net.knotsV && net.nU > 0 && net.nV > 0 &&
      (net.dim == 3 || net.dim == 4) && (!rational || net.weightRows)) {
    Bsurf b;
    b.dim = net.dim;
    b.orderU = net.orderU;
    b.orderV = net.orderV;
    b.nU = net.nU;
    b.nV = net.nV;
    // The flags must be set before the knots are copied, since they decide how many values are
    // read from the caller's arrays: nU + 1 when periodic, else nU + orderU.
    b.periodicU = net.periodic[0] != 0;
    b.periodicV = net.periodic[1] != 0;
    b.coords.reserve(static_cast<std::size_t>(b.nU) * b.nV * b.dim);
    for (int j = 0; j < b.nV; ++j)
      for (int i = 0; i < b.nU; ++i) {
        const mgPoint_c& p = net.rows[j][i];
        b.coords.insert(b.coords.end(), {p.x(), p.y(), p.z()});
        if (rational) b.coords.push_back(net.weightRows[j][i]);
      }
    // Orders below 1 are turned away here, before they could make the knot counts too small or
    // negative.
    if (b.orderU >= 1 && b.orderV >= 1) {
      b.knotsU.assign(net.knotsU, net.knotsU + b.knotCountU());
      b.knotsV.assign(net.knotsV, net.knotsV + b.knotCountV());
      made = createBsurf(b);
    }
  }
  // Needs arrays from new[], with nV separately allocated rows. The net is const, so its pointers
  // are not cleared and must not be used afterwards.
  if (net.freeInputs) {
    delete[] net.knotsU;
    delete[] net.knotsV;
    for (int j = 0; net.rows && j < net.nV; ++j) delete[] net.rows[j];
    for (int j = 0; net.weightRows && j < net.nV; ++j) delete[] net.weightRows[j];
    delete[] net.rows;
    delete[] net.weightRows;
  }
  return made;
}

int gcBsurface_w::hasMultipleKnots(int inV) const {
  Bsurf b;
  if (!readBsurf(this, &b)) return 0;
  const std::vector<double>& knots = inV ? b.knotsV : b.knotsU;
  const bool periodic = inV ? b.periodicV : b.periodicU;
  int* mults = nullptr;
  int m = gc_getDistinctKnots(static_cast<int>(knots.size()), knots.data(), nullptr, &mults);
  int found = 0;
  // A clamped vector repeats its end knots by nature, so the first and last are left out. For 0 0
  // 0 0 1 1 2 2 2 2 the multiplicities are 4, 2, 4, and the middle 2 gives 1.
  for (int i = periodic ? 0 : 1; i < (periodic ? m : m - 1) && !found; ++i)
    if (mults[i] > 1) found = 1;
  delete[] mults;
  return found;
}

int gcBsurface_w::fixSmallWeights() {
  // Each round reads the surface afresh, because the two insertions of the round before have
  // changed the rows, weights and knots.
  for (int round = 0; round < kMaxWeightRounds; ++round) {
    Bsurf b;
    if (!readBsurf(this, &b)) return 0;
    if (b.dim == 3) return 1;
    if (b.nU * b.nV == 0) return 0;
    int row = -1;
    // Finds the first weight that is too small, negative ones included. The stride of 4 holds
    // because dimension 3 has already returned, and k / nU gives the row as u runs fastest.
    for (int k = 0; k < b.nU * b.nV && row < 0; ++k)
      if (b.coords[static_cast<std::size_t>(k) * 4 + 3] < kSmallWeight) row = k / b.nU;
    if (row < 0) return 1;
    // The knots inside the support of that row; an end row of a clamped
    // direction keeps its weight whatever is inserted.
    const int o = b.orderV, first = o + row - 3, last = o + row - 1;
    // A low order can push first below zero, as order 2 with row 0 does, so the indices are
    // checked before K is read.
    if (first < 0 || last >= b.knotCountV()) return 0;
    if (!b.periodicV && (row == 0 || row == b.nV - 1)) return 0;
    const std::vector<double>& K = b.knotsV;
    // Takes the midpoints of two neighbouring spans. With order 4, row 2 and knots 0 0 0 0 1 2 3 3
    // 3 3, first is 3 and last is 5, giving a = 0.5 and c = 1.5. Both come from the same reading,
    // before either insertion shifts the indices.
    const double a = (K[first] + K[first + 1]) / 2, c = (K[first + 1] + K[last]) / 2;
    if (insertKnot(this, a, false) != KERR_ok) return 0;
    if (insertKnot(this, c, false) != KERR_ok) return 0;
  }
  return 0;
}

// Never returns null: an unsuitable surface or a failed creation gives back this one. Callers must
// compare pointers before destroying anything.
gcSurface_w* gcBsurface_w::makeBicubicFromBilinear(int) const {
  gcSurface_w* self = const_cast<gcBsurface_w*>(this);
  Bsurf b;
  if (!readBsurf(this, &b) || b.dim != 3 || b.orderU != 2 || b.nU != 2) return self;
  Bsurf c = b;
  c.orderU = 4;
  c.nU = 4;
  c.periodicU = 0;
  // The new u range is 0 to 1 whatever the old one was, so u parameters of the original do not
  // carry over. The v order and knots come unchanged with the copy of b.
  c.knotsU = {0, 0, 0, 0, 1, 1, 1, 1};
  c.coords.clear();
  for (int j = 0; j < b.nV; ++j) {
    const double* p0 = b.point(0, j);
    const double* p1 = b.point(1, j);
    // Poles at thirds of the segment reproduce the straight line exactly as a cubic: from x = 0 to
    // x = 3 they lie at 0, 1, 2, 3. The end poles stay in place, which keeps the boundaries.
    for (int s = 0; s < 4; ++s)
      for (int d = 0; d < 3; ++d) c.coords.push_back(p0[d] + s * (p1[d] - p0[d]) / 3.0);
  }
  gcSurface_w* made = createBsurf(c);
  return made ? made : self;
}
