// Compatible B-curves through the kernel's matching, with a fallback of
// mutual knot insertion for two curves; snapping onto a plane.
#include "geometry/gcBcurveMatch.h"

#include <cmath>
#include <vector>

#include "brep/gcFace_w.h"
#include "geometry/gcBcurveFit.h"
#include "geometry/gcBcurveSmooth.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcBcurveToolkit.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Knots of one curve this close (relative to the other's range) to a knot
// of the other count as present there.
constexpr double kMutualKnot = 1e-4;
// Snapping: the mean distance per control point below which a curve is
// nearly planar, and above which it is not already planar.
constexpr double kNearlyPlanar = 1e-6;
constexpr double kPlanar = 1e-8;

bool sameRecords(gcCurve_w* a, gcCurve_w* b) {
  gcBcurveRecord_c ra, rb;
  if (!gc_readBcurve(a, &ra, false) || !gc_readBcurve(b, &rb, false)) return false;
  if (ra.dim != rb.dim || ra.order != rb.order || ra.count != rb.count ||
      ra.periodic != rb.periodic || ra.knots.size() != rb.knots.size())
    return false;
  for (std::size_t i = 0; i < ra.knots.size(); ++i)
    if (std::abs(ra.knots[i] - rb.knots[i]) > 1e-12) return false;
  return true;
}

void replace(gcCurve_w** slot, gcCurve_w* with) {
  if (!with || with == *slot) return;
  (*slot)->destroy();
  *slot = with;
}

// Inserts into `into` every knot of `from` that `into` lacks.
void insertMissing(gcCurve_w* into, const std::vector<double>& from,
                   const std::vector<double>& own) {
  const double reach = kMutualKnot * (own.back() - own.front());
  for (double x : from) {
    bool present = false;
    for (double y : own) present = present || std::abs(x - y) <= reach;
    if (!present) gc_insertBcurveKnot(into, x, nullptr);
  }
}

}  // namespace

int gc_makeMatchedBcurves(int n, gcCurve_w** curves, int smooth) {
  if (n <= 1) return 1;
  if (!curves) return 0;
  for (int i = 0; i < n; ++i)
    if (!curves[i]) return 0;
  if (smooth)
    for (int i = 0; i < n; ++i) replace(&curves[i], gc_smoothBcurveC0Knots(curves[i], 0, 1, 0.05, 1));
  std::vector<int> in(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) in[i] = gc_tagOf(curves[i]);
  PK_BCURVE_make_matched_o_t options{1};
  const PK_ERROR_code_t code = gc_kernelCall(
      [&] { return PK_BCURVE_make_matched(n, in.data(), &options, out.data()); });
  if (code == KERR_ok) {
    for (int i = 0; i < n; ++i) replace(&curves[i], gc_wrap<gcCurve_w>(out[i]));
    return 1;
  }
  if (n != 2) return 0;
  // Two curves: each takes the other's knots, read before either changes.
  double* ka = nullptr;
  double* kb = nullptr;
  const int na = gc_getBcurveKnots(curves[0], &ka, nullptr);
  const int nb = gc_getBcurveKnots(curves[1], &kb, nullptr);
  const std::vector<double> A(ka, ka + std::max(na, 0)), B(kb, kb + std::max(nb, 0));
  delete[] ka;
  delete[] kb;
  if (A.empty() || B.empty()) return 0;
  insertMissing(curves[1], A, B);
  insertMissing(curves[0], B, A);
  // Insertion cannot reconcile orders or periodicity: say so rather than
  // hand incompatible sections on as matched.
  return sameRecords(curves[0], curves[1]) ? 1 : 0;
}

