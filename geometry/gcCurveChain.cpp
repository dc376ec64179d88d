// Chaining curves end to end, orienting a chain, and joining it into one
// B-curve, optionally with an equal share of the parameter range per piece.
#include "geometry/gcCurveChain.h"

#include "geometry/gcBcurveToolkit.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Knots this close to a piece's window belong to it when remapping.
constexpr double kWindowSlack = 1e-6;
// Control polygons smaller than this are one point.
constexpr double kDegenerate = 1e-5;
// The join's second tolerance, as every caller passes it.
constexpr double kJoinSmoothing = 0.1;

struct Ends {
  mgPoint_c start, end;
};

Ends endsOf(const gcCurve_w* c) {
  Ends e;
  c->getEndPts(&e.start, &e.end);
  return e;
}

bool touches(const Ends& a, const Ends& b) {
  return a.start == b.start || a.start == b.end || a.end == b.start || a.end == b.end;
}

// Replaces curves[i] by `made` (deleting the old one) when they differ.
void replace(gcCurve_w** curves, int i, gcCurve_w* made) {
  if (made && made != curves[i]) {
    curves[i]->destroy();
    curves[i] = made;
  }
}

struct Joined {
  gcCurve_w* curve = nullptr;
  std::vector<double> params;  // each piece's start parameter, then the end
};

Joined join(int count, gcCurve_w** curves, double tol) {
  std::vector<PK_BCURVE_t> tags;
  for (int i = 0; i < count; ++i) tags.push_back(gc_tagOf(curves[i]));
  PK_BCURVE_join_o_t options;
  PK_BCURVE_join_o_m(options);
  options.tolerance = tol;
  options.smoothing = kJoinSmoothing;
  PK_BCURVE_t joined = 0;
  int n = 0;
  double* reals = nullptr;
  PK_ERROR_code_t code = gc_kernelCall(
      [&] { return PK_BCURVE_join(count, tags.data(), &options, &joined, &n, &reals); });
  Joined out;
  if (reals) {
    out.params.assign(reals, reals + n);
    gc_kernelCall([&] { return PK_MEMORY_free(reals); });
  }
  if (code == KERR_ok && joined) out.curve = gc_wrap<gcCurve_w>(joined);
  return out;
}

// A B-curve stands as it is; any other curve is converted exactly between
// its end points (a closed one whole). Null when it has no exact form.
gcCurve_w* bcurveFormOf(gcCurve_w* curve) {
  if (curve->identity() == gcCurve_w::splineCurveType()) return curve;
  Ends e = endsOf(curve);
  mgPoint_c ends[2] = {e.start, e.end};
  return curve->getBcurveFromGeneralCurve(ends);
}

double* newArray(const std::vector<double>& v) {
  double* out = new double[std::max<std::size_t>(v.size(), 1)];
  std::copy(v.begin(), v.end(), out);
  return out;
}

