// PK_FACE_find_uvbox, PK_SURF_ask_uvbox and PK_SURF_find_min_radii.
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <cmath>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/MinRadii.h"
#include "kernel/src/surface/SurfacePayload.h"

extern "C" {

// Gives the parameter box of the face's boundary, not of its whole surface. The result is ordered
// u0, v0, u1, v1, while OCCT hands back both u values first, so the copy below reorders them.
PK_ERROR_code_t PK_FACE_find_uvbox(PK_ENTITY_t face, double* uvbox) {
  NOXK_PK_ENTRY("PK_FACE_find_uvbox", true, [&]() -> int {
    if (!uvbox) return KERR_null_argument;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    const TopoDS_Face shape = f.shape();
    if (BRep_Tool::Surface(shape).IsNull()) return KERR_geometry_failure;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(shape, u0, u1, v0, v1);
    // Written as negated comparisons so that a NaN bound fails too; a box of zero width passes.
    if (!(u0 <= u1) || !(v0 <= v1)) return KERR_geometry_failure;  // no boundary to bound it
    uvbox[0] = u0;
    uvbox[1] = v0;
    uvbox[2] = u1;
    uvbox[3] = v1;
    return KERR_ok;
  });
}

// Uses the same order as PK_FACE_find_uvbox. A direction without end comes back as plus or minus
// Precision::Infinite(), as for a plane, and PK_SURF_find_min_radii refuses such a box, so callers
// must cut it down first.
PK_ERROR_code_t PK_SURF_ask_uvbox(PK_ENTITY_t surf, double* uvbox) {
  NOXK_PK_ENTRY("PK_SURF_ask_uvbox", true, [&]() -> int {
    if (!uvbox) return KERR_null_argument;
    int code = 0;
    noxk::SurfacePayload* p = noxk::findSurface(noxk::Session::get(), surf, &code);
    if (!p) return code;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    p->geom->Bounds(u0, u1, v0, v1);
    uvbox[0] = u0;
    uvbox[1] = v0;
    uvbox[2] = u1;
    uvbox[3] = v1;
    return KERR_ok;
  });
}

// The caller provides room for two results whatever is found: 2 radii, 6 point coordinates and 4
// parameters. A refused box sets the count to 0 and leaves those arrays untouched.
PK_ERROR_code_t PK_SURF_find_min_radii(PK_ENTITY_t surf, const double* uvbox, int* n_radii,
                                       double* radii, double* points, double* params) {
  NOXK_PK_ENTRY("PK_SURF_find_min_radii", true, [&]() -> int {
    if (!uvbox || !n_radii || !radii || !points || !params) return KERR_null_argument;
    *n_radii = 0;
    int code = 0;
    noxk::SurfacePayload* p = noxk::findSurface(noxk::Session::get(), surf, &code);
    if (!p) return code;
    for (int i = 0; i < 4; ++i)
      if (!std::isfinite(uvbox[i]) || std::abs(uvbox[i]) >= Precision::Infinite())
        return KERR_bad_argument;
    const double u0 = uvbox[0], v0 = uvbox[1], u1 = uvbox[2], v1 = uvbox[3];
    if (!(u0 < u1) || !(v0 < v1)) return KERR_bad_argument;
    double su0 = 0, su1 = 0, sv0 = 0, sv1 = 0;
    p->geom->Bounds(su0, su1, sv0, sv1);
    // A box beyond the surface's own (by more than parameter noise) has no
    // surface to bend.
    const double slack = Precision::PConfusion();
    // A periodic direction may run past the seam: on a sphere u from 6 to 7 is accepted, while v
    // up to 1.6 lies beyond the pole at pi/2 and is refused.
    if ((!p->geom->IsUPeriodic() && (u0 < su0 - slack || u1 > su1 + slack)) ||
        (!p->geom->IsVPeriodic() && (v0 < sv0 - slack || v1 > sv1 + slack)))
      return KERR_bad_argument;
    noxk::MinRadius found[2];
    const int n = noxk::findMinRadii(p->geom, u0, u1, v0, v1, found);
    // Both slots are written each time. With one radius found, the second gets radius 0,
    // parameters 0, 0 and the origin, so only n_radii tells real results from filler.
    for (int i = 0; i < 2; ++i) {
      radii[i] = i < n ? found[i].radius : 0.0;
      params[2 * i] = i < n ? found[i].u : 0.0;
      params[2 * i + 1] = i < n ? found[i].v : 0.0;
      const gp_Pnt at = i < n ? p->geom->Value(found[i].u, found[i].v) : gp_Pnt();
      points[3 * i] = at.X();
      points[3 * i + 1] = at.Y();
      points[3 * i + 2] = at.Z();
    }
    *n_radii = n;
    return KERR_ok;
  });
}

}  // extern "C"
