// PK_SURF_create_blend: the rolling-ball blend surface between two
// surfaces. OCCT offers no surface-level counterpart (its blends work on
// faces of a shape and need the faces' bounds to walk the spine), so the
// kernel refuses every request rather than hand out a surface that does
// not roll on both inputs at their radii.
#include "kernel/api/pk_surface.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <cmath>

using noxk::Session;

extern "C" {

PK_ERROR_code_t PK_SURF_create_blend(PK_SURF_t surf1, double radius1, PK_SURF_t surf2,
                                     double radius2, const double* point1,
                                     const double* point2,
                                     const PK_SURF_create_blend_o_t* options,
                                     PK_SURF_t* blend) {
  NOXK_PK_ENTRY("PK_SURF_create_blend", true, [&]() -> int {
    if (!blend) return KERR_null_argument;
    *blend = 0;
    if (!point1 || !point2 || !options) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    if (!noxk::findSurface(s, surf1, &code)) return code;
    if (!noxk::findSurface(s, surf2, &code)) return code;
    if (!std::isfinite(radius1) || !std::isfinite(radius2)) return KERR_bad_argument;
    return KERR_unsupported;
  });
}

}  // extern "C"
