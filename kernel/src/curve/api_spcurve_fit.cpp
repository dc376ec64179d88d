// CRSPTC: SP-curves that follow a 3D curve on a surface, with the distance
// they keep from it checked against the caller's tolerance.
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/SpcurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <Geom2dConvert.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomProjLib.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

using noxk::Session;

namespace {

// Samples of the fit per span of its parameter-space curve, and in all: the
// fit's spans are polynomial, so a few points each see where it strays.
constexpr int kSamplesPerSpan = 8;
constexpr int kMaxSamples = 2048;

// The farthest the surface points along uv come from the piece [lo, hi] of
// the curve g, ends included (a fit cut short shows at its ends).
double strayOf(const Handle(Geom2d_BSplineCurve)& uv, const Handle(Geom_Surface)& surface,
               const Handle(Geom_Curve)& g, double lo, double hi) {
  const double a = uv->FirstParameter(), b = uv->LastParameter();
  const gp_Pnt start = g->Value(lo), end = g->Value(hi);
  double worst = std::max(surface->Value(uv->Value(a).X(), uv->Value(a).Y()).Distance(start),
                          surface->Value(uv->Value(b).X(), uv->Value(b).Y()).Distance(end));
  const int n = std::min(kMaxSamples, kSamplesPerSpan * std::max(1, uv->NbKnots() - 1));
  GeomAPI_ProjectPointOnCurve project;
  for (int i = 1; i < n; ++i) {
    const gp_Pnt2d q = uv->Value(a + (b - a) * i / n);
    const gp_Pnt p = surface->Value(q.X(), q.Y());
    double d = std::min(p.Distance(start), p.Distance(end));
    project.Init(p, g, lo, hi);
    if (project.NbPoints() > 0) d = std::min(d, project.LowerDistance());
    worst = std::max(worst, d);
  }
  return worst;
}

}  // namespace

extern "C" {

void CRSPTC(const PK_ENTITY_t* surface, const PK_ENTITY_t* curve, const double* tolerance,
            const int* split, const int* check, PK_ENTITY_t* curves, int* ncurves, int* ifail) {
  NOXK_KI_ENTRY("CRSPTC", ifail, true, [&]() -> int {
    if (!curves || !ncurves) return KERR_null_argument;
    *curves = 0;
    *ncurves = 0;
    if (!surface || !curve || !tolerance || !split || !check) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* sp = noxk::findSurface(s, *surface, &code);
    if (!sp) return code;
    noxk::CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    if (!std::isfinite(*tolerance) || *tolerance <= 0.0) return KERR_bad_argument;
    double lo = 0.0, hi = 0.0;
    noxk::curveRange(*c, &lo, &hi);
    auto own = Handle(Geom_Surface)::DownCast(sp->geom->Copy());
    double reached = *tolerance;
    Handle(Geom2d_Curve) fit = GeomProjLib::Curve2d(c->geom, lo, hi, own, reached);
    if (fit.IsNull())
      return *check ? static_cast<int>(KERR_spcurve_tolerance) : static_cast<int>(KERR_geometry_failure);
    if (!fit->IsKind(STANDARD_TYPE(Geom2d_BoundedCurve)))
      fit = new Geom2d_TrimmedCurve(fit, lo, hi);
    Handle(Geom2d_BSplineCurve) uv = Geom2dConvert::CurveToBSplineCurve(fit);
    if (uv.IsNull()) return KERR_geometry_failure;
    if (*check && !(strayOf(uv, own, c->geom, lo, hi) <= *tolerance))
      return KERR_spcurve_tolerance;
    std::vector<Handle(Geom2d_BSplineCurve)> pieces;
    if (*split) pieces = noxk::uvPieces(uv);
    else pieces.push_back(uv);
    noxk::MadeLists made(s, {curves});
    std::vector<int> tags;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      auto surf = i == 0 ? own : Handle(Geom_Surface)::DownCast(own->Copy());
      const int tag = noxk::newSpcurveEntity(s, pieces[i], surf, &code);
      if (tag == 0) return code;
      made.tags()->push_back(tag);
      tags.push_back(tag);
    }
    *curves = noxk::newIntList(s, LIST_TYPE_tag, tags, made.tags());
    *ncurves = static_cast<int>(tags.size());
    made.keep();
    return KERR_ok;
  });
}

}  // extern "C"
