#include "kernel/src/curve/CurveGeometry.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/curve/IntersectionCurve.h"

#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <gp_Mat.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>

namespace noxk {

namespace {

// Geometric equality: lengths and unit directions agree within this.
constexpr double kSameTol = 1e-9;

// Rounding in sums of squares of the order of the values themselves.
constexpr double kRelRound = 1e-12;

double fold(double t, double lo, double period) {
  double u = lo + std::fmod(t - lo, period);
  if (u < lo) u += period;
  if (u >= lo + period) u -= period;
  return u;
}

bool near(const gp_XYZ& a, const gp_XYZ& b) { return (a - b).Modulus() <= kSameTol; }
bool near(double a, double b) { return std::fabs(a - b) <= kSameTol; }

bool sameFrame(const gp_Ax2& a, const gp_Ax2& b) {
  return near(a.Location().XYZ(), b.Location().XYZ()) &&
         near(a.Direction().XYZ(), b.Direction().XYZ()) &&
         near(a.XDirection().XYZ(), b.XDirection().XYZ());
}

gp_XYZ image(const gp_GTrsf& t, const gp_XYZ& p) {
  gp_XYZ q = p;
  t.Transforms(q);
  return q;
}

gp_XYZ linearImage(const gp_GTrsf& t, const gp_XYZ& v) { return image(t, v) - image(t, gp_XYZ()); }

// Newton steps on (E(u) - p) . E'(u) = 0 from a start close to the answer.
double polishNearest(const Handle(Geom_Curve)& g, const gp_Pnt& p, double u) {
  for (int i = 0; i < 12; ++i) {
    gp_Pnt e;
    gp_Vec d1, d2;
    g->D2(u, e, d1, d2);
    gp_Vec w(p, e);
    double f = w.Dot(d1), df = d1.Dot(d1) + w.Dot(d2);
    if (df <= 0.0) break;  // not near a minimum: keep what we have
    double step = f / df;
    u -= step;
    if (std::fabs(step) < 1e-15) break;
  }
  return u;
}

// Image of a circle or ellipse c + cos t (a X) + sin t (b Y): the conjugate
// semi-diameters u, v of the image become principal axes after a constant
// shift of the parameter (the eigenvectors of the Gram matrix of u and v).
Handle(Geom_Curve) conicImage(const gp_Ax2& pos, double a, double b, bool circle,
                              const gp_GTrsf& t, ParamMap* map, int* code) {
  gp_XYZ c = image(t, pos.Location().XYZ());
  gp_XYZ u = linearImage(t, pos.XDirection().XYZ() * a);
  gp_XYZ v = linearImage(t, pos.YDirection().XYZ() * b);
  double p = u.Dot(u), q = u.Dot(v), r = v.Dot(v);
  double mean = 0.5 * (p + r);
  double disc = std::sqrt(0.25 * (p - r) * (p - r) + q * q);
  double minor2 = mean - disc;
  // A map that squeezes the plane of the conic onto a line leaves no conic.
  if (minor2 <= 0.0 || std::sqrt(minor2) <= Precision::Confusion() ||
      minor2 <= kRelRound * kRelRound * (mean + disc)) {
    *code = KERR_geometry_failure;
    return nullptr;
  }
  bool round = disc <= kRelRound * mean;
  *map = ParamMap{};
  if (round) {
    // Keep u as the reference direction so that parameters do not move.
    gp_XYZ n = u.Crossed(v);
    double radius = std::sqrt(mean);
    gp_Ax2 frame{gp_Pnt{c}, gp_Dir{n}, gp_Dir{u}};
    if (circle) return new Geom_Circle(frame, radius);
    return new Geom_Ellipse(frame, radius, radius);
  }
  double alpha = 0.5 * std::atan2(2.0 * q, p - r);
  gp_XYZ major = u * std::cos(alpha) + v * std::sin(alpha);
  gp_XYZ minor = v * std::cos(alpha) - u * std::sin(alpha);
  double ra = major.Modulus(), rb = minor.Modulus();
  gp_XYZ n = major.Crossed(minor);
  map->shift = -alpha;
  return new Geom_Ellipse(gp_Ax2(gp_Pnt(c), gp_Dir(n), gp_Dir(major)), ra, std::min(ra, rb));
}

template <class Poled>
Handle(Geom_Curve) polesImage(const Handle(Poled)& g, const gp_GTrsf& t) {
  Handle(Poled) copy = Handle(Poled)::DownCast(g->Copy());
  // Affine maps commute with (rational) B-spline evaluation on Cartesian
  // poles, weights unchanged.
  for (int i = 1; i <= copy->NbPoles(); ++i)
    copy->SetPole(i, gp_Pnt(image(t, copy->Pole(i).XYZ())));
  return copy;
}

}  // namespace

int classOfGeometry(const Handle(Geom_Curve)& g) {
  // The commonest curves by their exact type first, without walking the
  // class tree once per question below.
  const Handle(Standard_Type)& type = g->DynamicType();
  if (type == STANDARD_TYPE(Geom_Line)) return PK_CLASS_line;
  if (type == STANDARD_TYPE(Geom_Circle)) return PK_CLASS_circle;
  if (g->IsKind(STANDARD_TYPE(Geom_TrimmedCurve))) return PK_CLASS_trcurve;
  if (g->IsKind(STANDARD_TYPE(Geom_Line))) return PK_CLASS_line;
  if (g->IsKind(STANDARD_TYPE(Geom_Circle))) return PK_CLASS_circle;
  if (g->IsKind(STANDARD_TYPE(Geom_Ellipse))) return PK_CLASS_ellipse;
  if (isIntersectionCurve(g)) return PK_CLASS_icurve;
  if (g->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) || g->IsKind(STANDARD_TYPE(Geom_BezierCurve)))
    return PK_CLASS_bcurve;
  return PK_CLASS_icurve;
}

