// PK_SURF_make_bsurf: a new B-surface entity of a surface over a parameter
// box, exact where OCCT has the exact form, else approximated within the
// tolerance.
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Standard_Failure.hxx>
#include <cmath>

#include "kernel/api/pk_surface.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// Sides this close are one; a side this close to the period is the period.
constexpr double kParamTol = 1e-9;
// The approximation: tangent-continuous pieces, as OUBSSU makes them.
constexpr int kApproxDegree = 7;
constexpr int kApproxSegments = 64;

Handle(Geom_BSplineSurface) bsurfaceOf(const Handle(Geom_Surface)& g, double u0, double u1,
                                       double v0, double v1, double tol) {
  if (!Handle(Geom_OffsetSurface)::DownCast(g)) {
    try {
      return GeomConvert::SurfaceToBSplineSurface(
          new Geom_RectangularTrimmedSurface(g, u0, u1, v0, v1));
    } catch (const Standard_Failure&) {
      // no exact form: approximated below
    }
  }
  GeomConvert_ApproxSurface approx(new Geom_RectangularTrimmedSurface(g, u0, u1, v0, v1), tol,
                                   GeomAbs_C1, GeomAbs_C1, kApproxDegree, kApproxDegree,
                                   kApproxSegments, 1);
  // One that misses the tolerance would stand in for a surface it is not.
  if (!approx.HasResult() || !(approx.MaxError() <= tol)) return nullptr;
  return approx.Surface();
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_SURF_make_bsurf(PK_SURF_t surface, double tolerance, const double* uvbox,
                                   PK_ENTITY_t* bsurf) {
  NOXK_PK_ENTRY("PK_SURF_make_bsurf", true, [&]() -> int {
    if (!uvbox || !bsurf) return KERR_null_argument;
    *bsurf = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* p = noxk::findSurface(s, surface, &code);
    if (!p) return code;
    for (int i = 0; i < 4; ++i)
      if (!std::isfinite(uvbox[i])) return KERR_bad_argument;
    if (!std::isfinite(tolerance) || !(tolerance > 0.0)) return KERR_bad_argument;
    const double u0 = uvbox[0], v0 = uvbox[1], u1 = uvbox[2], v1 = uvbox[3];
    if (u1 - u0 <= kParamTol || v1 - v0 <= kParamTol) return KERR_bad_argument;
    const Handle(Geom_Surface)& g = p->geom;
    if (g->IsUPeriodic() && u1 - u0 > g->UPeriod() + kParamTol) return KERR_bad_argument;
    if (g->IsVPeriodic() && v1 - v0 > g->VPeriod() + kParamTol) return KERR_bad_argument;
    Handle(Geom_BSplineSurface) b = bsurfaceOf(g, u0, u1, v0, v1, tolerance);
    if (b.IsNull()) return KERR_geometry_failure;
    *bsurf = noxk::newSurfaceEntity(s, b);
    return KERR_ok;
  });
}

}  // extern "C"