gcCurve_w* gc_snapBcurveToPlane(gcCurve_w* curve, gcFace_w* face) {
  gcBcurveRecord_c r;
  if (!curve || !gc_readBcurve(curve, &r, true) || r.count <= 2) return curve;
  const int n = r.count;
  auto q = [&](int i) { return &r.coords[static_cast<std::size_t>(i * r.dim)]; };
  bool moved = false;
  if (face) {
    const mgPoint_c p = face->anyPointOn();
    const mgUnitVector_c nrm(face->normal());
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += std::abs((mgPoint_c(q(i)) - p) % nrm);
    if (sum < n * kNearlyPlanar && sum > kPlanar) {
      for (int i = 0; i < n; ++i) {
        const mgPoint_c at(q(i));
        const mgPoint_c on = at - nrm * ((at - p) % nrm);
        q(i)[0] = on.x();
        q(i)[1] = on.y();
        q(i)[2] = on.z();
      }
      moved = true;
    }
  } else {
    for (int a = 0; a < 3; ++a) {
      double sum = 0.0;
      for (int i = 0; i < n; ++i) sum += std::abs(q(i)[a] - q(0)[a]);
      const double mean = sum / n;
      if (mean < kNearlyPlanar && mean > kPlanar) {
        for (int i = 0; i < n; ++i) q(i)[a] = q(0)[a];
        moved = true;
      }
    }
  }
  if (!moved) return curve;
  gcCurve_w* snapped = gc_makeBcurve(r);
  return snapped ? snapped : curve;
}

namespace {

// A C0 joint of a cubic curve: such knots are where its pieces meet.
constexpr int kJointMultiplicity = 3;
// Spans shorter than this share of the short-span length are left alone.
constexpr double kTinySpan = 0.01;

// The curve through its own points at the values.
gcCurve_w* fitThrough(gcCurve_w* c, std::vector<double> values, int option) {
  std::vector<mgPoint_c> pts(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!c->getParamPnt(values[i], &pts[i], nullptr, nullptr, nullptr)) return nullptr;
  gcCurve_w* out = nullptr;
  gc_makeBsplineFromPoints(static_cast<int>(pts.size()), pts.data(), nullptr, nullptr,
                           values.data(), option, &out, nullptr);
  return out;
}

}  // namespace

void gc_dropShortKnotSpans(int n, gcCurve_w** curves, double fraction, int option13721) {
  if (n < 1 || !curves || !curves[0]) return;
  double* dk = nullptr;
  int* dm = nullptr;
  const int m0 = gc_getBcurveDistinctKnots(curves[0], &dk, &dm, nullptr);
  std::vector<double> u(dk, dk + std::max(m0, 0));
  std::vector<int> mult(dm, dm + std::max(m0, 0));
  delete[] dk;
  delete[] dm;
  if (u.size() < 2) return;
  const double L = (u.back() - u.front()) * fraction;
  bool any = false;
  for (std::size_t i = 1; i < u.size(); ++i) {
    const double span = u[i] - u[i - 1];
    any = any || (span > kTinySpan * L && span < L);
  }
  if (!any) return;
  for (std::size_t i = 1; i < u.size();) {
    if (u[i] - u[i - 1] >= L || mult[i] >= kJointMultiplicity) {
      ++i;
      continue;
    }
    // The ends stay: a short last span loses the knot before it instead.
    std::size_t drop = i;
    if (i + 1 == u.size()) {
      if (i < 2 || mult[i - 1] >= kJointMultiplicity) break;
      drop = i - 1;
    }
    u.erase(u.begin() + static_cast<long>(drop));
    mult.erase(mult.begin() + static_cast<long>(drop));
    if (drop < i) i = drop;
  }
  std::vector<std::size_t> breaks = {0};
  for (std::size_t j = 1; j + 1 < u.size(); ++j)
    if (mult[j] == kJointMultiplicity) breaks.push_back(j);
  breaks.push_back(u.size() - 1);
  for (int c = 0; c < n; ++c) {
    if (!curves[c]) continue;
    gcCurve_w* refit = nullptr;
    if (breaks.size() == 2) {
      refit = fitThrough(curves[c], u, option13721);
    } else {
      std::vector<gcCurve_w*> pieces;
      bool ok = true;
      for (std::size_t b = 0; ok && b + 1 < breaks.size(); ++b) {
        gcCurve_w* p = fitThrough(curves[c],
                                  std::vector<double>(u.begin() + static_cast<long>(breaks[b]),
                                                      u.begin() + static_cast<long>(breaks[b + 1]) + 1),
                                  option13721);
        ok = p != nullptr;
        if (p) pieces.push_back(p);
      }
      if (ok)
        refit = gc_joinCurvesToBcurve(static_cast<int>(pieces.size()), pieces.data(), 0.0, 1, 0,
                                      nullptr, nullptr);
      for (gcCurve_w* p : pieces)
        if (p != refit) p->destroy();
    }
    if (refit && refit != curves[c]) {
      curves[c]->destroy();
      curves[c] = refit;
    }
  }
}
