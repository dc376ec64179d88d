// Dome surfaces: the ellipsoid family over a circle or ellipse, surfaces of
// scaled control polygons, and a B-surface pushed through an apex.
#include <cmath>
#include <vector>

#include "geometry/gcDomeSurfaces.h"

#include "brep/gcEdge_w.h"
#include "brep/gcWire_w.h"
#include "geometry/detail/gcControlNet.h"
#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveSmooth.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcLoftSurfaces.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcRevSurface_w.h"
#include "geometry/gcSphere_w.h"
#include "platform/mgXformMakers.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace {

// An apex this close to the face makes no dome.
constexpr double kFlat = 1e-6;
// A radius this close to the height: the dome is the sphere itself.
constexpr double kSphere = 1e-6;
// A scale below this collapses a row onto its reference point.
constexpr double kCollapse = 1e-12;
// Already through the apex, and the smallest displacement factor at it.
constexpr double kThrough = 1e-8;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfRoot2 = 0.7071067811865476;

// The surface of revolution of a half ellipse about its first axis, the
// arc's body deleted again. Null when the kernel makes none.
gcSurface_w* revolvedHalfEllipse(const mgPoint_c& centre, const mgPoint_c& from,
                                 const mgPoint_c& to, const mgUnitVector_c& first,
                                 const mgUnitVector_c& second, const mgUnitVector_c& normal,
                                 double r1, double r2, const mgPoint_c& axisPoint,
                                 const mgUnitVector_c& axis) {
  // The arc only supplies the profile. It has to live until make has used its curve, and is then
  // destroyed whether or not a surface came out.
  gcEdge_w* arc = gcEdge_w::makeEllipticalArc(centre, from, to, first, second, normal, r1, r2);
  if (!arc) return nullptr;
  mgPoint_c p = axisPoint;
  mgUnitVector_c a = axis;
  gcSurface_w* s = gcRevSurface_w::make(arc->getCurve(), p, a, nullptr);
  arc->destroy();
  return s;
}

}  // namespace

