// The conic layouts: a full conic is rebuilt from its six-point form into
// eight points with double knots at the quarters; an open arc loses the
// joint point between its two halves.
#include "geometry/gcConicRebuild.h"

#include "geometry/gcBcurveToolkit.h"

#include <cmath>

namespace {

// Constants of the eight-point layout, r = sqrt(7).
const double kR = std::sqrt(7.0);
const double kA = (5.0 + kR) / 9.0;
const double kB = (5.0 - kR) / 9.0;
const double kC = 1.0 - kB;
const double kP = 1.0 + kA;
const double kM = 1.0 - kA;
const double kW = 1.5 * kA * kA / kC;

struct P3 {
  double x, y, z;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator*(double s, P3 a) { return {s * a.x, s * a.y, s * a.z}; }

int distinctKnots(const std::vector<double>& k) {
  return gc_getDistinctKnots(static_cast<int>(k.size()), k.data(), nullptr, nullptr);
}

}  // namespace

gcCurve_w* gc_rebuildClosedConicBcurve(gcCurve_w* curve) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, true) || r.dim != 4 || r.count != 6) return curve;
  P3 p[6];
  for (int i = 0; i < 6; ++i) p[i] = {r.coords[i * 4], r.coords[i * 4 + 1], r.coords[i * 4 + 2]};
  // The weights of the input are not needed: the layout fixes them.
  const P3 p1 = 0.5 * (p[0] + p[1]), p2 = 0.5 * (p[2] + p[3]);
  const P3 p4 = 0.5 * (p[3] + p[4]), p5 = 0.5 * (p[5] + p[0]);
  const double wi = 1.0 / kW;
  const P3 n[8] = {kB * p5 + kC * p[0],         kB * p1 + kC * p[0],
                   0.5 * (kP * p1 + kM * p2),   0.5 * (kM * p1 + kP * p2),
                   kB * p2 + kC * p[3],         kB * p4 + kC * p[3],
                   0.5 * (kP * p4 + kM * p5),   0.5 * (kP * p5 + kM * p4)};
  const double w[8] = {1, 1, wi, wi, 1, 1, wi, wi};
  gcBcurveRecord_c out;
  out.dim = 4;
  out.order = r.order;
  out.count = 8;
  out.periodic = 1;
  out.knots = {0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1};
  for (int i = 0; i < 8; ++i) out.coords.insert(out.coords.end(), {n[i].x, n[i].y, n[i].z, w[i]});
  gcCurve_w* made = gc_makeBcurve(out);
  return made ? made : curve;
}

gcCurve_w* gc_removeMiddleBcurveCtrlPoint(gcCurve_w* curve) {
  gcBcurveRecord_c r;
  if (!gc_readBcurve(curve, &r, true) || r.dim != 4 || r.periodic || r.count < 6 ||
      distinctKnots(r.knots) < 3)
    return curve;
  const int n = r.count, k = r.order, d = r.dim;
  const int h = n / 2;
  r.coords.erase(r.coords.begin() + h * d, r.coords.begin() + (h + 1) * d);
  r.knots.erase(r.knots.begin() + (n / 2 + k - 1));
  r.count = n - 1;
  const double w = r.coords[1 * d + 3];
  const double w2 = w * w, w3 = w2 * w;
  r.coords[1 * d + 3] = w2;
  r.coords[2 * d + 3] = w3;
  r.coords[3 * d + 3] = w3;
  r.coords[4 * d + 3] = w2;
  gcCurve_w* made = gc_makeBcurve(r);
  return made ? made : curve;
}