void naturalRange(const Handle(Geom_Curve)& g, double* lo, double* hi) {
  if (g->IsKind(STANDARD_TYPE(Geom_Line))) {
    *lo = -KCURVE_line_half_range;
    *hi = KCURVE_line_half_range;
    return;
  }
  *lo = g->FirstParameter();
  *hi = g->LastParameter();
}

bool isPieceOf(const Handle(Geom_Curve)& g, double t0, double t1) {
  if (!std::isfinite(t0) || !std::isfinite(t1) || t1 - t0 <= Precision::PConfusion())
    return false;
  return g->IsPeriodic() || (t0 >= g->FirstParameter() - Precision::PConfusion() &&
                             t1 <= g->LastParameter() + Precision::PConfusion());
}

void evaluate(const Handle(Geom_Curve)& g, double t, int n, double* out) {
  gp_Pnt p;
  gp_Vec d[3];
  switch (n) {
    case 0: g->D0(t, p); break;
    case 1: g->D1(t, p, d[0]); break;
    case 2: g->D2(t, p, d[0], d[1]); break;
    default: g->D3(t, p, d[0], d[1], d[2]); break;
  }
  out[0] = p.X(), out[1] = p.Y(), out[2] = p.Z();
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < 3; ++i) out[3 * (k + 1) + i] = d[k].Coord(i + 1);
}

int nearestParameter(const Handle(Geom_Curve)& g, const gp_Pnt& p, double* t) {
  if (auto line = Handle(Geom_Line)::DownCast(g)) {
    *t = ElCLib::Parameter(line->Lin(), p);
    return KERR_ok;
  }
  if (auto circle = Handle(Geom_Circle)::DownCast(g)) {
    gp_Vec w(circle->Location(), p);
    gp_Vec inPlane = w - gp_Vec(circle->Axis().Direction()) * w.Dot(circle->Axis().Direction());
    // On the axis every point of the circle is equally near.
    if (inPlane.Magnitude() <= 1e-9 * std::max(1.0, circle->Radius())) return KERR_geometry_failure;
    *t = fold(ElCLib::Parameter(circle->Circ(), p), 0.0, 2.0 * M_PI);
    return KERR_ok;
  }
  if (auto ellipse = Handle(Geom_Ellipse)::DownCast(g)) {
    // The eccentric angle is exact for points on the ellipse and a close
    // start for points near it.
    double u = polishNearest(g, p, ElCLib::Parameter(ellipse->Elips(), p));
    *t = fold(u, 0.0, 2.0 * M_PI);
    return KERR_ok;
  }
  double lo, hi;
  naturalRange(g, &lo, &hi);
  return nearestParameterOnPiece(g, p, lo, hi, t);
}

int nearestParameterOnPiece(const Handle(Geom_Curve)& g, const gp_Pnt& p, double t0,
                            double t1, double* t) {
  auto endDistance = [&](double u) { return g->Value(u).Distance(p); };
  double best = endDistance(t0) <= endDistance(t1) ? t0 : t1;
  if (g->IsKind(STANDARD_TYPE(Geom_Line))) {
    *t = std::clamp(ElCLib::Parameter(Handle(Geom_Line)::DownCast(g)->Lin(), p), t0, t1);
    return KERR_ok;
  }
  bool conic = g->IsKind(STANDARD_TYPE(Geom_Circle)) || g->IsKind(STANDARD_TYPE(Geom_Ellipse));
  if (conic) {
    double u = 0.0;
    if (nearestParameter(g, p, &u) == KERR_ok) {
      u = fold(u, t0, 2.0 * M_PI);
      if (u <= t1) best = u;  // else the nearest point of the piece is an end
    }
    *t = best;
    return KERR_ok;
  }
  GeomAPI_ProjectPointOnCurve proj(p, g, t0, t1);
  if (proj.NbPoints() > 0 && proj.LowerDistance() < endDistance(best))
    best = polishNearest(g, p, proj.LowerDistanceParameter());
  *t = std::clamp(best, t0, t1);
  return KERR_ok;
}

