// REEDSH: a sheet of one face re-edged to a parameter box of its surface.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// Half the side of the model cube that models live in (kernel/README.md).
constexpr double kModelHalfSide = 500.0;

// Cuts [lo, hi] back into the surface's own range [s0, s1] and, where that is
// unbounded, to `reach` either side of the parameter origin.
void clampRange(double s0, double s1, double reach, double* lo, double* hi) {
  if (Precision::IsInfinite(s0) || s0 < -reach) s0 = -reach;
  if (Precision::IsInfinite(s1) || s1 > reach) s1 = reach;
  *lo = std::max(*lo, s0);
  *hi = std::min(*hi, s1);
}

}  // namespace

extern "C" {

void REEDSH(const PK_ENTITY_t* sheet, const double* uv, int* ifail) {
  NOXK_KI_ENTRY("REEDSH", ifail, true, [&]() -> int {
    if (!sheet || !uv) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *sheet, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_sheet) return KERR_wrong_class;
    for (int i = 0; i < 4; ++i)
      if (!std::isfinite(uv[i])) return KERR_bad_argument;
    TopExp_Explorer ex(b->shape, TopAbs_FACE);
    if (!ex.More()) return KERR_bad_argument;
    const TopoDS_Face face = TopoDS::Face(ex.Current());
    ex.Next();
    if (ex.More()) return KERR_bad_argument;
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull()) return KERR_no_geometry;
    if (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
      surface = trimmed->BasisSurface();

    // Every point of the model cube lies within this distance of the
    // surface's origin, and so within this parameter distance along an
    // unbounded direction of a plane, a cylinder or a cone.
    gp_Pnt origin = surface->Value(0.0, 0.0);
    if (auto el = Handle(Geom_ElementarySurface)::DownCast(surface)) origin = el->Location();
    const double reach = origin.Distance(gp::Origin()) + kModelHalfSide * std::sqrt(3.0);
    double s0, s1, t0, t1;
    surface->Bounds(s0, s1, t0, t1);
    double u0 = uv[0], u1 = uv[1], v0 = uv[2], v1 = uv[3];
    if (surface->IsUPeriodic()) {
      // One turn at most, from where the box starts.
      u1 = std::min(u1, u0 + surface->UPeriod());
    } else {
      clampRange(s0, s1, reach, &u0, &u1);
    }
    if (surface->IsVPeriodic()) {
      v1 = std::min(v1, v0 + surface->VPeriod());
    } else {
      clampRange(t0, t1, reach, &v0, &v1);
    }
    if (!(u1 - u0 > Precision::PConfusion()) || !(v1 - v0 > Precision::PConfusion()))
      return KERR_bad_argument;

    BRepBuilderAPI_MakeFace maker(surface, u0, u1, v0, v1, Precision::Confusion());
    if (!maker.IsDone()) return KERR_geometry_failure;
    TopoDS_Face widened = maker.Face();
    if (face.Orientation() == TopAbs_REVERSED) widened.Reverse();
    TopoDS_Shell shell;
    BRep_Builder builder;
    builder.MakeShell(shell);
    builder.Add(shell, widened);
    Handle(BRepTools_History) history = new BRepTools_History;
    history->AddModified(face, widened);
    noxk::replaceShape(s, *sheet, shell, history);
    return KERR_ok;
  });
}

}  // extern "C"
