// Smoothing C0 joints of B-curves, periodic curves from closed ones, and
// knot refinement of long spans and repeated knots.
#include "geometry/gcBcurveSmooth.h"

#include "geometry/gcBcurveFit.h"
#include "geometry/gcBcurveToolkit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kKnotMatch = 1e-6;     // a knot value given by the caller
constexpr double kProbe = 1e-4;         // tangent probes, as a fraction of a span
constexpr double kParallel = 0.9999;    // tangents this aligned make no corner
// Used in two ways: as a plain parameter distance from the joint, and as the share of a span
// handed to gc_insertBcurveKnot.
constexpr double kNearJoint = 0.005;    // closest inserted knot to the joint
constexpr int kMaxPasses = 4;
constexpr double kSamePoint = 1e-6;

// values and mults run in parallel, one entry per distinct knot in rising order.
struct Distinct {
  std::vector<double> values;
  std::vector<int> mults;
  int order = 0;
};

bool distinctOf(gcCurve_w* curve, Distinct* out) {
  double* d = nullptr;
  int* m = nullptr;
  int n = gc_getBcurveDistinctKnots(curve, &d, &m, &out->order);
  if (n < 1) return false;
  std::unique_ptr<double[]> dHold(d);
  std::unique_ptr<int[]> mHold(m);
  out->values.assign(d, d + n);
  out->mults.assign(m, m + n);
  return true;
}

mgPoint_c pointAt(const gcCurve_w* curve, double t) {
  mgPoint_c p;
  curve->getParamPnt(t, &p, nullptr, nullptr, nullptr);
  return p;
}

// The absolute value lets opposed tangents count as aligned too. The limit 0.9999 is an angle of
// about 0.8 degrees. A tangent that cannot be evaluated counts as a corner.
bool tangentsAligned(const gcCurve_w* curve, double a, double b) {
  mgUnitVector_c ta, tb;
  if (!curve->getParamPnt(a, nullptr, nullptr, nullptr, &ta) ||
      !curve->getParamPnt(b, nullptr, nullptr, nullptr, &tb))
    return false;
  return std::fabs(ta % tb) >= kParallel;
}

// One smoothing pass's rebuild: the record of the (refined) curve without
// one copy of the joint knot and without the control point at the joint.
// Null when there is no such control point or the kernel refuses.
gcCurve_w* withoutJoint(gcCurve_w* curve, double u, const mgPoint_c& joint) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, true)) return nullptr;
  int i0 = -1;
  for (std::size_t i = 0; i < r.knots.size(); ++i)
    if (std::fabs(r.knots[i] - u) < kKnotMatch) {
      i0 = static_cast<int>(i);
      break;
    }
  if (i0 < 0) return nullptr;
  // The joint's control point, searched by its index around the knot; on a
  // periodic curve the index may run past either end of the pole array.
  int found = -1;
  for (int i = i0 - r.order; i <= i0 + r.order - 1 && found < 0; ++i) {
    if (!r.periodic && (i < 0 || i >= r.count)) continue;
    // Brings a negative or too large index into the array: with 8 poles, i = -1 gives 7 and i = 9
    // gives 1.
    int c = ((i % r.count) + r.count) % r.count;
    const double* xyz = &r.coords[static_cast<std::size_t>(c * r.dim)];
    if (std::fabs(xyz[0] - joint.x()) < kSamePoint && std::fabs(xyz[1] - joint.y()) < kSamePoint &&
        std::fabs(xyz[2] - joint.z()) < kSamePoint)
      found = i;
  }
  if (found < 0 || r.count < 2) return nullptr;
  // One knot and one pole go together, so the sizes still agree with the lowered count when
  // gc_makeBcurve checks them.
  r.knots.erase(r.knots.begin() + i0);
  // Poles before the removed one keep their index, those after move down one;
  // found beyond the array's end (periodic), the poles wrap onto the new count.
  const int n = r.count, removed = ((found % n) + n) % n;
  std::vector<double> coords(static_cast<std::size_t>((n - 1) * r.dim));
  for (int j = 0; j < n; ++j) {
    if (j == removed) continue;
    int to = (((j < found ? j : j - 1) % (n - 1)) + (n - 1)) % (n - 1);
    std::copy_n(&r.coords[static_cast<std::size_t>(j * r.dim)], r.dim,
                &coords[static_cast<std::size_t>(to * r.dim)]);
  }
  r.coords.swap(coords);
  --r.count;
  return gc_makeBcurve(r);
}

}  // namespace