// The equal-span form of the joined curve j over the chain's curves: the
// widest spans split at breaks until there are `pieces` pieces, then every
// piece's knots mapped onto its 1/pieces of [0, 1]. The pieces' joints are
// breaks already (the join makes them so). Null when a piece boundary is
// not a knot of the joined curve (j is then deleted); else j is replaced.
gcCurve_w* equalSpans(gcCurve_w* j, int count, gcCurve_w** curves,
                      const std::vector<double>& starts, int pieces,
                      std::vector<double>* knotsOut) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(j, &r, false) || static_cast<int>(starts.size()) < count) {
    j->destroy();
    return nullptr;
  }
  // Boundaries by point (each curve's start) and by parameter, kept in
  // increasing parameter order as spans are split.
  std::vector<mgPoint_c> points;
  std::vector<double> at;
  for (int i = 0; i < count; ++i) {
    points.push_back(endsOf(curves[i]).start);
    at.push_back(starts[static_cast<std::size_t>(i)]);
  }
  std::vector<double> t = r.knots;
  for (int split = count; split < pieces; ++split) {
    std::size_t widest = 0;
    for (std::size_t k = 1; k + 1 < t.size(); ++k)
      if (t[k + 1] - t[k] > t[widest + 1] - t[widest]) widest = k;
    const double c = 0.5 * (t[widest] + t[widest + 1]);
    mgPoint_c p;
    j->getParamPnt(c, &p, nullptr, nullptr, nullptr);
    std::size_t slot = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), c) - at.begin());
    points.insert(points.begin() + static_cast<long>(slot), p);
    at.insert(at.begin() + static_cast<long>(slot), c);
    // The split goes in as a break (multiplicity = degree), so that the
    // windows on either side can be rescaled apart without changing the
    // curve: across a knot of lower multiplicity the basis functions span
    // both windows, and a remap that scales them differently bends every
    // curve but a line.
    const int degree = r.order - 1;
    for (int k = 0; k < degree; ++k) gc_insertBcurveKnot(j, c, nullptr);
    t.insert(t.begin() + static_cast<long>(widest) + 1, static_cast<std::size_t>(degree), c);
  }
  // A refused insertion leaves a boundary off the knots: no equal spans.
  bool same = gc_readBcurve(j, &r, true) && r.knots.size() == t.size();
  for (std::size_t k = 0; same && k < t.size(); ++k) same = std::fabs(r.knots[k] - t[k]) < 1e-12;
  if (!same) {
    j->destroy();
    return nullptr;
  }
  t = r.knots;
  double* d = nullptr;
  int m = gc_getDistinctKnots(static_cast<int>(t.size()), t.data(), &d, nullptr);
  std::vector<double> u(d, d + m);
  delete[] d;
  std::vector<mgPoint_c> knotPoints(u.size());
  for (std::size_t k = 0; k < u.size(); ++k)
    j->getParamPnt(u[k], &knotPoints[k], nullptr, nullptr, nullptr);
  // Each boundary is the first matching knot point after the one before.
  std::vector<double> a;
  std::size_t from = 0;
  for (int i = 0; i < pieces; ++i) {
    while (from < u.size() && !(knotPoints[from] == points[static_cast<std::size_t>(i)])) ++from;
    if (from == u.size()) {
      j->destroy();
      return nullptr;
    }
    a.push_back(u[from++]);
  }
  std::vector<double> mapped = t;
  for (int i = 0; i < pieces; ++i) {
    const double lo = a[static_cast<std::size_t>(i)];
    const double hi = i + 1 < pieces ? a[static_cast<std::size_t>(i) + 1] : t.back();
    for (std::size_t k = 0; k < t.size(); ++k)
      if (lo - kWindowSlack < t[k] && t[k] < hi + kWindowSlack)
        mapped[k] = (t[k] - lo) / (hi - lo) / pieces + static_cast<double>(i) / pieces;
  }
  j->destroy();
  r.knots = mapped;
  gcCurve_w* result = gc_makeBcurve(r);
  if (result) *knotsOut = mapped;
  return result;
}

}  // namespace

int chainCurves(int count, gcCurve_w** curves, CDWordArray* ids) {
  if (count < 1 || !curves || !curves[0]) return 0;
  if (count == 1) return 1;
  std::vector<Ends> ends(static_cast<std::size_t>(count));
  std::vector<bool> free(static_cast<std::size_t>(count), false);
  for (int i = 1; i < count; ++i) {
    if (!curves[i]) continue;
    ends[static_cast<std::size_t>(i)] = endsOf(curves[i]);
    free[static_cast<std::size_t>(i)] = true;
  }
  ends[0] = endsOf(curves[0]);
  std::vector<int> chain{0};
  auto grow = [&](int last) {
    for (bool found = true; found;) {
      found = false;
      for (int i = 0; i < count && !found; ++i) {
        if (!free[static_cast<std::size_t>(i)] ||
            !touches(ends[static_cast<std::size_t>(last)], ends[static_cast<std::size_t>(i)]))
          continue;
        free[static_cast<std::size_t>(i)] = false;
        chain.push_back(i);
        last = i;
        found = true;
      }
    }
  };
  grow(0);
  std::reverse(chain.begin(), chain.end());
  grow(0);
  std::vector<gcCurve_w*> ordered;
  std::vector<std::uint32_t> chainIds;
  for (int i : chain) {
    ordered.push_back(curves[i]);
    chainIds.push_back(ids ? ids->GetAt(i) : 0u);
  }
  for (int i = 0; i < count; ++i)
    curves[i] = i < static_cast<int>(ordered.size()) ? ordered[static_cast<std::size_t>(i)] : nullptr;
  if (ids) {
    ids->RemoveAll();
    for (std::uint32_t id : chainIds) ids->Add(id);
  }
  return static_cast<int>(chain.size());
}

