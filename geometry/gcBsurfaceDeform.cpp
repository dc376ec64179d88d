// Deforming a B-surface so that its u-start and u-end columns of poles
// become the control polygons of two boundary curves, the displacement
// spread across the net by falloff weights from the u knots.
#include "geometry/gcBsurfaceDeform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/detail/gcControlNet.h"
#include "geometry/detail/gcSurfaceIso.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBsurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Distinct values of two knot vectors this close are one.
constexpr double kSameValue = 1e-6;
// Displacements and point distances below this are none.
constexpr double kNoMove = 1e-6;

// Hands a vector over as a new array the receiver must delete[]; an empty vector becomes null, so
// a count of 0 goes with a null pointer.
double* newCopy(const std::vector<double>& v) {
  if (v.empty()) return nullptr;
  double* out = new double[v.size()];
  std::copy(v.begin(), v.end(), out);
  return out;
}

// Parallel arrays: mults[i] is the number of times values[i] occurs in the knot vector.
struct Distinct {
  std::vector<double> values;
  std::vector<int> mults;
};

Distinct distinctOf(int n, const double* k) {
  Distinct d;
  double* v = nullptr;
  int* m = nullptr;
  const int c = gc_getDistinctKnots(n, k, &v, &m);
  d.values.assign(v, v + std::max(c, 0));
  d.mults.assign(m, m + std::max(c, 0));
  delete[] v;
  delete[] m;
  return d;
}

// What b lacks to hold every knot of a.
std::vector<double> missing(const Distinct& a, const Distinct& b) {
  // Multiplicities count, not just values: where a holds 0.5 twice and b once, one 0.5 is
  // returned; where b has no knot within kSameValue, all of a's copies are.
  std::vector<double> out;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    bool matched = false;
    for (std::size_t j = 0; j < b.values.size(); ++j) {
      if (std::abs(b.values[j] - a.values[i]) > kSameValue) continue;
      matched = true;
      for (int r = b.mults[j]; r < a.mults[i]; ++r) out.push_back(a.values[i]);
    }
    if (!matched) out.insert(out.end(), static_cast<std::size_t>(a.mults[i]), a.values[i]);
  }
  return out;
}

// The knot vector continued past its end by whole periods.
struct Extended {
  const double* t;
  int L;
  double operator[](int m) const {
    // The last stored knot is the first one a period later, so the step back is L - 1: for 0, 1,
    // 2, 3, 4 (L = 5), index 5 gives t[1] + 4 = 5. Holds for m up to 2L - 2.
    return m < L ? t[m] : t[m - (L - 1)] + t[L - 1] - t[0];
  }
};

// Order 2 is the least for which the divisions by order - 1 are defined.
bool enoughKnots(int order, int n, int nKnots, const double* knots) {
  return knots && n >= 1 && nKnots >= 2 && order >= 2;
}

// Control values that reproduce x * x on these knots when they are clamped at 0. It integrates
// twice: h holds the values of x at order k - 1, and s sums 2h over the knot spans. Knots 0, 0, 0,
// 1, 1, 1 with k = 3 give h = 0, 0, 1 and s = 0, 0, 1. Needs k of at least 3, because h divides by
// k - 2.
std::vector<double> squares(int k, int n, int L, const double* t) {
  const Extended x{t, L};
  std::vector<double> h(static_cast<std::size_t>(n), 0.0), s(static_cast<std::size_t>(n), 0.0);
  for (int j = 1; j < n; ++j) h[j] = h[j - 1] + (x[j + k - 2] - t[j]) / (k - 2);
  for (int j = 1; j < n; ++j) s[j] = s[j - 1] + 2.0 * (x[j + k - 1] - t[j]) * h[j] / (k - 1);
  return s;
}

