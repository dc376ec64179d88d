#include "kernel/src/surface/SurfaceForms.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <TColgp_Array2OfPnt.hxx>

namespace noxk {

namespace {

// Points sampled along an iso-curve to tell whether it is one point or
// whether two iso-curves are the same.
constexpr int kIsoSamples = 9;

bool angularCurve(const Handle(Geom_Curve)& c) {
  return c->IsKind(STANDARD_TYPE(Geom_Circle)) || c->IsKind(STANDARD_TYPE(Geom_Ellipse));
}

// Whether parameter dir (0 u, 1 v) of g is an angle round an axis.
bool angleParameter(const Handle(Geom_Surface)& g, int dir) {
  if (auto off = Handle(Geom_OffsetSurface)::DownCast(g))
    return angleParameter(off->BasisSurface(), dir);
  if (g->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) ||
      g->IsKind(STANDARD_TYPE(Geom_ConicalSurface)) ||
      g->IsKind(STANDARD_TYPE(Geom_SphericalSurface)))
    return dir == 0;
  if (g->IsKind(STANDARD_TYPE(Geom_ToroidalSurface))) return true;
  if (auto ex = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(g))
    return dir == 0 && angularCurve(ex->BasisCurve());
  if (auto rv = Handle(Geom_SurfaceOfRevolution)::DownCast(g))
    return dir == 0 || angularCurve(rv->BasisCurve());
  return false;
}

gp_Pnt at(const Handle(Geom_Surface)& g, int dir, double t, double w) {
  return dir == 0 ? g->Value(t, w) : g->Value(w, t);
}

// The iso-curve of parameter dir at t, over [w0, w1] of the other, is one
// point.
bool isoIsPoint(const Handle(Geom_Surface)& g, int dir, double t, double w0, double w1) {
  const gp_Pnt first = at(g, dir, t, w0);
  for (int k = 1; k < kIsoSamples; ++k) {
    const double w = w0 + (w1 - w0) * k / (kIsoSamples - 1);
    if (at(g, dir, t, w).Distance(first) > Precision::Confusion()) return false;
  }
  return true;
}

// The iso-curves of parameter dir at t0 and t1 coincide.
bool isosMeet(const Handle(Geom_Surface)& g, int dir, double t0, double t1, double w0,
              double w1) {
  for (int k = 0; k < kIsoSamples; ++k) {
    const double w = w0 + (w1 - w0) * k / (kIsoSamples - 1);
    if (at(g, dir, t0, w).Distance(at(g, dir, t1, w)) > Precision::Confusion()) return false;
  }
  return true;
}

// A B-surface's boundary curve is one point exactly when its row of poles
// is; row `high` of parameter dir is the last, else the first.
bool poleRowIsPoint(const TColgp_Array2OfPnt& poles, int dir, bool high) {
  const int fixed = dir == 0 ? (high ? poles.UpperRow() : poles.LowerRow())
                             : (high ? poles.UpperCol() : poles.LowerCol());
  const int lo = dir == 0 ? poles.LowerCol() : poles.LowerRow();
  const int hi = dir == 0 ? poles.UpperCol() : poles.UpperRow();
  auto pole = [&](int k) { return dir == 0 ? poles(fixed, k) : poles(k, fixed); };
  for (int k = lo + 1; k <= hi; ++k)
    if (pole(k).Distance(pole(lo)) > Precision::Confusion()) return false;
  return true;
}

bool polesOf(const Handle(Geom_Surface)& g, TColgp_Array2OfPnt* out) {
  if (auto bs = Handle(Geom_BSplineSurface)::DownCast(g)) {
    out->Resize(1, bs->NbUPoles(), 1, bs->NbVPoles(), false);
    bs->Poles(*out);
    return true;
  }
  if (auto bz = Handle(Geom_BezierSurface)::DownCast(g)) {
    out->Resize(1, bz->NbUPoles(), 1, bz->NbVPoles(), false);
    bz->Poles(*out);
    return true;
  }
  return false;
}

}  // namespace

std::vector<int> ParameterForms::tokens() const {
  const int all[5] = {periodic ? TOKEN_FORM_periodic : TOKEN_FORM_not_periodic,
                      closed ? TOKEN_FORM_closed : TOKEN_FORM_open,
                      singularLow ? TOKEN_END_singular : TOKEN_END_boundary,
                      singularHigh ? TOKEN_END_singular : TOKEN_END_boundary, TOKEN_FORM_angle};
  return std::vector<int>(all, all + (angle ? 5 : 4));
}

void surfaceForms(const SurfacePayload& p, ParameterForms* u, ParameterForms* v) {
  double box[2][2];
  surfaceBox(p, &box[0][0], &box[0][1], &box[1][0], &box[1][1]);
  const Handle(Geom_Surface)& g = p.geom;
  TColgp_Array2OfPnt poles(1, 1, 1, 1);
  const bool net = polesOf(g, &poles);
  ParameterForms* forms[2] = {u, v};
  for (int dir = 0; dir < 2; ++dir) {
    ParameterForms& f = *forms[dir];
    f = ParameterForms();
    f.periodic = dir == 0 ? isUPeriodicSurface(p) : isVPeriodicSurface(p);
    f.angle = angleParameter(g, dir);
    const double t0 = box[dir][0], t1 = box[dir][1];
    const double w0 = box[1 - dir][0], w1 = box[1 - dir][1];
    if (!f.periodic) {
      // A periodic parameter has no ends, only its seam.
      f.singularLow = net ? poleRowIsPoint(poles, dir, false) : isoIsPoint(g, dir, t0, w0, w1);
      f.singularHigh = net ? poleRowIsPoint(poles, dir, true) : isoIsPoint(g, dir, t1, w0, w1);
    }
    f.closed = f.periodic || isosMeet(g, dir, t0, t1, w0, w1);
  }
}

}  // namespace noxk
