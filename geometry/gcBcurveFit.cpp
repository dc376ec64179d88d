// B-curves through points: kernel interpolation, and the approximation that
// keeps a subset of dense points and adds back the points the curve misses.
#include "geometry/gcBcurveFit.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxPasses = 10;
// The selection tolerance against the fit's own (4/3).
constexpr double kSelectionWidening = 4.0 / 3.0;

int listOf(gcRealList_c& list, int n, const double* values) {
  list.add(n, values);
  return *static_cast<int*>(list);
}

// Points with their parameters and their indices into the input.
struct PointSet {
  std::vector<mgPoint_c> pts;
  std::vector<double> params;
  std::vector<int> index;
  void add(const mgPoint_c& p, double u, int i) {
    pts.push_back(p);
    params.push_back(u);
    index.push_back(i);
  }
  void insert(std::size_t at, const mgPoint_c& p, double u, int i) {
    pts.insert(pts.begin() + static_cast<long>(at), p);
    params.insert(params.begin() + static_cast<long>(at), u);
    index.insert(index.begin() + static_cast<long>(at), i);
  }
  void erase(std::size_t at) {
    pts.erase(pts.begin() + static_cast<long>(at));
    params.erase(params.begin() + static_cast<long>(at));
    index.erase(index.begin() + static_cast<long>(at));
  }
  int size() const { return static_cast<int>(pts.size()); }
};

void deleteCurve(gcCurve_w* c) {
  if (!c) return;
  int t = gc_tagOf(c), ifail = KERR_ok;
  gc_kernelCall([&] { DELENT(&t, &ifail); });
}

// Distance from p to the curve: to its point at u, or, when that misses by
// more than tol, to its nearest point.
double distanceFrom(gcCurve_w* curve, const mgPoint_c& p, double u, double tol) {
  mgPoint_c q;
  if (!curve->getParamPnt(u, &q, nullptr, nullptr, nullptr)) return 0.0;
  double d = p.distance(q);
  if (d > tol) {
    double t = u;
    mgPoint_c nearest;
    if (curve->getPtParam(p, &t) && curve->getParamPnt(t, &nearest, nullptr, nullptr, nullptr))
      d = p.distance(nearest);
  }
  return d;
}

}  // namespace

void gc_makeBsplineFromPoints(int n, mgPoint_c* points, mgUnitVector_c* startDir,
                              mgUnitVector_c* endDir, double* params, int cubicOption,
                              gcCurve_w** result, int* failed977) {
  if (failed977) *failed977 = 0;
  if (result) *result = nullptr;
  if (!result || !points || n < 2) return;
  gcRealList_c paramList, startList, endList;  // deleted when they go
  std::vector<int> tokens, values;
  if (cubicOption) {
    tokens.push_back(TOKEN_SPLINE_cubic);
    values.push_back(0);
  }
  if (params) {
    tokens.push_back(TOKEN_SPLINE_params);
    values.push_back(listOf(paramList, n, params));
  }
  int passed = n;
  if (points[0] == points[n - 1]) {
    tokens.push_back(TOKEN_BCURVE_periodic);
    values.push_back(0);
    passed = n - 1;
  } else {
    if (startDir) {
      mgVector_c d = *startDir * (points[1] - points[0]).length();
      double c[3] = {d.x(), d.y(), d.z()};
      tokens.push_back(TOKEN_SPLINE_start_deriv);
      values.push_back(listOf(startList, 3, c));
    }
    if (endDir) {
      mgVector_c d = *endDir * (points[n - 1] - points[n - 2]).length();
      double c[3] = {d.x(), d.y(), d.z()};
      tokens.push_back(TOKEN_SPLINE_end_deriv);
      values.push_back(listOf(endList, 3, c));
    }
  }
  std::vector<double> xyz;
  for (int i = 0; i < passed; ++i)
    for (int j = 0; j < 3; ++j) xyz.push_back(points[i][j]);
  int count = static_cast<int>(tokens.size()), curve = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    CRSPPC(&passed, xyz.data(), &count, tokens.data(), values.data(), &curve, &ifail);
  });
  if (ifail == KERR_spline_coincident && failed977) *failed977 = 1;
  if (ifail == KERR_ok) *result = gc_wrap<gcCurve_w>(curve);
}