// Gives back the input itself whenever it cannot or need not convert, so a caller tells a new
// curve by comparing pointers. The input is never destroyed here.
gcCurve_w* gc_makeClosedBcurvePeriodic(gcCurve_w* curve, int requireParallel) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, true) || r.periodic || r.count < 3) return curve;
  mgPoint_c start, end;
  curve->getEndPts(&start, &end);
  if (start.distance(end) > kSamePoint) return curve;
  auto ctrl = [&](int i) { return mgPoint_c(&r.coords[static_cast<std::size_t>(i * r.dim)]); };
  // The first and last legs of the control polygon stand for the end tangents, so this turns away
  // a curve with a corner at its seam.
  if (requireParallel) {
    mgVector_c firstLeg = ctrl(1) - ctrl(0), lastLeg = ctrl(r.count - 1) - ctrl(r.count - 2);
    if (!firstLeg.isParallelTo(lastLeg)) return curve;
  }
  gcBcurveRecord_c p;
  p.dim = r.dim;
  p.order = r.order;
  p.count = r.count - 1;
  p.periodic = 1;
  // The last pole repeats the first on a closed curve and is dropped. Of the start knots one copy
  // stays, and one of the end knots goes: order 4 with 7 poles and knots 0,0,0,0,1,2,3,4,4,4,4
  // becomes 6 poles and knots 0,1,2,3,4,4,4. The seam thus keeps order - 1 copies, which
  // gc_smoothBcurveC0Knots then treats as a joint.
  p.coords.assign(r.coords.begin(), r.coords.end() - r.dim);
  p.knots.push_back(r.knots[0]);
  for (int i = 1; i <= p.count; ++i) p.knots.push_back(r.knots[static_cast<std::size_t>(r.order + i - 1)]);
  gcCurve_w* made = gc_makeBcurve(p);
  return made ? made : curve;
}

// Puts knots close to either side of the joint, so that the change stays local, then drops one
// copy of the joint knot and the pole lying on it. The inserted knots stay in the input curve even
// when a new curve is returned. The input comes back when there is nothing to smooth or the
// rebuild fails.
gcCurve_w* gc_smoothBcurveC0Knot(gcCurve_w* curve, double u, double tol, int tangentTest,
                                 int count, double step, int repeat) {
  Distinct k;
  if (!curve || !distinctOf(curve, &k) || k.order < 3) return curve;
  const std::vector<double>& d = k.values;
  const int N = static_cast<int>(d.size());
  if (N < 3) return curve;
  int j = -1;
  for (int i = 0; i < N && j < 0; ++i)
    if (std::fabs(d[i] - u) < kKnotMatch) j = i;
  if (j < 0) return curve;
  double range[2] = {d[0], d[N - 1]};
  int periodic = 0;
  curve->getEndParams(range, &periodic);
  if (!periodic && (j == 0 || j == N - 1)) return curve;  // the ends of an open curve
  if (periodic && j == 0) j = N - 1;  // the seam's copies are at the end
  // From here on u is the stored knot value, not the caller's approximation of it.
  u = d[j];

  const double first = d[0], last = d[N - 1], period = last - first;
  const double before = j > 0 ? d[j - 1] : d[N - 2];
  // At the seam this is the first knot after the start, which lies below u; the pass loop lifts it
  // by one period. With knots 0 to 4 and u = 4 it is 1 and becomes 5.
  const double after = j < N - 1 ? d[j + 1] : d[1];
  if (tangentTest) {
    double a = u - kProbe * (u - (j > 0 ? d[j - 1] : d[N - 2] - period));
    // Past the seam the probe continues from the start of the range, since parameters beyond the
    // last knot are outside it.
    double b = j < N - 1 ? u + kProbe * (d[j + 1] - u) : d[0] + kProbe * (d[1] - d[0]);
    if (!tangentsAligned(curve, a, b)) return curve;
  }
  // Taken before any change: knot insertion keeps the shape, so this point serves both to find the
  // pole and to measure the deviation in every pass.
  const mgPoint_c joint = pointAt(curve, u);
  double prev = before, next = after;
  const double nearFraction = kNearJoint;
  gcCurve_w* result = nullptr;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    // insertAt returns values wrapped into the knot range, so a neighbour from the last pass may
    // sit on the wrong side of u. With range 0 to 4 and u = 4, a knot meant for 4.25 is stored as
    // 0.25 and is put back to 4.25 here.
    if (prev > u) prev -= period;
    if (next < u) next += period;
    bool attempted = false;
    auto insertAt = [&](double x) {
      attempted = true;
      if (x < first) x += period;
      if (x > last) x -= period;
      gc_insertBcurveKnot(curve, x, &nearFraction);
      return x;
    };
    // Runs from the farthest position to the nearest because i == 1 moves prev, from which the
    // other positions are measured. With u = 1, prev = 0, count 1 and step 0.05 the first pass
    // places 0.95; the second would want 0.9975, which is nearer than 0.005 and is skipped.
    for (int i = count; i >= 1; --i) {
      double x = u - (u - prev) * i * step;
      if (std::fabs(u - x) < kNearJoint) continue;
      double placed = insertAt(x);
      if (i == 1) prev = placed;
    }
    for (int i = count; i >= 1; --i) {
      double x = u + (next - u) * i * step;
      if (std::fabs(u - x) < kNearJoint) continue;
      double placed = insertAt(x);
      if (i == 1) next = placed;
    }
    // A pass that cannot be rebuilt keeps the previous pass's result.
    gcCurve_w* made = withoutJoint(curve, u, joint);
    if (!made) break;
    // Each pass rebuilds from the further refined input, not from the last result, so the earlier
    // result can be freed.
    if (result) result->destroy();
    result = made;
    double deviation = pointAt(result, u).distance(joint);
    // More passes help only while new knots can still be tried; once both sides are skipped, the
    // next rebuild would be the same.
    if (!repeat || deviation <= tol || !attempted) break;
  }
  return result ? result : curve;
}

