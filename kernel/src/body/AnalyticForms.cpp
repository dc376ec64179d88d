#include "kernel/src/body/AnalyticForms.h"

#include <ElCLib.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <ShapeCustom_Surface.hxx>
#include <Standard_Failure.hxx>
#include <gce_MakeCirc.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

namespace noxk {

namespace {

// Samples per direction for the checks. A free-form shape that bulges away
// from the form between samples would need a span finer than 1/16 of the
// whole to hide, and the converted shapes this serves are exact conversions
// or fits with many more control points than that.
constexpr int kSamples = 16;

bool freeForm(const Handle(Geom_Surface)& s) {
  return s->IsKind(STANDARD_TYPE(Geom_BSplineSurface)) ||
         s->IsKind(STANDARD_TYPE(Geom_BezierSurface));
}

bool freeForm(const Handle(Geom_Curve)& c) {
  return c->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) || c->IsKind(STANDARD_TYPE(Geom_BezierCurve));
}

// Height along and distance from an axis.
void meridianOf(const gp_Ax1& axis, const gp_Pnt& p, double* h, double* rho) {
  const gp_Vec w(axis.Location(), p), d(axis.Direction());
  *h = w.Dot(d);
  *rho = w.Crossed(d).Magnitude();
}

double distanceToCircle(const gp_Circ& c, const gp_Pnt& p) {
  double h = 0, rho = 0;
  meridianOf(c.Axis(), p, &h, &rho);
  return std::hypot(rho - c.Radius(), h);
}

// How far the point lies from the analytic surface (one of the five forms).
double distanceTo(const GeomAdaptor_Surface& s, const gp_Pnt& p) {
  double h = 0, rho = 0;
  switch (s.GetType()) {
    case GeomAbs_Plane:
      return s.Plane().Distance(p);
    case GeomAbs_Cylinder:
      return std::abs(gp_Lin(s.Cylinder().Axis()).Distance(p) - s.Cylinder().Radius());
    case GeomAbs_Sphere:
      return std::abs(p.Distance(s.Sphere().Location()) - s.Sphere().Radius());
    case GeomAbs_Cone: {
      const gp_Cone c = s.Cone();
      meridianOf(gp_Ax1(c.Apex(), c.Axis().Direction()), p, &h, &rho);
      const double a = c.SemiAngle();
      return std::abs(h * std::sin(a) - rho * std::cos(a));
    }
    case GeomAbs_Torus: {
      const gp_Torus t = s.Torus();
      meridianOf(t.Axis(), p, &h, &rho);
      return std::abs(std::hypot(rho - t.MajorRadius(), h) - t.MinorRadius());
    }
    default:
      return RealLast();
  }
}

// The largest distance of the free-form surface's samples from the form,
// or RealLast() once one lies beyond tol.
double deviationOf(const Handle(Geom_Surface)& freeform, const Handle(Geom_Surface)& form,
                   double tol) {
  const GeomAdaptor_Surface ad(form);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  freeform->Bounds(u0, u1, v0, v1);
  double worst = 0;
  for (int i = 0; i <= kSamples; ++i)
    for (int j = 0; j <= kSamples; ++j) {
      const gp_Pnt p = freeform->Value(u0 + (u1 - u0) * i / kSamples, v0 + (v1 - v0) * j / kSamples);
      worst = std::max(worst, distanceTo(ad, p));
      if (worst > tol) return RealLast();
    }
  return worst;
}

// The circle the curve is between t0 and t1 within tol, running with it.
bool circleOf(const Handle(Geom_Curve)& c, double t0, double t1, double tol, gp_Circ* out,
              double* deviation) {
  const gp_Pnt a = c->Value(t0), b = c->Value(t1);
  const bool closed = a.Distance(b) <= tol;
  const gp_Pnt p2 = c->Value(closed ? t0 + (t1 - t0) / 3 : 0.5 * (t0 + t1));
  const gp_Pnt p3 = closed ? c->Value(t0 + 2 * (t1 - t0) / 3) : b;
  gce_MakeCirc make(a, p2, p3);
  if (!make.IsDone()) return false;
  gp_Circ circ = make.Value();
  // The circle's parameter must grow along the curve: a, p2, p3 in turn.
  const double u2 = ElCLib::InPeriod(ElCLib::Parameter(circ, p2) - ElCLib::Parameter(circ, a), 0,
                                     2 * M_PI);
  const double u3 = ElCLib::InPeriod(ElCLib::Parameter(circ, p3) - ElCLib::Parameter(circ, a), 0,
                                     2 * M_PI);
  if (u2 > u3) circ.SetAxis(circ.Axis().Reversed());
  const double ua = ElCLib::Parameter(circ, a);
  double worst = 0, last = 0;
  for (int i = 0; i <= 2 * kSamples; ++i) {
    const gp_Pnt p = c->Value(t0 + (t1 - t0) * i / (2 * kSamples));
    worst = std::max(worst, distanceToCircle(circ, p));
    if (worst > tol) return false;
    // Round the circle one way only, once at most.
    double u = ElCLib::InPeriod(ElCLib::Parameter(circ, p) - ua, 0, 2 * M_PI);
    if (i == 0) u = 0;
    if (i == 2 * kSamples && closed) u = 2 * M_PI;
    if (i > 0 && u < last - tol / circ.Radius()) return false;
    last = std::max(last, u);
  }
  *out = circ;
  *deviation = worst;
  return true;
}

// The (h, rho) circle through three meridian points: centre and radius.
bool circle2d(const double* h, const double* r, double* hc, double* rc, double* radius) {
  const double ax = h[0], ay = r[0], bx = h[1], by = r[1], cx = h[2], cy = r[2];
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const double scale = std::max({std::abs(bx - ax), std::abs(by - ay), std::abs(cx - ax),
                                 std::abs(cy - ay)});
  // Nearly collinear points give no circle worth trying.
  if (std::abs(d) <= 1e-12 * scale * scale) return false;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  *hc = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  *rc = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  *radius = std::hypot(ax - *hc, ay - *rc);
  return true;
}

// A surface of revolution whose parallels are the iso-curves of one
// direction (uIsos: the curves u = const) and whose meridian is a line or a
// circle: cylinder, cone, sphere or torus.
Handle(Geom_Surface) revolvedForm(const Handle(Geom_Surface)& s, bool uIsos, double tol) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  s->Bounds(u0, u1, v0, v1);
  const double a0 = uIsos ? u0 : v0, a1 = uIsos ? u1 : v1;  // across the parallels
  const double b0 = uIsos ? v0 : u0, b1 = uIsos ? v1 : u1;  // along one
  auto iso = [&](double t) { return uIsos ? s->UIso(t) : s->VIso(t); };
  // Away from the ends, where a sphere's parallels shrink to its poles.
  gp_Circ parallels[3];
  double dev = 0;
  const double at[3] = {0.2, 0.5, 0.8};
  for (int i = 0; i < 3; ++i)
    if (!circleOf(iso(a0 + (a1 - a0) * at[i]), b0, b1, tol, &parallels[i], &dev)) return nullptr;
  const gp_Ax1 axis = parallels[1].Axis();
  const gp_Lin line(axis);
  for (const gp_Circ& c : {parallels[0], parallels[2]}) {
    // A tilted parallel moves by about its radius times the angle.
    if (line.Distance(c.Location()) > tol) return nullptr;
    if (gp_Vec(c.Axis().Direction()).Crossed(gp_Vec(axis.Direction())).Magnitude() * c.Radius() > tol)
      return nullptr;
  }
  // The meridian, in height along and distance from the axis.
  const Handle(Geom_Curve) m = uIsos ? s->VIso(0.5 * (b0 + b1)) : s->UIso(0.5 * (b0 + b1));
  std::vector<double> h(kSamples + 1), r(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) meridianOf(axis, m->Value(a0 + (a1 - a0) * i / kSamples), &h[i], &r[i]);
  const auto [rmin, rmax] = std::minmax_element(r.begin(), r.end());
  const double hspan = *std::max_element(h.begin(), h.end()) - *std::min_element(h.begin(), h.end());
  const gp_Dir d = axis.Direction();
  // The new surface's angle starts where the parallels start, so that a
  // closed face's seam stays where its edges have it.
  const gp_Pnt start = iso(a0 + (a1 - a0) * at[1])->Value(b0);
  gp_Vec out(axis.Location(), start);
  out -= gp_Vec(d) * out.Dot(gp_Vec(d));
  const gp_Dir x = out.Magnitude() > tol ? gp_Dir(out) : parallels[1].XAxis().Direction();
  if (*rmax - *rmin <= tol && hspan > tol) {
    const gp_Ax3 place(axis.Location(), d, x);
    return new Geom_CylindricalSurface(place, 0.5 * (*rmin + *rmax));
  }
  // A line from the first meridian point to the last: a cone.
  const double dh = h.back() - h.front(), dr = r.back() - r.front();
  const double len = std::hypot(dh, dr);
  bool straight = len > tol && std::abs(dh) > tol;
  for (int i = 0; straight && i <= kSamples; ++i)
    straight = std::abs((h[i] - h.front()) * dr - (r[i] - r.front()) * dh) / len <= tol;
  if (straight) {
    const gp_Pnt origin = axis.Location().Translated(gp_Vec(d) * h.front());
    return new Geom_ConicalSurface(gp_Ax3(origin, d, x),
                                   std::atan(dr / dh), r.front());
  }
  const double hh[3] = {h.front(), h[kSamples / 2], h.back()};
  const double rr[3] = {r.front(), r[kSamples / 2], r.back()};
  double hc = 0, rc = 0, radius = 0;
  if (!circle2d(hh, rr, &hc, &rc, &radius)) return nullptr;
  const gp_Pnt centre = axis.Location().Translated(gp_Vec(d) * hc);
  const gp_Ax3 place(centre, d, x);
  if (std::abs(rc) <= tol) return new Geom_SphericalSurface(place, radius);
  // A meridian circle across the axis would make a torus that meets itself.
  if (rc < radius) return nullptr;
  return new Geom_ToroidalSurface(place, rc, radius);
}

}  // namespace

