// Edits of a B-surface's control net at a u boundary, for surfaces that
// replace merged loft faces: the first control legs of every row turned
// into one direction, or made tangent to an adjacent surface. Each works on
// copies; the surface itself is never changed.
#include <cmath>
#include <vector>

#include "geometry/detail/gcControlNet.h"
#include "geometry/detail/gcSurfaceData.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBsurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Cubic-spaced refinement is skipped for nets with more distinct u knots
// than this: the strip they would protect is already narrow.
constexpr int kMaxRefinedKnots = 50;
// New knots closer than this to the last one are not inserted.
constexpr double kKnotGap = 0.005;
// Legs shorter than this have no direction.
constexpr double kNoLeg = 1e-8;
// Where the extra knot goes within the end span (a fraction of it).
constexpr double kAlignKnot = 0.2;
constexpr double kTangentKnot = 0.05;

// The net of a surface with a knot inserted at fraction of its end span
// (on a refined copy, which getControlNet hands back).
gcControlNetQuery_c refinedQuery(gc_detail::ControlNet& net, double fraction, int inU,
                                 int atStart) {
  gcControlNetQuery_c q = net.query();
  q.fraction = fraction;
  q.inU = inU;
  q.atStart = atStart;
  q.insertInCopy = 1;
  return q;
}

bool insertUKnot(gcSurface_w* s, double value) {
  return gc_detail::insertSurfaceKnot(gc_tagOf(s), value, TOKEN_KNOT_surf_u);
}

// Knots at 1/64, 1/8 and 27/64 of the end span from the boundary k0 towards
// k1, each at least kKnotGap from the one before: the edit that follows
// then changes only a thin strip next to the boundary.
void refineTowards(gcSurface_w* s, double k0, double k1) {
  double last = k0;
  for (int step = 1; step <= 3; ++step) {
    const double f = step / 4.0;
    const double x = k0 + f * f * f * (k1 - k0);
    if (std::abs(x - last) > kKnotGap && insertUKnot(s, x)) last = x;
  }
}

// Leg of row j at the u start (from P[j][0] to P[j][1]) or the u end (from
// P[j][nU-1] to P[j][nU-2]).
mgVector_c leg(const gc_detail::ControlNet& n, int j, bool start) {
  return start ? n.rows[j][1] - n.rows[j][0] : n.rows[j][n.nU - 2] - n.rows[j][n.nU - 1];
}

// Every row's leg turned into the direction of row 0's (or the last or the
// middle row's where that has none), keeping its length.
void alignLegs(gc_detail::ControlNet& n, bool start) {
  mgVector_c d = leg(n, 0, start);
  if (d.length() < kNoLeg) d = leg(n, n.nV - 1, start);
  if (d.length() < kNoLeg) d = leg(n, n.nV / 2, start);
  if (d.length() < kNoLeg) return;
  const mgUnitVector_c dir(d);
  for (int j = 0; j < n.nV; ++j) {
    const double length = leg(n, j, start).length();
    if (length <= kNoLeg) continue;
    if (start) n.rows[j][1] = n.rows[j][0] + dir * length;
    else n.rows[j][n.nU - 2] = n.rows[j][n.nU - 1] + dir * length;
  }
}

}  // namespace

gcSurface_w* gcBsurface_w::alignBoundaryTangents(int align[2], int refine[2]) {
  gcSurface_w* self = this;
  if (!align || (!align[0] && !align[1])) return self;
  const int noRefine[2] = {0, 0};
  const int* ref = refine ? refine : noRefine;
  gcSurface_w* first = copy();
  if (!first) return nullptr;
  int nKnotsU = 0, orderU = 0, periodic[2] = {0, 0};
  double* knots = nullptr;
  static_cast<gcBsurface_w*>(first)->getKnotData(&nKnotsU, nullptr, &knots, nullptr, periodic,
                                                 &orderU, nullptr);
  double* k = nullptr;
  const int d = gc_getDistinctKnots(nKnotsU, knots, &k, nullptr);
  delete[] knots;
  if (d >= 2 && d <= kMaxRefinedKnots) {
    if (orderU >= 3 && (align[0] || ref[0])) refineTowards(first, k[0], k[1]);
    if (orderU > 2 && (align[1] || ref[1])) refineTowards(first, k[d - 1], k[d - 2]);
  }
  delete[] k;
  gc_detail::ControlNet net;
  gcSurface_w* second =
      static_cast<gcBsurface_w*>(first)->getControlNet(refinedQuery(net, kAlignKnot, 1, align[0] ? 1 : 0));
  gcSurface_w* result = nullptr;
  if (second && net.nU >= 2) {
    if (align[0]) alignLegs(net, true);
    if (align[1]) alignLegs(net, false);
    result = net.make();
  }
  if (second && second != first) second->destroy();
  first->destroy();
  return result;
}

gcSurface_w* gcBsurface_w::makeTangentToSurfaceAtBoundary(gcSurface_w* adjacent, int inU,
                                                          int atStart) {
  gcSurface_w* self = this;
  if (!adjacent) return self;
  gc_detail::ControlNet net;
  gcSurface_w* refined = getControlNet(refinedQuery(net, kTangentKnot, inU, atStart));
  if (!refined) return nullptr;
  if (net.periodic[0] || net.periodic[1]) return refined;
  gc_detail::SurfaceData a;
  if (!gc_detail::surfaceData(gc_tagOf(adjacent), &a)) {
    refined->destroy();
    return nullptr;
  }
  // The leg at each boundary point loses its part along the adjacent
  // surface's normal there. Kinds whose normal is not read this way (spheres,
  // tori, free-form surfaces) leave the surface as it was.
  if (a.type != gcEnt_w::planeType() && a.type != gcEnt_w::cylinderType() &&
      a.type != gcEnt_w::coneType()) {
    refined->destroy();
    return self;
  }
  const int n = inU ? net.nU : net.nV;
  const int b = atStart ? 0 : n - 1, c = atStart ? 1 : n - 2;
  const int across = inU ? net.nV : net.nU;
  for (int j = 1; j + 1 < across; ++j) {
    mgPoint_c& boundary = inU ? net.rows[j][b] : net.rows[b][j];
    mgPoint_c& next = inU ? net.rows[j][c] : net.rows[c][j];
    mgPoint_c foot;
    mgUnitVector_c normal;
    gcSurfaceParam_c uv(0.0, 0.0);
    adjacent->pointPerp(boundary, &foot, &normal, nullptr, &uv);
    if (normal.length() < 0.5) continue;
    const mgVector_c l = next - boundary;
    next = boundary + (l - normal * (l % normal));
  }
  gcSurface_w* result = net.make();
  refined->destroy();
  return result;
}
