// PK_SURF_make_sheet_body: a sheet body of one face on a copy of a surface
// over a parameter box. Unlike CRBYGE it leaves the caller's surface alone,
// so a surface that belongs to a face can carry a new sheet of its own.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <Precision.hxx>
#include <TopoDS_Shell.hxx>
#include <cmath>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// Parameters this close are one: a box side needs more than this.
constexpr double kParamTol = 1e-9;

bool finiteBox(const double* box) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(box[i])) return false;
  return true;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_SURF_make_sheet_body(PK_SURF_t surface, const double* uvbox, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_SURF_make_sheet_body", true, [&]() -> int {
    if (!uvbox || !body) return KERR_null_argument;
    *body = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* p = noxk::findSurface(s, surface, &code);
    if (!p) return code;
    if (!finiteBox(uvbox)) return KERR_bad_argument;
    const double u0 = uvbox[0], v0 = uvbox[1], u1 = uvbox[2], v1 = uvbox[3];
    if (u1 - u0 <= kParamTol || v1 - v0 <= kParamTol) return KERR_bad_argument;
    // More than a period of a periodic direction would wrap the face onto
    // itself.
    if (p->geom->IsUPeriodic() && u1 - u0 > p->geom->UPeriod() + kParamTol)
      return KERR_bad_argument;
    if (p->geom->IsVPeriodic() && v1 - v0 > p->geom->VPeriod() + kParamTol)
      return KERR_bad_argument;
    auto copy = Handle(Geom_Surface)::DownCast(p->geom->Copy());
    BRepBuilderAPI_MakeFace face(copy, u0, u1, v0, v1, Precision::Confusion());
    if (!face.IsDone()) return KERR_geometry_failure;
    TopoDS_Shell shell;
    BRep_Builder builder;
    builder.MakeShell(shell);
    builder.Add(shell, face.Face());
    const int made = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
    *body = made;
    return KERR_ok;
  });
}

}  // extern "C"