// The apex's closest point on the sheet gives the height h and the axis a. A circle then leads to
// a sphere or a revolved half ellipse, an ellipse to a surface revolved about its major axis or to
// a rational patch. Every successful path returns through done, which consumes the sheet; every
// failure leaves the sheet alone.
gcSurface_w* gcBsurface_w::createEllipsolidSurface(gcWire_w* sheet, const mgPoint_c& apex,
                                                   int spherical, int* polesOut,
                                                   mgPoint_c poles[2]) {
  if (polesOut) *polesOut = 0;
  if (!sheet) return nullptr;
  int n = 0;
  gcEdge_w** edges = nullptr;
  sheet->getEdges(&n, &edges);
  gcEdge_w* edge = n == 1 ? edges[0] : nullptr;
  gc_MemoryFree(edges);
  if (!edge || !sheet->isClosed()) return nullptr;
  gcCurve_w* curve = edge->getCurve();
  const int kind = curve ? curve->curveType(1) : 0;
  if (kind != gcEnt_w::circleType() && kind != gcEnt_w::ellipseType()) return nullptr;
  mgPoint_c foot;
  double dist = 0.0;
  if (!sheet->closestPointOn(apex, &foot, nullptr, &dist, nullptr)) return nullptr;
  const double h = apex.distance(foot);
  // Below this height apex - foot is too short to give a reliable axis, and the divisions by 2 * h
  // further down would blow up.
  if (h < kFlat) return nullptr;
  const mgUnitVector_c a(apex - foot);
  // The sheet is handed back deleted only with a surface made.
  auto done = [&](gcSurface_w* s) {
    if (s) sheet->destroy(0);
    return s;
  };
  if (kind == gcEnt_w::circleType()) {
    double r = 0.0;
    mgPoint_c c;
    mgUnitVector_c axis;
    if (!edge->getCircleData(&r, &c, &axis)) return nullptr;
    // Tested before the spherical flag because both routes agree here: with r = h the formula
    // below gives R = (r * r + r * r) / (2 * r) = r, centred on c.
    if (std::abs(r - h) < kSphere) return done(gc_makeSphereSurface(c.data(), r));
    if (spherical) {
      // Radius of the sphere through the circle and the apex. With r = 4 and h = 2, R = 20 / 4 =
      // 5; the centre lies 5 below the apex, so 3 below the circle's plane, and 3, 4, 5 confirms
      // that the circle is on it.
      const double R = (r * r + h * h) / (2 * h);
      const mgPoint_c centre = apex - a * R;
      return done(gc_makeSphereSurface(centre.data(), R));
    }
    mgPoint_c s0, s1;
    edge->getEndPts(&s0, &s1);
    const mgUnitVector_c d(s0 - c);
    const mgUnitVector_c nrm(a * d);
    // The apex mirrored through the centre. The half ellipse runs from the apex to this point with
    // semi-axis h along a and r along d, so turning it about a sweeps it through the boundary
    // circle.
    const mgPoint_c e = c + (c - apex);
    return done(revolvedHalfEllipse(c, apex, e, a, d, nrm, h, r, e, a));
  }
  mgPoint_c c;
  mgUnitVector_c M, m;
  double R1 = 0.0, R2 = 0.0;
  if (!edge->getEllipseData(&c, &M, &m, &R1, &R2)) return nullptr;
  if (spherical) {
    // The same formula as for the circle, on the minor radius: t is the radius of the circle
    // through the apex and both minor axis ends, and p its centre.
    const double t = (R2 * R2 + h * h) / (2 * h);
    const mgPoint_c p = apex - a * t;
    const mgVector_c f = c - p;
    if (!f.isNull()) {
      // Stretching t by R1 / R2 along M makes the revolved surface pass through the whole ellipse.
      // With R1 = 8, R2 = 4 and h = 2, t = 5 and u = 10; the ellipse's plane is 3 from p, where
      // the half-width along M is 10 * 4 / 5 = 8. When h equals R2, p falls on c, f is null and
      // the rational patch is built instead.
      const double u = (R1 / R2) * t;
      const mgPoint_c d = p - M * u, g = p + M * u;
      // The ends d and g of the revolution axis are singular points of the surface. They matter
      // when p is level with the ellipse or on the apex's side of it: R2 = 2 and h = 4 give t =
      // 2.5, so p and both ends lie 1.5 above the plane.
      if (polesOut && a % f <= 0.0) {
        *polesOut = 1;
        poles[0] = d;
        poles[1] = g;
      }
      return done(revolvedHalfEllipse(p, d, g, M, m, a, u, t, p, M));
    }
  }
  // The exact rational patch: the ellipse, the ellipse lifted by h, and the
  // apex above its centre, with the quarter-circle weights across.
  const mgXform_c T = mg_CoordinateXform(c, M, m);
  const mgXform_c toLocal = T.inverse();
  // The lift is along local z, so when M x m points away from the apex the sign turns it round.
  const double s = (M * m) % a < 0.0 ? -1.0 : 1.0;
  gcCurve_w* oriented = edge->makeOrientedCurve(1, 0, 1.0);
  if (!oriented) return nullptr;
  int dim = 0, order = 0, count = 0, periodic = 0;
  double* data = nullptr;
  const int ok = static_cast<gcBcurve_w*>(oriented)->getCtrlPtsData(dim, order, count, periodic,
                                                                     &data, 1);
  oriented->destroy();
  if (!ok || !data) return nullptr;
  // The data block holds count poles of dim values each, then the knots. An order 4 curve with 7
  // poles has 11 knots, or 8 if periodic.
  const int nKnots = periodic ? count + 1 : count + order;
  // One column per row of poles: alpha scales the ellipse, beta the lift, gamma the weight. In
  // units of radius and height the profile has poles (1,0), (1,1), (0,1); halfway, the weighted
  // sum is 0.6036 / 0.8536 = 0.7071 in both directions, which is on the quarter circle.
  const double alpha[3] = {1, 1, 0}, beta[3] = {0, 1, 1}, gamma[3] = {1, kHalfRoot2, 1};
  gcBsurfaceNet_c net;
  net.dim = 4;
  net.orderU = order;
  net.orderV = 3;
  net.nU = count;
  net.nV = 3;
  net.periodic[0] = periodic;
  // The arrays allocated below are not deleted in this function, so an early return added before
  // gc_makeBsurfaceFromNet would leak them.
  net.freeInputs = 1;
  net.knotsU = new double[nKnots];
  for (int i = 0; i < nKnots; ++i) net.knotsU[i] = data[count * dim + i];
  net.knotsV = new double[6]{0, 0, 0, 1, 1, 1};
  net.rows = new mgPoint_c*[3];
  net.weightRows = new double*[3];
  for (int r = 0; r < 3; ++r) {
    net.rows[r] = new mgPoint_c[count];
    net.weightRows[r] = new double[count];
    for (int i = 0; i < count; ++i) {
      const double* q = &data[i * dim];
      const mgPoint_c local = mgPoint_c(q[0], q[1], q[2]) * toLocal;
      const double w = dim == 4 ? q[3] : 1.0;
      net.rows[r][i] =
          mgPoint_c(alpha[r] * local.x(), alpha[r] * local.y(), s * h * beta[r]) * T;
      net.weightRows[r][i] = w * gamma[r];
    }
  }
  delete[] data;
  return done(gc_makeBsurfaceFromNet(net));
}