Handle(Geom_Surface) analyticSurfaceOf(const Handle(Geom_Surface)& surface, double tol,
                                       double* deviation) {
  if (surface.IsNull() || !freeForm(surface)) return nullptr;
  std::vector<Handle(Geom_Surface)> candidates;
  try {
    GeomLib_IsPlanarSurface planar(surface, tol);
    if (planar.IsPlanar()) candidates.push_back(new Geom_Plane(planar.Plan()));
    for (bool uIsos : {false, true}) {
      Handle(Geom_Surface) r = revolvedForm(surface, uIsos, tol);
      if (!r.IsNull()) candidates.push_back(r);
    }
    // OCCT's own recognition, for what the meridian fit does not place.
    ShapeCustom_Surface custom(surface);
    Handle(Geom_Surface) own = custom.ConvertToAnalytical(tol, Standard_False);
    if (!own.IsNull()) candidates.push_back(own);
  } catch (const Standard_Failure&) {
    // A fit that OCCT cannot place (a radius it refuses) is no candidate.
  }
  for (const Handle(Geom_Surface)& c : candidates) {
    const double dev = deviationOf(surface, c, tol);
    if (dev <= tol) {
      *deviation = dev;
      return c;
    }
  }
  return nullptr;
}

Handle(Geom_Curve) analyticCurveOf(const Handle(Geom_Curve)& curve, double t0, double t1,
                                   double tol, double* deviation) {
  if (curve.IsNull() || !freeForm(curve) || !(t1 > t0)) return nullptr;
  const gp_Pnt a = curve->Value(t0), b = curve->Value(t1);
  if (a.Distance(b) > tol) {
    const gp_Lin line(a, gp_Dir(gp_Vec(a, b)));
    double worst = 0, last = 0;
    bool onward = true;
    for (int i = 0; i <= 2 * kSamples && worst <= tol && onward; ++i) {
      const gp_Pnt p = curve->Value(t0 + (t1 - t0) * i / (2 * kSamples));
      worst = std::max(worst, line.Distance(p));
      // Along the line one way only.
      const double along = gp_Vec(a, p).Dot(gp_Vec(line.Direction()));
      onward = along >= last - tol;
      last = std::max(last, along);
    }
    if (worst <= tol && onward) {
      *deviation = worst;
      return new Geom_Line(line);
    }
  }
  gp_Circ circ;
  double dev = 0;
  try {
    if (!circleOf(curve, t0, t1, tol, &circ, &dev)) return nullptr;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
  *deviation = dev;
  return new Geom_Circle(circ);
}

}  // namespace noxk
