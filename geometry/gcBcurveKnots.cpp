// Knot queries of B-curves and knot insertion.
#include "geometry/gcBcurveToolkit.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <algorithm>
#include <cmath>

namespace {

// Neighbouring knot values this close are one knot.
constexpr double kSameKnot = 1e-16;

// The array comes from new[] and passes to the caller, to be freed with delete[]. An empty vector
// still gives a one-element array, so the pointer is never null.
template <class T>
T* newCopy(const std::vector<T>& v) {
  T* out = new T[v.empty() ? 1 : v.size()];
  std::copy(v.begin(), v.end(), out);
  return out;
}

// Appends to both vectors, so they must come in empty, and it compares neighbours only, so the
// values must be in order. For example 0, 0, 0, 1, 2, 2 gives the values 0, 1, 2 with
// multiplicities 3, 1, 2.
void distinctOf(int count, const double* values, std::vector<double>* distinct,
                std::vector<int>* mults) {
  for (int i = 0; i < count; ++i) {
    // The gap between doubles from 0.5 upwards is wider than kSameKnot, so there only identical
    // values merge.
    if (i > 0 && std::fabs(values[i] - values[i - 1]) <= kSameKnot) {
      ++mults->back();
    } else {
      distinct->push_back(values[i]);
      mults->push_back(1);
    }
  }
}

}  // namespace

// On failure the result is 0 and neither output is touched, so callers should start their pointers
// at null.
int gc_getBcurveKnots(gcCurve_w* curve, double** knots, int* order) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, false)) return 0;
  if (order) *order = r.order;
  if (knots) *knots = newCopy(r.knots);
  return r.knotCount();
}

int gc_getBcurveCtrlPoints(gcCurve_w* curve, mgPoint_c** points) {
  gcBcurveRecord_c r;
  if (!points || !gc_readBcurve(curve, &r, true)) return 0;
  mgPoint_c* out = new mgPoint_c[static_cast<std::size_t>(std::max(r.count, 1))];
  for (int i = 0; i < r.count; ++i) out[i] = mgPoint_c(&r.coords[static_cast<std::size_t>(i * r.dim)]);
  *points = out;
  return r.count;
}

int gc_getDistinctKnots(int count, const double* values, double** distinct,
                        int** multiplicities) {
  if (count < 1 || !values) return 0;
  std::vector<double> d;
  std::vector<int> m;
  distinctOf(count, values, &d, &m);
  if (distinct) *distinct = newCopy(d);
  if (multiplicities) *multiplicities = newCopy(m);
  return static_cast<int>(d.size());
}

int gc_getBcurveDistinctKnots(gcCurve_w* curve, double** distinct, int** multiplicities,
                              int* order) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, false)) return 0;
  if (order) *order = r.order;
  return gc_getDistinctKnots(r.knotCount(), r.knots.data(), distinct, multiplicities);
}

// Evaluates the curve once per distinct knot, so a repeated knot yields a single point, and entry
// i of both arrays belongs to the same knot.
int gc_getBcurveKnotPoints(gcCurve_w* curve, mgPoint_c** points, double** params) {
  gcBcurveRecord_c r;
  if (!points || !gc_readBcurve(curve, &r, false)) return 0;
  std::vector<double> d;
  std::vector<int> m;
  distinctOf(r.knotCount(), r.knots.data(), &d, &m);
  mgPoint_c* out = new mgPoint_c[d.size()];
  for (std::size_t i = 0; i < d.size(); ++i) curve->getParamPnt(d[i], &out[i], nullptr, nullptr, nullptr);
  *points = out;
  if (params) *params = newCopy(d);
  return static_cast<int>(d.size());
}

// Changes the curve in place. A null fraction sends t straight to the kernel; otherwise a t too
// near an existing knot is refused with 0.
int gc_insertBcurveKnot(gcCurve_w* curve, double t, const double* fraction) {
  if (!curve) return 0;
  if (fraction) {
    gcBcurveRecord_c r;
    if (!gc_readBcurve(curve, &r, false)) return 0;
    std::vector<double> u;
    std::vector<int> m;
    distinctOf(r.knotCount(), r.knots.data(), &u, &m);
    for (std::size_t i = 0; i + 1 < u.size(); ++i) {
      double near = *fraction * (u[i + 1] - u[i]);
      // Both ends of every span are tested against that span's own width, so beside a knot the
      // wider neighbour decides. With fraction 0.005 and distinct knots 0, 2, 3, the value 2.007
      // is refused: it lies within 0.01 of knot 2, although its own span would ask for only 0.005.
      if (std::fabs(t - u[i]) < near || std::fabs(u[i + 1] - t) < near) return 0;
    }
  }
  int tag = gc_tagOf(curve), token = TOKEN_KNOT_curve, ifail = KERR_ok;
  gc_kernelCall([&] { ADPAPE(&tag, &t, &token, &ifail); });
  return ifail == KERR_ok ? 1 : 0;
}