// Each row of poles is the boundary's control polygon scaled about refPoints[0] and moved to that
// row's reference point. refPoints, scales and rowWeights must hold rows entries each.
gcBsurface_w* gcBsurface_w::createScaledCntrlPtsSurf(gcBcurve_w* boundary, mgPoint_c* refPoints,
                                                     double* scales, int, int orderV, int rows,
                                                     double* knotsV, double* rowWeights,
                                                     int periodicV) {
  if (!boundary || !refPoints || !scales || !knotsV || !rowWeights || rows < 2 || orderV < 2)
    return nullptr;
  int dim = 0, order = 0, count = 0, periodic = 0;
  double* data = nullptr;
  if (!boundary->getCtrlPtsData(dim, order, count, periodic, &data, 1) || !data) return nullptr;
  const int nKnotsU = periodic ? count + 1 : count + order;
  // Also the length knotsV must have: for orderV 3 and 4 rows, 7 knots, or 5 when periodic.
  const int nKnotsV = periodicV ? rows + 1 : orderV + rows;
  gcBsurfaceNet_c net;
  net.dim = 4;
  net.orderU = order;
  net.orderV = orderV;
  net.nU = count;
  net.nV = rows;
  net.periodic[0] = periodic;
  net.periodic[1] = periodicV ? 1 : 0;
  net.freeInputs = 1;
  net.knotsU = new double[nKnotsU];
  for (int i = 0; i < nKnotsU; ++i) net.knotsU[i] = data[count * dim + i];
  net.knotsV = new double[nKnotsV];
  for (int i = 0; i < nKnotsV; ++i) net.knotsV[i] = knotsV[i];
  net.rows = new mgPoint_c*[rows];
  net.weightRows = new double*[rows];
  for (int r = 0; r < rows; ++r) {
    net.rows[r] = new mgPoint_c[count];
    net.weightRows[r] = new double[count];
    for (int j = 0; j < count; ++j) {
      const double* q = &data[j * dim];
      const mgPoint_c C(q[0], q[1], q[2]);
      net.weightRows[r][j] = (dim == 4 ? q[3] : 1.0) * rowWeights[r];
      // With C = (4,0,0), refPoints[0] at the origin, refPoints[1] = (0,0,2) and scale 0.5, the
      // pole lands at (2,0,2). Row 0 keeps the boundary whatever its scale, unless that scale is
      // near zero and collapses the row.
      if (std::abs(scales[r]) < kCollapse) net.rows[r][j] = refPoints[r];
      else if (r == 0) net.rows[r][j] = C;
      else net.rows[r][j] = refPoints[r] + (C - refPoints[0]) * scales[r];
    }
  }
  delete[] data;
  return static_cast<gcBsurface_w*>(gc_makeBsurfaceFromNet(net));
}

