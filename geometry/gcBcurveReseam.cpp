// Re-seaming a closed B-curve: the same closed point set, starting at the
// curve point nearest a given point.
#include <cmath>
#include <vector>

#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCurveChain.h"
#include "platform/mgPoint_c.h"

namespace {

// A start this close to the point needs no new seam.
constexpr double kAtStart = 1e-6;
// The knot goes in unless it would fall this close (as a share of the
// span) to a knot already there, whose own point is then the seam.
constexpr double kNearKnot = 0.0005;
// Knot values this close are one knot.
constexpr double kSameKnot = 1e-8;
// The pieces of a curve that is not periodic are its own B-curve pieces;
// the kernel is asked for them this closely.
constexpr double kPieceTol = 1e-7;

// A periodic curve's knots and control points turned round so that knot c
// comes first: the seam moves there and the point set stays.
gcCurve_w* rotated(const gcBcurveRecord_c& r, int c) {
  const std::vector<double>& k = r.knots;
  const std::size_t K = k.size(), s = static_cast<std::size_t>(c);
  // The knots from c on keep their spacing from k[0]; those before c follow
  // one period later, so the vector runs on without a jump.
  gcBcurveRecord_c out = r;
  for (std::size_t i = 0; i + s < K; ++i) out.knots[i] = k[0] + (k[s + i] - k[s]);
  for (std::size_t j = 1; j <= s; ++j) out.knots[K - s - 1 + j] = k[j] + (k[K - 1] - k[s]);
  const int n = r.count, d = r.dim;
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < d; ++a)
      out.coords[static_cast<std::size_t>(i * d + a)] =
          r.coords[static_cast<std::size_t>(((i + c) % n) * d + a)];
  return gc_makeBcurve(out);
}

// A closed curve that is not periodic: its piece from t to the end, then
// the piece from the start to t, joined into one curve. Null when a piece
// or the join fails or the join does not start at the new seam.
gcCurve_w* rejoined(gcCurve_w* curve, double t, const mgPoint_c& seam) {
  double range[2] = {0.0, 0.0};
  curve->getEndParams(range, nullptr);
  if (!(t > range[0] && t < range[1])) return nullptr;
  double first[2] = {t, range[1]}, second[2] = {range[0], t};
  gcCurve_w* pieces[2] = {curve->approximateByBcurve(0, 0, kPieceTol, first, nullptr),
                          curve->approximateByBcurve(0, 0, kPieceTol, second, nullptr)};
  gcCurve_w* joined = nullptr;
  if (pieces[0] && pieces[1])
    joined = gc_joinCurvesToBcurve(2, pieces, kAtStart, 0, 0, nullptr, nullptr);
  for (gcCurve_w* p : pieces)
    if (p && p != joined) p->destroy();
  if (!joined) return nullptr;
  mgPoint_c s, e;
  joined->getEndPts(&s, &e);
  if (s.distance(seam) > kAtStart && e.distance(seam) <= kAtStart) joined->reverse();
  joined->getEndPts(&s, &e);
  if (s.distance(seam) > kAtStart) {
    joined->destroy();
    return nullptr;
  }
  return joined;
}

}  // namespace

gcCurve_w* gc_reseamClosedBcurve(gcCurve_w* curve, const mgPoint_c& point) {
  if (!curve) return curve;
  mgPoint_c start, end;
  curve->getEndPts(&start, &end);
  if (start != end || start.distance(point) <= kAtStart) return curve;
  mgPoint_c nearest;
  double t = 0.0;
  if (!curve->closestPointOn(point, &nearest, &t, nullptr, nullptr)) return curve;
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, false)) return curve;
  if (!r.periodic) {
    gcCurve_w* other = rejoined(curve, t, nearest);
    return other ? other : curve;
  }
  const double fraction = kNearKnot;
  gc_insertBcurveKnot(curve, t, &fraction);
  if (!gc_readBcurve(curve, &r, true) || r.knots.size() < 2 || r.count < 1) return curve;
  const int K = static_cast<int>(r.knots.size());
  int c = 0;
  for (int i = 1; i < K; ++i)
    if (std::abs(r.knots[static_cast<std::size_t>(i)] - t) <
        std::abs(r.knots[static_cast<std::size_t>(c)] - t))
      c = i;
  for (int moved = 0; moved < r.order - 1 && c + 1 < K &&
                      std::abs(r.knots[static_cast<std::size_t>(c + 1)] -
                               r.knots[static_cast<std::size_t>(c)]) <= kSameKnot;
       ++moved)
    ++c;
  // The seam is already at the nearest knot.
  if (c == 0 || c == K - 1) return curve;
  gcCurve_w* out = rotated(r, c);
  return out ? out : curve;
}
