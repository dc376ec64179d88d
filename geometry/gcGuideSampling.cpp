// Stations of path curves for guided sweeps.
#include "geometry/gcGuideSampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/gcBcurveToolkit.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

constexpr double kStationAngle = 0.2617993877991494;  // 15 degrees
// Stations this close are one; three points whose middle lies this close
// to the chord of the outer two are collinear.
constexpr double kSameStation = 1e-9;
// More knot points than this: the curve is sampled whole.
constexpr int kManyKnots = 100;
// Beyond this many knots, no knots are carried over.
constexpr int kTooManyKnots = 300;
// A normal below this curvature is the zero vector.
constexpr double kFlat = 1e-6;
// The most points the halving may add: every segment longer than the
// factor needs only a few halvings, so this bounds the work of a curve
// whose parameters misbehave.
constexpr int kMaxInsertions = 10000;

// An empty vector still gives a one-element array, so the caller has something to delete[]; the
// real count travels separately.
template <class T>
T* newArray(const std::vector<T>& v) {
  T* a = new T[v.empty() ? 1 : v.size()];
  std::copy(v.begin(), v.end(), a);
  return a;
}

bool frameAt(gcCurve_w* curve, const mgPoint_c& p, mgUnitVector_c* t, mgVector_c* n,
             double* k) {
  const int c = gc_tagOf(curve);
  double tan[3], nrm[3], bin[3], kappa = 0.0;
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOGC(&c, p.data(), tan, nrm, bin, &kappa, &ifail); });
  if (ifail != KERR_ok) return false;
  *t = mgUnitVector_c(mgVector_c(tan));
  *n = mgVector_c(nrm);
  *k = kappa;
  return true;
}

// Tangents and normals of the stations into new arrays where asked.
void frames(gcCurve_w* curve, const std::vector<mgPoint_c>& pts, bool scaleByCurvature,
            mgUnitVector_c** tangents, mgVector_c** normals) {
  if (!tangents && !normals) return;
  std::vector<mgUnitVector_c> t(pts.size());
  std::vector<mgVector_c> n(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    double k = 0.0;
    // A station the kernel gives no frame for keeps its default vectors instead of being dropped,
    // so index i means the same station in the points, the tangents and the normals.
    if (!frameAt(curve, pts[i], &t[i], &n[i], &k)) continue;
    if (std::abs(k) < kFlat) n[i] = mgVector_c(0, 0, 0);
    else if (scaleByCurvature) n[i] = n[i] * k;
  }
  if (tangents) *tangents = newArray(t);
  if (normals) *normals = newArray(n);
}

bool paramOf(gcCurve_w* c, const mgPoint_c& p, double* t) { return c->getPtParam(p, t) != 0; }

mgPoint_c pointAt(gcCurve_w* c, double t) {
  mgPoint_c p;
  c->getParamPnt(t, &p, nullptr, nullptr, nullptr);
  return p;
}

}  // namespace