// Interior poles are moved along one common direction, each by its own factor, until the point
// nearest the apex reaches it. Boundary poles stay put.
gcBsurface_w* gcBsurface_w::forceBsurfaceThroughApex(const mgPoint_c& apex) {
  mgPoint_c near;
  double uv[2] = {0.0, 0.0}, dist = 0.0;
  if (!closestPointOn(apex, &near, uv, &dist, nullptr)) return nullptr;
  if (apex.distance(near) <= kThrough) return static_cast<gcBsurface_w*>(copy());
  gc_detail::ControlNet net;
  if (!getControlNet(net.query())) return nullptr;
  const int nU = net.nU, nV = net.nV;
  const double* knotsU = net.knotsU;
  const double* knotsV = net.knotsV;
  mgPoint_c** rows = net.rows;
  const int nku = net.knotCountU(), nkv = net.knotCountV();
  const double u0 = knotsU[0], u1 = knotsU[nku - 1], v0 = knotsV[0], v1 = knotsV[nkv - 1];
  const double uc = 0.5 * (u0 + u1), vc = 0.5 * (v0 + v1), hu = 0.5 * (u1 - u0),
               hv = 0.5 * (v1 - v0);
  // Parameters of every pole's nearest surface point, smoothed where they
  // fold back, and held in the box so that the factor below is real.
  std::vector<double> U(static_cast<std::size_t>(nU * nV)), V(U.size());
  for (int l = 0; l < nV; ++l)
    for (int k = 0; k < nU; ++k) {
      mgPoint_c f;
      double p[2] = {uc, vc}, d = 0.0;
      closestPointOn(rows[l][k], &f, p, &d, nullptr);
      U[l * nU + k] = p[0];
      V[l * nU + k] = p[1];
    }
  // Only interior entries change, and in place, so later ones see earlier corrections. V values
  // 0.2, 0.7, 0.6 on successive rows turn the middle one into 0.4; the test along the row runs
  // only if this one does not fire.
  for (std::vector<double>* X : {&U, &V})
    for (int l = 1; l + 1 < nV; ++l)
      for (int k = 1; k + 1 < nU; ++k) {
        std::vector<double>& x = *X;
        double& here = x[l * nU + k];
        if (here > x[(l + 1) * nU + k]) here = 0.5 * (x[(l - 1) * nU + k] + x[(l + 1) * nU + k]);
        else if (here > x[l * nU + k + 1]) here = 0.5 * (x[l * nU + k - 1] + x[l * nU + k + 1]);
      }
  // Zero on the border of the parameter box and hu * hv at its middle. For u in 0..2 and v in 0..4
  // that is 2 at the centre and about 1.73 at u = 1.5, v = 2.
  auto factor = [&](double u, double v) {
    u = std::fmin(std::fmax(u, u0), u1);
    v = std::fmin(std::fmax(v, v0), v1);
    return std::sqrt(std::fmax(0.0, hv * hv - (v - vc) * (v - vc))) *
           std::sqrt(std::fmax(0.0, hu * hu - (u - uc) * (u - uc)));
  };
  // The factor as a surface on the same net: its value at the apex's
  // parameters scales the pull.
  gcBsurfaceNet_c aux = net.view();
  std::vector<mgPoint_c*> auxRows(static_cast<std::size_t>(nV));
  std::vector<std::vector<mgPoint_c>> auxData(static_cast<std::size_t>(nV));
  std::vector<double> e(U.size(), 0.0);
  for (int l = 0; l < nV; ++l) {
    auxData[l].resize(static_cast<std::size_t>(nU));
    for (int k = 0; k < nU; ++k) {
      const bool boundary = l == 0 || l == nV - 1 || k == 0 || k == nU - 1;
      e[l * nU + k] = boundary ? 0.0 : factor(U[l * nU + k], V[l * nU + k]);
      auxData[l][k] = mgPoint_c(U[l * nU + k], V[l * nU + k], e[l * nU + k]);
    }
    auxRows[l] = auxData[l].data();
  }
  // The poles stay in auxData, which must outlive the make call.
  aux.rows = auxRows.data();
  gcSurface_w* auxSurface = gc_makeBsurfaceFromNet(aux);
  double ea = 0.0;
  if (auxSurface) {
    mgPoint_c at;
    if (auxSurface->evaluatePoint(uv[0], uv[1], &at)) ea = at.z();
    auxSurface->destroy();
  }
  // Also catches a failed auxiliary surface or evaluation, since ea then is still 0. Near the
  // border the factor vanishes and no finite pull would reach the apex.
  if (ea < kThrough) return nullptr;
  // Both surfaces share their basis, so moving poles by pull * e moves the point at uv by pull *
  // ea. With a gap of 3 and ea = 1.5, pull has length 2: a pole with e = 2 moves 4, yet the
  // surface point moves exactly 3.
  const mgVector_c pull = (apex - near) * (1.0 / ea);
  for (int l = 0; l < nV; ++l)
    for (int k = 0; k < nU; ++k) rows[l][k] += pull * e[l * nU + k];
  return static_cast<gcBsurface_w*>(net.make());
}

