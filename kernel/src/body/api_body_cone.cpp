// CRCOSO: a cone solid, to its apex or cut off as a frustum.
#include <BRepPrimAPI_MakeCone.hxx>
#include <TopoDS_Solid.hxx>
#include <cmath>
#include <gp_Ax2.hxx>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/transform/EntityBox.h"

using noxk::Session;

namespace {

// Sizes at or below OCCT's confusion distance make no valid solid.
constexpr double kMinSize = 1e-7;

bool radiusOrApex(double r) { return std::isfinite(r) && (r == 0.0 || r > kMinSize); }

}  // namespace

extern "C" {

void CRCOSO(const double* base, const double* axis, const double* radius, const double* topRadius,
            const double* height, PK_ENTITY_t* body, int* ifail) {
  NOXK_KI_ENTRY("CRCOSO", ifail, true, [&]() -> int {
    if (!base || !axis || !radius || !topRadius || !height || !body) return KERR_null_argument;
    *body = 0;
    gp_Dir dir;
    if (!noxk::finite3(base) || !noxk::direction(axis, &dir)) return KERR_bad_argument;
    if (!radiusOrApex(*radius) || !radiusOrApex(*topRadius) ||
        (*radius == 0.0 && *topRadius == 0.0) || !std::isfinite(*height) || *height <= kMinSize)
      return KERR_bad_argument;
    if (int code = noxk::firstFailure({noxk::pointCode(base), noxk::valueCode(*radius),
                                       noxk::valueCode(*topRadius), noxk::valueCode(*height)}))
      return code;
    // A cylinder is no cone: OCCT refuses equal radii.
    if (std::abs(*radius - *topRadius) <= kMinSize) return KERR_bad_argument;
    const gp_Ax2 frame(gp_Pnt(base[0], base[1], base[2]), dir);
    BRepPrimAPI_MakeCone maker(frame, *radius, *topRadius, *height);
    maker.Build();
    if (!maker.IsDone()) return KERR_geometry_failure;
    *body = noxk::makeBody(Session::get(), maker.Solid(), TOKEN_BODY_solid);
    return noxk::keepInSizeBox(Session::get(), body);
  });
}

}  // extern "C"
