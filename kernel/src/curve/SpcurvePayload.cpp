#include "kernel/src/curve/SpcurvePayload.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <GeomAPI.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomLib.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_GTrsf.hxx>

#include <cmath>
#include <memory>

namespace noxk {

namespace {

// Tangent directions further apart than this (radians) are a break, as for
// B-curves.
constexpr double kTangentBreak = 1e-8;
// Largest degree and span count of the approximated 3D view: enough for a
// parameter-space B-curve of a few hundred spans on a curved surface.
constexpr int kViewMaxDegree = 14;
constexpr int kViewMaxSegments = 256;

Handle(Geom_Curve) viewOf(const Handle(Geom2d_BSplineCurve)& uv,
                          const Handle(Geom_Surface)& surface, int* code) {
  if (auto plane = Handle(Geom_Plane)::DownCast(surface)) return GeomAPI::To3d(uv, plane->Pln());
  Handle(Geom2dAdaptor_Curve) c = new Geom2dAdaptor_Curve(uv);
  Handle(GeomAdaptor_Surface) a = new GeomAdaptor_Surface(surface);
  Adaptor3d_CurveOnSurface onSurface(c, a);
  Handle(Geom_Curve) view;
  double maxDev = 0.0, avgDev = 0.0;
  GeomLib::BuildCurve3d(kSpcurveViewTol, onSurface, uv->FirstParameter(), uv->LastParameter(),
                        view, maxDev, avgDev, GeomAbs_C1, kViewMaxDegree, kViewMaxSegments);
  // A view that misses the surface points by more than the tolerance would
  // answer other points than the curve's: no SP-curve rather than a wrong one.
  if (view.IsNull() || !(maxDev <= 10 * kSpcurveViewTol)) {
    *code = KERR_geometry_failure;
    return nullptr;
  }
  return view;
}

}  // namespace

SpcurvePayload* findSpcurve(Session& s, int tag, int* code) {
  Entity* e = s.entities().find(tag);
  if (!e) {
    *code = KERR_bad_tag;
    return nullptr;
  }
  auto* p = e->as<SpcurvePayload>();
  *code = p ? KERR_ok : KERR_wrong_class;
  return p;
}

int newSpcurveEntity(Session& s, const Handle(Geom2d_BSplineCurve)& uv,
                     const Handle(Geom_Surface)& surface, int* code) {
  Handle(Geom_Curve) view = viewOf(uv, surface, code);
  if (view.IsNull()) return 0;
  auto p = std::make_unique<SpcurvePayload>();
  p->geom = view;
  p->uv = uv;
  p->surface = surface;
  *code = KERR_ok;
  return s.entities().create(PK_CLASS_spcurve, std::move(p)).tag;
}

Handle(Geom2d_BSplineCurve) uvFromRecord(const BcurveRecord& r, int* code) {
  *code = KERR_bad_argument;
  if ((r.dim != 2 && r.dim != 3) || r.count < 2) return nullptr;
  if (r.coords.size() != static_cast<std::size_t>(r.count) * r.dim) return nullptr;
  // Lifted into z = 0, the record is a B-curve record, whose rules (knots,
  // periodic seam, weights) then hold for parameter space unchanged.
  BcurveRecord lifted = r;
  lifted.dim = r.dim + 1;
  lifted.coords.clear();
  for (int i = 0; i < r.count; ++i) {
    const double* c = &r.coords[static_cast<std::size_t>(i) * r.dim];
    lifted.coords.push_back(c[0]);
    lifted.coords.push_back(c[1]);
    lifted.coords.push_back(0.0);
    if (r.dim == 3) lifted.coords.push_back(c[2]);
  }
  Handle(Geom_BSplineCurve) g = curveFromRecord(lifted, code);
  if (g.IsNull()) return nullptr;
  TColgp_Array1OfPnt2d poles(1, g->NbPoles());
  for (int i = 1; i <= g->NbPoles(); ++i) poles(i) = gp_Pnt2d(g->Pole(i).X(), g->Pole(i).Y());
  TColStd_Array1OfReal knots(1, g->NbKnots());
  TColStd_Array1OfInteger mults(1, g->NbKnots());
  g->Knots(knots);
  g->Multiplicities(mults);
  Handle(Geom2d_BSplineCurve) uv;
  if (g->IsRational()) {
    TColStd_Array1OfReal weights(1, g->NbPoles());
    g->Weights(weights);
    uv = new Geom2d_BSplineCurve(poles, weights, knots, mults, g->Degree(), g->IsPeriodic());
  } else {
    uv = new Geom2d_BSplineCurve(poles, knots, mults, g->Degree(), g->IsPeriodic());
  }
  *code = KERR_ok;
  return uv;
}

BcurveRecord recordFromUv(const Handle(Geom2d_BSplineCurve)& uv) {
  TColgp_Array1OfPnt poles(1, uv->NbPoles());
  for (int i = 1; i <= uv->NbPoles(); ++i) poles(i) = gp_Pnt(uv->Pole(i).X(), uv->Pole(i).Y(), 0.0);
  TColStd_Array1OfReal knots(1, uv->NbKnots());
  TColStd_Array1OfInteger mults(1, uv->NbKnots());
  uv->Knots(knots);
  uv->Multiplicities(mults);
  Handle(Geom_BSplineCurve) g;
  if (uv->IsRational()) {
    TColStd_Array1OfReal weights(1, uv->NbPoles());
    uv->Weights(weights);
    g = new Geom_BSplineCurve(poles, weights, knots, mults, uv->Degree(), uv->IsPeriodic());
  } else {
    g = new Geom_BSplineCurve(poles, knots, mults, uv->Degree(), uv->IsPeriodic());
  }
  BcurveRecord lifted;
  recordFromCurve(g, &lifted);
  BcurveRecord r = lifted;
  r.dim = lifted.dim - 1;
  r.coords.clear();
  for (int i = 0; i < lifted.count; ++i) {
    const double* c = &lifted.coords[static_cast<std::size_t>(i) * lifted.dim];
    r.coords.push_back(c[0]);
    r.coords.push_back(c[1]);
    if (lifted.dim == 4) r.coords.push_back(c[3]);
  }
  return r;
}

std::vector<double> uvTangentBreaks(const Handle(Geom2d_BSplineCurve)& uv) {
  std::vector<double> breaks;
  const int deg = uv->Degree();
  for (int i = uv->FirstUKnotIndex() + 1; i < uv->LastUKnotIndex(); ++i) {
    if (uv->Multiplicity(i) < deg) continue;
    const double t = uv->Knot(i);
    // One-sided tangents: the derivative of the span before and after.
    gp_Vec2d before = uv->LocalDN(t, i - 1, i, 1);
    gp_Vec2d after = uv->LocalDN(t, i, i + 1, 1);
    if (before.Magnitude() < 1e-12 || after.Magnitude() < 1e-12) continue;
    if (std::fabs(before.Angle(after)) > kTangentBreak) breaks.push_back(t);
  }
  return breaks;
}

std::vector<Handle(Geom2d_BSplineCurve)> uvPieces(const Handle(Geom2d_BSplineCurve)& uv) {
  std::vector<Handle(Geom2d_BSplineCurve)> pieces;
  std::vector<double> breaks = uv->IsPeriodic() ? std::vector<double>{} : uvTangentBreaks(uv);
  if (breaks.empty()) {
    pieces.push_back(uv);
    return pieces;
  }
  double from = uv->FirstParameter();
  breaks.push_back(uv->LastParameter());
  for (double to : breaks) {
    auto piece = Handle(Geom2d_BSplineCurve)::DownCast(uv->Copy());
    piece->Segment(from, to);
    pieces.push_back(piece);
    from = to;
  }
  return pieces;
}

int SpcurvePayload::freeCopy(Session& s) const {
  auto p = std::make_unique<SpcurvePayload>();
  p->geom = Handle(Geom_Curve)::DownCast(geom->Copy());
  p->uv = Handle(Geom2d_BSplineCurve)::DownCast(uv->Copy());
  p->surface = Handle(Geom_Surface)::DownCast(surface->Copy());
  return s.entities().create(PK_CLASS_spcurve, std::move(p)).tag;
}

int SpcurvePayload::negate(Session& s, Entity& self) {
  // Both curves reverse as u -> first + last - u, so they keep agreeing.
  const int code = CurvePayload::negate(s, self);
  if (code != KERR_ok) return code;
  // A new curve, not the old one reversed in place: edges made from this
  // SP-curve may share its parameter-space curve.
  uv = Handle(Geom2d_BSplineCurve)::DownCast(uv->Reversed());
  self.cls = PK_CLASS_spcurve;
  return KERR_ok;
}

int SpcurvePayload::transform(Session& s, Entity& self, const gp_GTrsf& t) {
  if (self.owner != 0) return KERR_bad_argument;
  // A rigid motion keeps every surface's parametrisation, so the
  // parameter-space curve stays as it is; a scale would stretch a plane's
  // or a cylinder's parameters and is refused, as surfaces refuse shapes
  // they cannot keep.
  const gp_Mat& m = t.VectorialPart();
  gp_Mat mtm = m.Transposed().Multiplied(m);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (std::fabs(mtm(i, j) - (i == j ? 1.0 : 0.0)) > 1e-9) return KERR_geometry_failure;
  if (m.Determinant() < 0) return KERR_geometry_failure;
  gp_Trsf rigid;
  rigid.SetValues(m(1, 1), m(1, 2), m(1, 3), t.TranslationPart().X(), m(2, 1), m(2, 2),
                  m(2, 3), t.TranslationPart().Y(), m(3, 1), m(3, 2), m(3, 3),
                  t.TranslationPart().Z());
  auto moved = Handle(Geom_Surface)::DownCast(surface->Transformed(rigid));
  const int code = CurvePayload::transform(s, self, t);
  if (code != KERR_ok) return code;
  surface = moved;
  self.cls = PK_CLASS_spcurve;
  return KERR_ok;
}

}  // namespace noxk