gcCurve_w* gc_fitBcurveThroughPoints(int n, mgPoint_c* points, double tol,
                                     mgVector_c* startTangent, mgVector_c* endTangent,
                                     double* params, int* keptCount, mgPoint_c** keptPoints,
                                     suDynamicArray<int>* keptIndices, double* deviation) {
  if (n < 2 || !points || !(tol > 0.0)) return nullptr;
  // The kept points and the end directions are chosen a third more loosely
  // than the fit must hold, so that the points added back at tol later have
  // room to pull the curve in without a second round.
  const double wide = tol * kSelectionWidening;

  // 1. Parameters: the caller's, or chord lengths on [0, 1].
  std::vector<double> u(static_cast<std::size_t>(n), 0.0);
  if (params) {
    std::copy(params, params + n, u.begin());
  } else {
    double total = 0.0;
    for (int i = 0; i + 1 < n; ++i) total += points[i].distance(points[i + 1]);
    if (!(total > 0.0)) return nullptr;
    for (int i = 0; i + 1 < n; ++i) u[i + 1] = u[i] + points[i].distance(points[i + 1]) / total;
  }

  // 2. Selection: a point is kept where the points since the last kept one
  // leave the chord towards a later point by more than the wide tolerance.
  PointSet kept, aside;
  kept.add(points[0], u[0], 0);
  int m = 0, D = 2;
  while (D < n) {
    mgVector_c c = points[D] - points[m];
    if (c.length() < wide) {
      ++D;
    } else {
      mgUnitVector_c dir = c.unit();
      bool moved = false;
      for (int A = m + 1; A < D; ++A) {
        if (((points[A] - points[m]) * dir).length() > wide) {
          for (int i = m + 1; i < A; ++i) aside.add(points[i], u[i], i);
          kept.add(points[A], u[A], A);
          m = A;
          moved = true;
          break;
        }
      }
      if (!moved) ++D;
    }
    if (D - m < 2) D = m + 2;
  }
  // 3. The last point ends the curve. The points after the last kept one are
  // checked like every other point left out.
  const bool keepLast = kept.pts.back() != points[n - 1];
  for (int i = m + 1; i < (keepLast ? n - 1 : n); ++i) aside.add(points[i], u[i], i);
  if (keepLast) kept.add(points[n - 1], u[n - 1], n - 1);

  // 4. End directions only when they are longer than the wide tolerance.
  mgUnitVector_c startDir, endDir;
  bool useStart = startTangent && startTangent->length() > wide;
  bool useEnd = endTangent && endTangent->length() > wide;
  if (useStart) startDir = startTangent->unit();
  if (useEnd) endDir = endTangent->unit();

  auto fit = [&]() {
    gcCurve_w* c = nullptr;
    gc_makeBsplineFromPoints(kept.size(), kept.pts.data(), useStart ? &startDir : nullptr,
                             useEnd ? &endDir : nullptr, kept.params.data(), 1, &c, nullptr);
    return c;
  };

  // 5. Refinement: points the curve misses by the tolerance are kept.
  gcCurve_w* curve = nullptr;
  double dev = 2.0 * tol;
  for (int pass = 0; pass < kMaxPasses && dev > tol; ++pass) {
    deleteCurve(curve);
    curve = fit();
    if (!curve) return nullptr;
    dev = 0.0;
    for (std::size_t i = 0; i < aside.pts.size();) {
      double d = distanceFrom(curve, aside.pts[i], aside.params[i], tol);
      dev = std::max(dev, d);
      if (d < tol) {
        ++i;
        continue;
      }
      for (std::size_t j = 0; j + 1 < kept.params.size(); ++j) {
        if (kept.params[j] < aside.params[i] && kept.params[j + 1] > aside.params[i]) {
          kept.insert(j + 1, aside.pts[i], aside.params[i], aside.index[i]);
          break;
        }
      }
      aside.erase(i);
    }
  }
  // 6. The final curve through what is kept now.
  deleteCurve(curve);
  curve = fit();
  if (!curve) return nullptr;

  // 7. Outputs.
  if (keptCount) *keptCount = kept.size();
  if (keptPoints) {
    mgPoint_c* out = new mgPoint_c[kept.pts.size()];
    std::copy(kept.pts.begin(), kept.pts.end(), out);
    *keptPoints = out;
  }
  if (keptIndices && kept.size() > 0) keptIndices->append(kept.index.data(), kept.size());
  if (deviation) *deviation = dev;
  return curve;
}