Handle(Geom_Curve) reversedGeometry(const Handle(Geom_Curve)& g, ParamMap* map) {
  // OCCT reverses every kind with u -> c - u (c = 0 for a line, 2 pi for a
  // conic, first + last for a B-curve).
  map->scale = -1.0;
  map->shift = g->ReversedParameter(0.0);
  return g->Reversed();
}

Handle(Geom_Curve) transformedGeometry(const Handle(Geom_Curve)& g, const gp_GTrsf& t,
                                       ParamMap* map, int* code) {
  *code = KERR_ok;
  *map = ParamMap{};
  if (auto line = Handle(Geom_Line)::DownCast(g)) {
    gp_XYZ d = linearImage(t, line->Position().Direction().XYZ());
    double stretch = d.Modulus();
    if (stretch <= kRelRound) {
      *code = KERR_geometry_failure;
      return nullptr;
    }
    map->scale = stretch;
    return new Geom_Line(gp_Pnt(image(t, line->Position().Location().XYZ())), gp_Dir(d));
  }
  if (auto circle = Handle(Geom_Circle)::DownCast(g))
    return conicImage(circle->Position(), circle->Radius(), circle->Radius(), true, t, map, code);
  if (auto ellipse = Handle(Geom_Ellipse)::DownCast(g))
    return conicImage(ellipse->Position(), ellipse->MajorRadius(), ellipse->MinorRadius(), false,
                      t, map, code);
  if (auto bs = Handle(Geom_BSplineCurve)::DownCast(g)) return polesImage(bs, t);
  if (auto bz = Handle(Geom_BezierCurve)::DownCast(g)) return polesImage(bz, t);
  *code = KERR_wrong_class;
  return nullptr;
}

bool sameGeometryValue(const Handle(Geom_Curve)& a, const Handle(Geom_Curve)& b) {
  if (classOfGeometry(a) != classOfGeometry(b)) return false;
  if (auto la = Handle(Geom_Line)::DownCast(a)) {
    auto lb = Handle(Geom_Line)::DownCast(b);
    return near(la->Position().Location().XYZ(), lb->Position().Location().XYZ()) &&
           near(la->Position().Direction().XYZ(), lb->Position().Direction().XYZ());
  }
  if (auto ca = Handle(Geom_Circle)::DownCast(a)) {
    auto cb = Handle(Geom_Circle)::DownCast(b);
    return sameFrame(ca->Position(), cb->Position()) && near(ca->Radius(), cb->Radius());
  }
  if (auto ea = Handle(Geom_Ellipse)::DownCast(a)) {
    auto eb = Handle(Geom_Ellipse)::DownCast(b);
    return sameFrame(ea->Position(), eb->Position()) &&
           near(ea->MajorRadius(), eb->MajorRadius()) && near(ea->MinorRadius(), eb->MinorRadius());
  }
  if (auto ba = Handle(Geom_BSplineCurve)::DownCast(a)) {
    auto bb = Handle(Geom_BSplineCurve)::DownCast(b);
    if (bb.IsNull() || ba->Degree() != bb->Degree() || ba->NbPoles() != bb->NbPoles() ||
        ba->NbKnots() != bb->NbKnots() || ba->IsPeriodic() != bb->IsPeriodic() ||
        ba->IsRational() != bb->IsRational())
      return false;
    for (int i = 1; i <= ba->NbKnots(); ++i)
      if (!near(ba->Knot(i), bb->Knot(i)) || ba->Multiplicity(i) != bb->Multiplicity(i))
        return false;
    for (int i = 1; i <= ba->NbPoles(); ++i)
      if (!near(ba->Pole(i).XYZ(), bb->Pole(i).XYZ()) || !near(ba->Weight(i), bb->Weight(i)))
        return false;
    return true;
  }
  if (auto za = Handle(Geom_BezierCurve)::DownCast(a)) {
    auto zb = Handle(Geom_BezierCurve)::DownCast(b);
    if (zb.IsNull() || za->NbPoles() != zb->NbPoles()) return false;
    for (int i = 1; i <= za->NbPoles(); ++i)
      if (!near(za->Pole(i).XYZ(), zb->Pole(i).XYZ()) || !near(za->Weight(i), zb->Weight(i)))
        return false;
    return true;
  }
  return a == b;
}

}  // namespace noxk