// Weights on the knots mapped onto [0, 1], so that they run from 0 to 1
// whatever the surface's u range.
std::vector<double> falloff(bool smooth, int order, int n, const std::vector<double>& knots) {
  std::vector<double> t = knots;
  const double t0 = t.front(), span = t.back() - t.front();
  if (span > 0.0)
    for (double& x : t) x = (x - t0) / span;
  const int L = static_cast<int>(t.size());
  double* w = smooth ? gc_knotSmoothstep(order, n, L, t.data()) : nullptr;
  // The smooth form is null below order 4, so a quadratic net falls back to the averages even when
  // smoothing was asked for.
  if (!w) w = gc_knotAverages(order, n, L, t.data());
  std::vector<double> out(w ? w : nullptr, w ? w + n : nullptr);
  delete[] w;
  if (out.empty()) out.assign(static_cast<std::size_t>(n), 0.0);
  return out;
}

std::vector<mgPoint_c> ctrlPoints(gcCurve_w* curve) {
  mgPoint_c* p = nullptr;
  const int n = gc_getBcurveCtrlPoints(curve, &p);
  std::vector<mgPoint_c> out(p, p + std::max(n, 0));
  delete[] p;
  return out;
}

// The surface's net read whole; false when it cannot be read or is too
// small to deform.
bool readNet(const gcBsurface_w* s, gc_detail::ControlNet* net) {
  return s->getControlNet(net->query()) != nullptr && net->nU >= 2 && net->nV >= 1;
}

}  // namespace

// The result is the length of the merged vector: A's knots plus those only B has. For A = 0, 0, 1,
// 1 and B = 0, 0, 0.5, 1, 1, A lacks 0.5, B lacks nothing and 5 is returned. Each list is written
// only when both its count and array pointers are given, and belongs to the caller.
int gc_mergeKnotVectors(int nA, const double* A, int nB, const double* B, int* nMissingInA,
                        double** missingInA, int* nMissingInB, double** missingInB) {
  const Distinct a = distinctOf(nA, A), b = distinctOf(nB, B);
  const std::vector<double> inB = missing(a, b), inA = missing(b, a);
  if (nMissingInB && missingInB) {
    *nMissingInB = static_cast<int>(inB.size());
    *missingInB = newCopy(inB);
  }
  if (nMissingInA && missingInA) {
    *nMissingInA = static_cast<int>(inA.size());
    *missingInA = newCopy(inA);
  }
  return nA + static_cast<int>(inA.size());
}

// Running sum that gives each control value the mean of its order - 1 inner knots, measured from
// the first one's mean. Such values reproduce a straight line: the cubic knots 0, 0, 0, 0, 1, 1,
// 1, 1 give 0, 1/3, 2/3, 1.
double* gc_knotAverages(int order, int n, int nKnots, const double* knots) {
  if (!enoughKnots(order, n, nKnots, knots)) return nullptr;
  const Extended x{knots, nKnots};
  std::vector<double> g(static_cast<std::size_t>(n), 0.0);
  for (int i = 1; i < n; ++i) g[i] = g[i - 1] + (x[i + order - 1] - knots[i]) / (order - 1);
  return newCopy(g);
}

double* gc_knotSquares(int order, int n, int nKnots, const double* knots) {
  if (order < 3 || !enoughKnots(order, n, nKnots, knots)) return nullptr;
  return newCopy(squares(order, n, nKnots, knots));
}

// Control values of 3x^2 - 2x^3: q carries x^2 at the full order, and c carries x^3, summed from
// 3x^2 at one order lower. The cubic needs order 4. Knots 0, 0, 0, 0, 1, 1, 1, 1 give q = 0, 0,
// 1/3, 1 and c = 0, 0, 0, 1, hence w = 0, 0, 1, 1: flat at both ends.
double* gc_knotSmoothstep(int order, int n, int nKnots, const double* knots) {
  if (order < 4 || !enoughKnots(order, n, nKnots, knots)) return nullptr;
  const std::vector<double> q = squares(order, n, nKnots, knots),
                            s = squares(order - 1, n, nKnots, knots);
  const Extended x{knots, nKnots};
  std::vector<double> c(static_cast<std::size_t>(n), 0.0), w(static_cast<std::size_t>(n), 0.0);
  for (int i = 1; i < n; ++i) {
    c[i] = c[i - 1] + 3.0 * (x[i + order - 1] - knots[i]) * s[i] / (order - 1);
    w[i] = 3.0 * q[i] - 2.0 * c[i];
  }
  return newCopy(w);
}