// The parameters are turned into points first because the kernel call takes its stretch of the
// curve by end points. The polyline comes back as one real list, three reals to a point, and is
// thinned in a single pass before the frames are worked out.
int gc_getCurveStations(gcCurve_w* curve, double t0, double t1, double chord,
                        mgPoint_c** points, mgUnitVector_c** tangents, mgVector_c** normals) {
  if (!curve || !points) return 0;
  mgPoint_c p0, p1;
  if (!curve->getParamPnt(t0, &p0, nullptr, nullptr, nullptr) ||
      !curve->getParamPnt(t1, &p1, nullptr, nullptr, nullptr))
    return 0;
  gcRealList_c list;
  int length = 0, ifail = KERR_ok;
  const int c = gc_tagOf(curve);
  const double angle = kStationAngle, third = 0.0;
  int* tag = list;
  gc_kernelCall(
      [&] { OUCOCU(&c, p0.data(), p1.data(), &chord, &angle, &third, tag, &length, &ifail); });
  if (ifail != KERR_ok || length < 3) return 0;
  std::vector<double> xyz(static_cast<std::size_t>(length));
  list.getAt(0, length, xyz.data());
  std::vector<mgPoint_c> pts;
  for (int i = 0; i < length / 3; ++i) {
    const mgPoint_c p(&xyz[3 * static_cast<std::size_t>(i)]);
    if (!pts.empty() && pts.back().distance(p) <= kSameStation) continue;
    // The point before goes when it lies on the chord from its neighbour.
    if (pts.size() >= 2) {
      const mgPoint_c& a = pts[pts.size() - 2];
      const mgVector_c ab = p - a, am = pts.back() - a;
      // With a at x = 0, the kept point at 1 and p at 2, the cross product is 0 and the kept point
      // goes; a next p at 3 removes 2 in the same way, so a straight run shrinks to its ends. The
      // last two tests spare a point where the line turns back: at 3 with p at 1, it does not lie
      // between its neighbours and stays.
      if (ab.length() > kSameStation && (am * ab).length() / ab.length() <= kSameStation &&
          am % ab > 0.0 && am.length() < ab.length())
        pts.pop_back();
    }
    pts.push_back(p);
  }
  *points = newArray(pts);
  frames(curve, pts, true, tangents, normals);
  return static_cast<int>(pts.size());
}

int gc_resampleCurvePoints(gcCurve_w* curve, suDynamicArray<mgPoint_c>* points, int denseEnd,
                           double longFactor, double shortFactor, mgPoint_c** out) {
  if (!curve || !points) return 0;
  suDynamicArray<mgPoint_c>& P = *points;
  const int c = P.count();
  double L = 0.0;
  for (int i = 1; i < c; ++i) L += P[i].distance(P[i - 1]);
  // The mean is taken before points are added and divides by the number of points: five points
  // along 10 units give 2, so factors of 2.5 and 0.05 halve segments above 5 and drop points less
  // than 0.1 from the one before.
  const double s = c > 0 ? L / c : 0.0;
  if (c >= 2 && !(P[0] == P[c - 1])) {
    int q = denseEnd ? 2 : 1;
    double t0 = 0.0, t1 = 0.0;
    // Inserting at index 1 while j falls keeps the points in path order: with q = 2 and end
    // parameters 0 and 3, the point at 2 goes in first and the one at 1 then lands before it.
    if (paramOf(curve, P[0], &t0) && paramOf(curve, P[1], &t1))
      for (int j = q; j >= 1; --j) P.insert(1, pointAt(curve, t0 + (t1 - t0) * j / (q + 1)));
    const int last = P.count() - 1;
    double tE = 0.0, tF = 0.0;
    if (paramOf(curve, P[last], &tE) && paramOf(curve, P[last - 1], &tF)) {
      if (denseEnd) q *= 2;
      // Here the index is fixed and j rises, so each new point lands before the previous one and
      // lies farther from the end. With denseEnd q is 4, which makes the steps a fifth of the last
      // segment.
      for (int j = 1; j <= q; ++j) P.insert(last, pointAt(curve, tE - (tE - tF) * j / (q + 1)));
      if (denseEnd)
        for (double f : {0.1, 0.01, 0.001, 0.0001})
          P.insert(P.count() - 1, pointAt(curve, tE - (tE - tF) * f));
    }
  }
  double* dk = nullptr;
  const int d = gc_getBcurveDistinctKnots(curve, &dk, nullptr, nullptr);
  // Needed where a segment runs over the seam: with knots from 0 to 1, parameters 0.9 and 0.1
  // become 0.9 and 1.1, and the middle is 1.0 instead of 0.5 on the far side.
  const double period = d >= 2 ? dk[d - 1] - dk[0] : 0.0;
  delete[] dk;
  int inserted = 0;
  for (int i = 1; i < P.count() && inserted < kMaxInsertions;) {
    double a = 0.0, b = 0.0;
    if (P[i].distance(P[i - 1]) > longFactor * s && paramOf(curve, P[i - 1], &a) &&
        paramOf(curve, P[i], &b)) {
      if (b < a) b += period;  // across a closed curve's seam
      P.insert(i, pointAt(curve, 0.5 * (a + b)));
      ++inserted;
      // The index stays put so that the first half is measured again; it moves on once the segment
      // is short enough or a parameter cannot be read.
      continue;
    }
    ++i;
  }
  for (int i = 1; i < P.count() - 1;) {
    if (P[i].distance(P[i - 1]) < shortFactor * s) {
      P.remove(i);
      continue;
    }
    ++i;
  }
  if (out) {
    mgPoint_c* copy = new mgPoint_c[P.count() > 0 ? P.count() : 1];
    for (int i = 0; i < P.count(); ++i) copy[i] = P[i];
    *out = copy;
  }
  return P.count();
}