gcSurface_w* gc_makeDomeSurfaceFromWires(const gcDomeWires_c& w) {
  gcWire_w* in[4] = {w.side1, w.side2, w.side3, w.side4};
  gcCurve_w* side[4] = {nullptr, nullptr, nullptr, nullptr};
  // Destroys whatever side holds on every return, so a replaced curve must be destroyed by hand
  // and its slot updated at once.
  struct Owned {
    gcCurve_w** c;
    ~Owned() {
      for (int i = 0; i < 4; ++i)
        if (c[i]) c[i]->destroy();
    }
  } owned{side};
  for (int i = 0; i < 4; ++i) {
    if (!in[i]) return nullptr;
    side[i] = in[i]->makeBsplineCurve(1.0, 1, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr);
    if (!side[i]) return nullptr;
    // A wire of one edge may come back as that edge's curve piece: the loft
    // needs the B-curve form.
    if (side[i]->identity() != 3005) {
      gcCurve_w* b = side[i]->makeBsplineCurve(1.0, 0, 0, 0, 0, 1);
      if (b && b != side[i]) side[i]->destroy();
      side[i] = b;
      if (!b) return nullptr;
    }
    gcCurve_w* smooth = gc_smoothBcurveC0Knots(side[i], 0, 4, 0.05, 1);
    if (smooth && smooth != side[i]) {
      side[i]->destroy();
      side[i] = smooth;
    }
  }
  auto ends = [&](int i, mgPoint_c* a, mgPoint_c* b) { side[i]->getEndPts(a, b); };
  // On failure the old curve stays in its slot for Owned to release.
  auto flip = [&](int i) {
    gcCurve_w* r = side[i]->makeReverseCopy();
    if (!r) return false;
    side[i]->destroy();
    side[i] = r;
    return true;
  };
  // Into a loop of corners K1..K4: side 1 K1 -> K2, side 3 K1 -> K3, side 2
  // K3 -> K4, side 4 K2 -> K4.
  mgPoint_c s1, e1, s3, e3;
  ends(0, &s1, &e1);
  ends(2, &s3, &e3);
  // Sides 1 and 3 must both start at K1. If side 1 runs A to B and side 3 C to A, side 3 is turned
  // and K1 is A.
  if (s1 == e3) {
    if (!flip(2)) return nullptr;
  } else if (e1 == s3) {
    if (!flip(0)) return nullptr;
  } else if (e1 == e3) {
    if (!flip(0) || !flip(2)) return nullptr;
  }
  mgPoint_c s2, e2, s4, e4;
  // Read again because the flips above may have swapped ends.
  ends(0, &s1, &e1);
  ends(2, &s3, &e3);
  ends(1, &s2, &e2);
  ends(3, &s4, &e4);
  if (e2 == e3 && !flip(1)) return nullptr;
  if (e4 == e1 && !flip(3)) return nullptr;
  gcCurve_w* pair12[2] = {side[0], side[1]};
  gcCurve_w* pair34[2] = {side[2], side[3]};
  gc_makeMatchedBcurves(2, pair12, 0);
  gc_makeMatchedBcurves(2, pair34, 0);
  // Written back so that the loft and Owned both work on the curves the arrays hold after
  // matching.
  side[0] = pair12[0];
  side[1] = pair12[1];
  side[2] = pair34[0];
  side[3] = pair34[1];
  return gc_makeGuidedLoftSurface(side[0], side[1], side[2], side[3]);
}