// Returns the surface itself when there is nothing to fit or the data do not match, null when a
// curve refuses a knot, else what net.make() builds from the moved poles. The curves and this
// surface are refined in place on the way, so they can hold extra knots even when the surface
// itself is returned.
gcSurface_w* gcBsurface_w::deformToBoundaryCurves(gcCurve_w* startCurve, gcCurve_w* endCurve,
                                                  int checkCollapsed, int smoothSides[2]) {
  gcSurface_w* self = this;
  double* ck = nullptr;
  int curveOrder = 0;
  const int nck = gc_getBcurveKnots(startCurve, &ck, &curveOrder);
  const std::vector<double> curveKnots(ck, ck + std::max(nck, 0));
  delete[] ck;
  if (nck <= 0 || curveOrder == 2) return self;
  int nkv = 0, orderV = 0, periodic[2] = {0, 0};
  double* kv = nullptr;
  getKnotData(nullptr, &nkv, nullptr, &kv, periodic, nullptr, &orderV);
  const std::vector<double> surfaceKnots(kv, kv + std::max(nkv, 0));
  delete[] kv;
  // Curve poles are paired with net rows one to one, which takes equal orders as well as equal
  // knots.
  if (nkv <= 0 || orderV == 2 || orderV != curveOrder) return self;

  // Curves and surface on one v knot vector.
  int nCurveLacks = 0, nSurfaceLacks = 0;
  double* curveLacks = nullptr;
  double* surfaceLacks = nullptr;
  gc_mergeKnotVectors(nck, curveKnots.data(), nkv, surfaceKnots.data(), &nCurveLacks,
                      &curveLacks, &nSurfaceLacks, &surfaceLacks);
  const std::vector<double> toCurve(curveLacks, curveLacks + nCurveLacks),
      toSurface(surfaceLacks, surfaceLacks + nSurfaceLacks);
  delete[] curveLacks;
  delete[] surfaceLacks;
  const bool twoCurves = endCurve && endCurve != startCurve;
  for (double t : toCurve) {
    if (!gc_insertBcurveKnot(startCurve, t, nullptr)) return nullptr;
    if (twoCurves && !gc_insertBcurveKnot(endCurve, t, nullptr)) return nullptr;
  }
  for (double t : toSurface) gc_detail::insertSurfaceKnot(tag(), t, TOKEN_KNOT_surf_v);
  // The end curve is brought onto the surface's refined v knots too: knots
  // that only the start curve had would otherwise leave it a pole short.
  if (twoCurves) {
    double* ek = nullptr;
    double* sk = nullptr;
    const int nek = gc_getBcurveKnots(endCurve, &ek, nullptr);
    int nsk = 0, per[2] = {0, 0};
    getKnotData(nullptr, &nsk, nullptr, &sk, per, nullptr, nullptr);
    int nLacks = 0;
    double* lacks = nullptr;
    if (nek > 0 && nsk > 0)
      gc_mergeKnotVectors(nek, ek, nsk, sk, &nLacks, &lacks, nullptr, nullptr);
    const std::vector<double> toEnd(lacks, lacks + nLacks);
    delete[] ek;
    delete[] sk;
    delete[] lacks;
    for (double t : toEnd)
      if (!gc_insertBcurveKnot(endCurve, t, nullptr)) return nullptr;
  }

  // Read only after the v knots went in, so that the rows include the poles they added.
  gc_detail::ControlNet net;
  if (!readNet(this, &net)) return self;
  const int nU = net.nU, nV = net.nV;
  bool startCollapsed = false, endCollapsed = false;
  if (checkCollapsed) {
    // An end is collapsed when all its poles lie within kNoMove of the first row's. It then gets
    // no displacement from its curve in the two-curve case, and the swap below is skipped.
    startCollapsed = endCollapsed = true;
    for (int j = 1; j < nV; ++j) {
      startCollapsed = startCollapsed && net.rows[j][0].distance(net.rows[0][0]) <= kNoMove;
      endCollapsed =
          endCollapsed && net.rows[j][nU - 1].distance(net.rows[0][nU - 1]) <= kNoMove;
    }
  }
  gcCurve_w* first = startCurve;
  gcCurve_w* second = endCurve;
  // The curves may come in either order: when neither end of the start curve touches the net's
  // first corner, it is taken to belong to the far side.
  if (!startCollapsed && !endCollapsed && twoCurves) {
    mgPoint_c a, b;
    startCurve->getEndPts(&a, &b);
    if (a.distance(net.rows[0][0]) > kNoMove && b.distance(net.rows[0][0]) > kNoMove)
      std::swap(first, second);
  }

  // Start displacements, one per row. A curve whose polygon does not match
  // the rows (another range, another count) cannot be fitted row by row.
  std::vector<mgVector_c> d1(static_cast<std::size_t>(nV)), d2(static_cast<std::size_t>(nV));
  const std::vector<mgPoint_c> p1 = ctrlPoints(first);
  // A single curve on a periodic net need not lie on the first column, so displacements are
  // measured from the isoparametric curve through the surface point closest to the curve's start.
  if (net.periodic[0] && !twoCurves) {
    mgPoint_c a, b, foot;
    first->getEndPts(&a, &b);
    double uv[2] = {0.0, 0.0}, dist = 0.0;
    if (!closestPointOn(a, &foot, uv, &dist, nullptr)) return self;
    gc_detail::KernelTemp iso(gc_detail::isoCurve(tag(), 0, uv[0]));
    const std::vector<mgPoint_c> column = ctrlPoints(gc_wrap<gcCurve_w>(iso.get()));
    if (static_cast<int>(p1.size()) < nV || static_cast<int>(column.size()) < nV) return self;
    for (int j = 0; j < nV; ++j) d1[j] = p1[j] - column[j];
  } else if (!startCollapsed) {
    if (static_cast<int>(p1.size()) < nV) return self;
    for (int j = 0; j < nV; ++j) d1[j] = p1[j] - net.rows[j][0];
  }

  bool moved = false;
  // With one curve there is no second side to blend towards, so each row shifts as a whole by its
  // own displacement.
  if (!twoCurves) {
    for (int j = 0; j < nV; ++j) {
      if (d1[j].length() < kNoMove) continue;
      for (int i = 0; i < nU; ++i) net.rows[j][i] += d1[j];
      moved = true;
    }
  } else {
    const std::vector<double> uk(net.knotsU, net.knotsU + net.knotCountU());
    const bool smooth0 = net.orderU > 2 && smoothSides && smoothSides[0];
    const bool smooth1 = net.orderU > 2 && smoothSides && smoothSides[1];
    const std::vector<double> w1 = falloff(smooth0, net.orderU, nU, uk),
                              w2 = falloff(smooth1, net.orderU, nU, uk);
    if (!endCollapsed) {
      const std::vector<mgPoint_c> p2 = ctrlPoints(second);
      if (static_cast<int>(p2.size()) < nV) return self;
      for (int j = 0; j < nV; ++j) d2[j] = p2[j] - net.rows[j][nU - 1];
    }
    for (int j = 0; j < nV; ++j) {
      if (d1[j].length() < kNoMove && d2[j].length() < kNoMove) continue;
      // Both weights are 0 in the first column, which therefore moves by exactly d1. On a single
      // cubic span the second column moves by 2/3 d1 + 1/3 d2 with the averages, but by the full
      // d1 with the smooth weights, which keeps the row's first leg unchanged.
      for (int i = 0; i < nU; ++i) net.rows[j][i] += d1[j] * (1.0 - w1[i]) + d2[j] * w2[i];
      moved = true;
    }
  }
  if (!moved) return self;
  return net.make();
}