void gc_orientCurveChain(int count, gcCurve_w** curves) {
  if (count < 2 || !curves) return;
  for (int i = 0; i < count; ++i)
    if (!curves[i]) return;
  auto reversed = [&](int i) {
    gcCurve_w* r = curves[i]->makeReverseCopy();
    if (r) replace(curves, i, r);
  };
  Ends first = endsOf(curves[0]), prev = first;
  for (int i = 1; i < count; ++i) {
    Ends e = endsOf(curves[i]);
    const bool startMeets = e.start == prev.start || e.start == prev.end;
    const mgPoint_c& x = startMeets ? e.start : e.end;
    if (i == 1 && x == first.start) reversed(0);
    if (!startMeets) reversed(i);
    prev = e;
  }
}

gcCurve_w* gc_simplifyDegenerateBcurve(gcCurve_w* curve) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, true) || r.dim != 3 || r.periodic || r.count < 2) return curve;
  double lo[3] = {r.coords[0], r.coords[1], r.coords[2]}, hi[3] = {lo[0], lo[1], lo[2]};
  for (int i = 1; i < r.count; ++i)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], r.coords[static_cast<std::size_t>(3 * i + a)]);
      hi[a] = std::max(hi[a], r.coords[static_cast<std::size_t>(3 * i + a)]);
    }
  const double diagonal =
      std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  if (diagonal >= kDegenerate) return curve;
  gcBcurveRecord_c line;
  line.order = 2;
  line.count = 2;
  line.coords.assign(r.coords.begin(), r.coords.begin() + 3);
  line.coords.insert(line.coords.end(), r.coords.end() - 3, r.coords.end());
  line.knots = {0.0, 0.0, 1.0, 1.0};
  gcCurve_w* made = gc_makeBcurve(line);
  return made ? made : curve;
}

gcCurve_w* gc_joinCurvesToBcurve(int count, gcCurve_w** curves, double tol, int equalSpan,
                                 int segments, int* knotCount, double** knots) {
  if (knotCount) *knotCount = 0;
  if (knots) *knots = nullptr;
  if (count < 1 || !curves) return nullptr;
  for (int i = 0; i < count; ++i)
    if (!curves[i]) return nullptr;
  if (count == 1) return curves[0];
  for (int i = 0; i < count; ++i) {
    gcCurve_w* b = bcurveFormOf(curves[i]);
    if (!b) return nullptr;
    replace(curves, i, b);
    replace(curves, i, gc_normaliseBcurveParams(curves[i]));
    replace(curves, i, gc_simplifyDegenerateBcurve(curves[i]));
  }
  const int pieces = std::max(count, segments);
  Joined j = join(count, curves, tol);
  if (!j.curve) {
    gc_orientCurveChain(count, curves);
    j = join(count, curves, tol);
  }
  if (!j.curve) {
    // Reordered on a copy: a chain that leaves curves out must not drop
    // them from the caller's array.
    std::vector<gcCurve_w*> trial(curves, curves + count);
    if (chainCurves(count, trial.data(), nullptr) < count) return nullptr;
    std::copy(trial.begin(), trial.end(), curves);
    gc_orientCurveChain(count, curves);
    j = join(count, curves, tol);
  }
  if (!j.curve) return nullptr;
  std::vector<double> out = j.params;
  gcCurve_w* result = j.curve;
  if (equalSpan) result = equalSpans(j.curve, count, curves, j.params, pieces, &out);
  if (!result) return nullptr;
  if (knotCount) *knotCount = static_cast<int>(out.size());
  if (knots) *knots = newArray(out);
  return result;
}