// tangentTest also decides whether a closed curve with a corner at its seam may become periodic.
// The input is never destroyed, though it may gain knots.
gcCurve_w* gc_smoothBcurveC0Knots(gcCurve_w* curve, int tangentTest, int count, double step,
                                  int repeat) {
  gcCurve_w* cur = gc_makeClosedBcurvePeriodic(curve, tangentTest);
  Distinct k;
  if (!cur || !distinctOf(cur, &k)) return cur;
  for (std::size_t i = 0; i < k.values.size(); ++i) {
    // Exactly order - 1 copies, which is 3 for a cubic. The ends of an open curve, with order
    // copies, are passed over.
    if (k.mults[i] != k.order - 1) continue;
    gcCurve_w* made =
        gc_smoothBcurveC0Knot(cur, k.values[i], kKnotMatch, tangentTest, count, step, repeat);
    if (made != cur) {
      // Curves made on the way belong to this loop and are freed once replaced; the caller's own
      // curve is spared.
      if (cur != curve) cur->destroy();
      cur = made;
    }
  }
  return cur;
}

void gc_refineLongBcurveSpans(gcCurve_w* curve) {
  mgPoint_c* points = nullptr;
  double* params = nullptr;
  int m = gc_getBcurveKnotPoints(curve, &points, &params);
  std::unique_ptr<mgPoint_c[]> pointsHold(points);
  std::unique_ptr<double[]> paramsHold(params);
  if (m < 2) return;
  double sum = 0.0;
  for (int i = 0; i + 1 < m; ++i) sum += points[i].distance(points[i + 1]);
  // Three times the mean chord: nine chords of 1 and one of 11 have mean 2 and threshold 6, so
  // only the long one is cut in thirds. With three spans or fewer no chord can exceed the
  // threshold.
  const double threshold = 3.0 * sum / (m - 1);
  for (int i = 0; i + 1 < m; ++i) {
    if (points[i].distance(points[i + 1]) <= threshold) continue;
    double span = params[i + 1] - params[i];
    gc_insertBcurveKnot(curve, params[i] + span / 3.0, nullptr);
    gc_insertBcurveKnot(curve, params[i] + span * 2.0 / 3.0, nullptr);
  }
}

// The refit sees only the points at distinct knots, so each repeated knot counts once. The input
// keeps the knots added here. The result is the input when no inner knot is repeated, and null
// when the fit fails.
gcCurve_w* gc_refitBcurveWithoutMultipleKnots(gcCurve_w* curve) {
  Distinct k;
  if (!curve || !distinctOf(curve, &k)) return curve;
  const std::vector<double>& u = k.values;
  bool repeated = false;
  for (std::size_t j = 1; j + 1 < u.size(); ++j) repeated = repeated || k.mults[j] > 1;
  if (!repeated) return curve;
  for (std::size_t j = 1; j + 1 < u.size(); ++j) {
    if (k.mults[j] <= 1) continue;
    for (int i = 1; i <= 3; ++i) {
      // Extra points on both sides hold the shape near the repeated knot: for knots 0, 1, 2 with 1
      // repeated they fall at 0.25, 0.5, 0.75 and 1.25, 1.5, 1.75.
      gc_insertBcurveKnot(curve, u[j] - i * (u[j] - u[j - 1]) / 4.0, nullptr);
      gc_insertBcurveKnot(curve, u[j] + i * (u[j + 1] - u[j]) / 4.0, nullptr);
    }
  }
  mgPoint_c* points = nullptr;
  double* params = nullptr;
  int m = gc_getBcurveKnotPoints(curve, &points, &params);
  std::unique_ptr<mgPoint_c[]> pointsHold(points);
  std::unique_ptr<double[]> paramsHold(params);
  if (m < 2) return nullptr;
  gcCurve_w* made = nullptr;
  gc_makeBsplineFromPoints(m, points, nullptr, nullptr, params, 0, &made, nullptr);
  return made;
}

// Counts inner knots with at least order - 1 copies, plus one. For order 4, multiplicities 4, 1,
// 3, 1, 4 give 2 pieces. The first and last knots are left out, so a periodic seam does not count.
int gc_countBcurvePieces(gcCurve_w* curve) {
  Distinct k;
  if (!curve || !distinctOf(curve, &k)) return 0;
  int pieces = 1;
  for (std::size_t i = 1; i + 1 < k.values.size(); ++i)
    if (k.mults[i] >= k.order - 1) ++pieces;
  return pieces;
}
