// Compatible B-curves through the kernel's matching, with a fallback of
// mutual knot insertion for two curves; snapping onto a plane.
#include "geometry/gcBcurveMatch.h"

#include <cmath>
#include <vector>

#include "brep/gcFace_w.h"
#include "geometry/gcBcurveSmooth.h"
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
