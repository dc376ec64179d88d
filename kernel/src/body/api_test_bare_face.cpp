// Test instrumentation: a sheet whose one face has no surface yet, as the
// face of a wire scribed onto a minimum body has, for the calls that give
// such faces their surface.
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <cmath>

#include "kernel/api/nox_test_hooks.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

extern "C" {

PK_ERROR_code_t NOXK_test_make_bare_face(int n, const double* points, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("NOXK_test_make_bare_face", true, [&]() -> int {
    if (!points || !body) return KERR_null_argument;
    *body = 0;
    if (n < 3 || n > 64) return KERR_bad_argument;
    BRepBuilderAPI_MakePolygon polygon;
    for (int i = 0; i < n; ++i) {
      const double* p = points + 3 * i;
      if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
        return KERR_bad_argument;
      polygon.Add(gp_Pnt(p[0], p[1], p[2]));
    }
    polygon.Close();
    if (!polygon.IsDone()) return KERR_bad_argument;
    BRep_Builder b;
    TopoDS_Face face;
    b.MakeFace(face);
    b.Add(face, polygon.Wire());
    TopoDS_Shell shell;
    b.MakeShell(shell);
    b.Add(shell, face);
    *body = noxk::makeBody(noxk::Session::get(), shell, TOKEN_BODY_sheet);
    return KERR_ok;
  });
}

}  // extern "C"
