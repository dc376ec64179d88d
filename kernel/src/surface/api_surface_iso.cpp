// CRCPCU: the iso-parameter curve of a surface, as a new free curve.
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_surface.h"
#include "kernel/api/tokens_surface.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// A value may lie this far outside a non-periodic range (relative to the
// range's length, with an absolute floor) and still be taken at the end:
// callers push scribe ends a little beyond a face's box.
constexpr double kRangeSlack = 1e-6;
// An iso-curve all of whose sample points lie within this of one another is
// a point (a pole, an apex, a collapsed row of poles), not a curve.
constexpr double kCollapsed = 1e-9;
constexpr int kCollapseSamples = 9;

bool collapsed(const Handle(Geom_Curve)& c, double t0, double t1) {
  const gp_Pnt first = c->Value(t0);
  for (int i = 1; i <= kCollapseSamples; ++i) {
    const double t = t0 + (t1 - t0) * i / kCollapseSamples;
    if (c->Value(t).Distance(first) > kCollapsed) return false;
  }
  return true;
}

}  // namespace

extern "C" {

void CRCPCU(const PK_ENTITY_t* surface, const int* token, const double* value,
            PK_ENTITY_t* curve, int* ifail) {
  NOXK_KI_ENTRY("CRCPCU", ifail, true, [&]() -> int {
    if (!curve) return KERR_null_argument;
    *curve = 0;
    if (!surface || !token || !value) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* p = noxk::findSurface(s, *surface, &code);
    if (!p) return code;
    if (*token != TOKEN_ISO_const_u && *token != TOKEN_ISO_const_v) return KERR_bad_argument;
    if (int bad = noxk::valueCode(*value)) return bad;
    const bool constU = *token == TOKEN_ISO_const_u;
    double u0, u1, v0, v1;
    noxk::surfaceBox(*p, &u0, &u1, &v0, &v1);
    const double lo = constU ? u0 : v0, hi = constU ? u1 : v1;
    const bool periodic = constU ? noxk::isUPeriodicSurface(*p) : noxk::isVPeriodicSurface(*p);
    double t = *value;
    if (!periodic) {
      const double slack = kRangeSlack * std::max(1.0, hi - lo);
      if (t < lo - slack || t > hi + slack) return KERR_bad_argument;
      t = std::min(std::max(t, lo), hi);
    }
    Handle(Geom_Curve) c = constU ? p->geom->UIso(t) : p->geom->VIso(t);
    if (c.IsNull()) return KERR_geometry_failure;
    while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(c)) c = tc->BasisCurve();
    // The collapse test runs over the surface's own range across the
    // parameter, where the iso-curve lies on the surface's box.
    const double a = constU ? v0 : u0, b = constU ? v1 : u1;
    if (collapsed(c, a, b)) return KERR_geometry_failure;
    *curve = noxk::newCurveEntity(s, c);
    return KERR_ok;
  });
}

}  // extern "C"
