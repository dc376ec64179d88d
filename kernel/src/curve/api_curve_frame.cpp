// ENPOGC: the Frenet frame and curvature of a curve at a point.
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomLProp_CLProps.hxx>
#include <cmath>

#include "kernel/api/nox_kernel.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/curve/CurvePayload.h"

using noxk::Session;

namespace {

// Below this curvature a curve is straight there: it has no normal.
constexpr double kStraight = 1e-12;

void put(double* out, const gp_XYZ& v) {
  out[0] = v.X();
  out[1] = v.Y();
  out[2] = v.Z();
}

}  // namespace

extern "C" {

// Works at the curve point nearest to the given one, so the point need not lie on the curve. The
// outputs are written only after the last failure return, so a failed call leaves them as they
// were.
void ENPOGC(const PK_ENTITY_t* curve, const double* point, double* tangent, double* normal,
            double* binormal, double* curvature, int* ifail) {
  NOXK_KI_ENTRY("ENPOGC", ifail, true, [&]() -> int {
    if (!curve || !point || !tangent || !normal || !binormal || !curvature)
      return KERR_null_argument;
    for (int i = 0; i < 3; ++i)
      if (int bad = noxk::valueCode(point[i])) return bad;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    double t0 = 0.0, t1 = 0.0;
    noxk::curveRange(*c, &t0, &t1);
    GeomAPI_ProjectPointOnCurve proj(gp_Pnt(point[0], point[1], point[2]), c->geom, t0, t1);
    // The projection looks for perpendicular feet between t0 and t1; a point with none there has
    // no parameter to evaluate at.
    if (proj.NbPoints() == 0) return KERR_geometry_failure;
    GeomLProp_CLProps props(c->geom, proj.LowerDistanceParameter(), 2, 1e-9);
    if (!props.IsTangentDefined()) return KERR_geometry_failure;
    gp_Dir t;
    props.Tangent(t);
    const double k = props.Curvature();
    gp_XYZ n(0, 0, 0);
    // Where the curve is straight n stays zero, so normal and binormal both come out as zero
    // vectors while the tangent is still given.
    if (k > kStraight) {
      gp_Dir nd;
      props.Normal(nd);
      n = nd.XYZ();
    }
    put(tangent, t.XYZ());
    put(normal, n);
    // Unit and perpendicular inputs need no normalizing: (1,0,0) and (0,1,0) give (0,0,1).
    put(binormal, t.XYZ().Crossed(n));
    *curvature = k;
    return KERR_ok;
  });
}

}  // extern "C"
