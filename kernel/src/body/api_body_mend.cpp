// MENDEN: a body mended in place by OCCT's shape fixing.
#include <BRepCheck_Analyzer.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <Standard_Failure.hxx>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

extern "C" {

// Works on the fixer's result and puts it into the body after the checker has found it valid, so a
// failed repair does not reach replaceShape.
void MENDEN(const PK_ENTITY_t* body, const int* option, int* ifail) {
  (void)option;
  NOXK_KI_ENTRY("MENDEN", ifail, true, [&]() -> int {
    if (!body) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    // A minimum body is reported as mended without running the fixer.
    if (b->kind == TOKEN_BODY_minimum) return KERR_ok;
    ShapeFix_Shape fix(b->shape);
    try {
      fix.Perform();
    } catch (const Standard_Failure&) {
      return KERR_geometry_failure;
    }
    const TopoDS_Shape mended = fix.Shape();
    if (mended.IsNull() || !BRepCheck_Analyzer(mended).IsValid()) return KERR_geometry_failure;
    // The fixer handed back the same shape at the same location, so there is nothing to replace.
    if (mended.IsSame(b->shape)) return KERR_ok;
    noxk::replaceShape(s, *body, mended, fix.Context()->History());
    return KERR_ok;
  });
}

}  // extern "C"