int gc_sampleCurveForGuidedSweep(gcCurve_w* curve, double chord, int denseEnd,
                                 mgPoint_c** points, mgUnitVector_c** tangents,
                                 mgVector_c** normals) {
  if (!curve || !points) return 0;
  mgPoint_c* kp = nullptr;
  double* kv = nullptr;
  const int m = gc_getBcurveKnotPoints(curve, &kp, &kv);
  const std::vector<mgPoint_c> K(kp, kp + std::max(m, 0));
  const std::vector<double> u(kv, kv + std::max(m, 0));
  delete[] kp;
  delete[] kv;
  if (m < 2) return 0;
  if (m > kManyKnots) {
    double range[2] = {0.0, 0.0};
    curve->getEndParams(range, nullptr);
    return gc_getCurveStations(curve, range[0], range[1], chord, points, tangents, normals);
  }
  suDynamicArray<mgPoint_c> a;
  for (int i = 0; i + 1 < m; ++i) {
    if (K[i + 1].distance(K[i]) < chord) {
      a.add(K[i]);
      a.add(K[i + 1]);
      continue;
    }
    suDynamicArray<mgPoint_c> span;
    curve->tesselate(u[i], u[i + 1], &span, chord);
    // Each tessellated span but the last gives up its end point, which the next span supplies.
    // Short spans add both their ends, so knot points can repeat here; the resampling drops the
    // repeats as too close to the point before.
    const int keep = i + 2 == m ? span.count() : span.count() - 1;
    for (int j = 0; j < keep; ++j) a.add(span[j]);
  }
  const int n = gc_resampleCurvePoints(curve, &a, denseEnd, 2.5, 0.05, points);
  std::vector<mgPoint_c> pts(a.data(), a.data() + a.count());
  // The resampling changed the list in place, so the frames are taken from its final points and
  // match *points index for index.
  frames(curve, pts, false, tangents, normals);
  return n;
}

int gc_insertKnotsAtClosestPoints(gcCurve_w* curve, gcCurve_w* other, const double* fraction,
                                  double* low, double* high) {
  // The result is 1 on every path and so does not tell whether knots went in; the early returns
  // leave *low and *high untouched.
  if (!curve || !other) return 1;
  if (gc_getBcurveKnots(curve, nullptr, nullptr) > kTooManyKnots) return 1;
  mgPoint_c* kp = nullptr;
  const int m = gc_getBcurveKnotPoints(other, &kp, nullptr);
  double lo = 0.0, hi = 1.0;
  for (int j = 0; j < m; ++j) {
    mgPoint_c foot;
    double t = 0.0, dist = 0.0;
    if (!curve->closestPointOn(kp[j], &foot, &t, &dist, nullptr)) continue;
    if (j == 0) {
      lo = hi = t;
    } else {
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
    gc_insertBcurveKnot(curve, t, fraction);
  }
  delete[] kp;
  if (lo > hi) std::swap(lo, hi);
  double* dk = nullptr;
  const int d = gc_getBcurveDistinctKnots(other, &dk, nullptr, nullptr);
  if (d >= 1) {
    lo = std::max(lo, dk[0]);
    hi = std::min(hi, dk[d - 1]);
  }
  delete[] dk;
  if (low) *low = lo;
  if (high) *high = hi;
  return 1;
}
