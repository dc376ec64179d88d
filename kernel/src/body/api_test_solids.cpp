// Test instrumentation: spheres, tori and cones, which no modelling call of
// the callers makes directly but which their bodies hold after sweeps and
// blends; tests of measures need them as whole solids with known answers.
#include <BRepPrimAPI_MakeCone.hxx>
#include "kernel/api/nox_test_hooks.h"
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <cmath>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

extern "C" {

PK_ERROR_code_t NOXK_test_make_solid(int kind, const double* dims, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("NOXK_test_make_solid", true, [&]() -> int {
    if (!dims || !body) return KERR_null_argument;
    *body = 0;
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(dims[i])) return KERR_bad_argument;
    TopoDS_Shape shape;
    if (kind == PK_CLASS_sphere && dims[0] > 0) {
      shape = BRepPrimAPI_MakeSphere(dims[0]).Shape();
    } else if (kind == PK_CLASS_torus && dims[0] > dims[1] && dims[1] > 0) {
      shape = BRepPrimAPI_MakeTorus(dims[0], dims[1]).Shape();
    } else if (kind == PK_CLASS_cone && dims[0] >= 0 && dims[1] >= 0 && dims[0] + dims[1] > 0 &&
               dims[2] > 0) {
      shape = BRepPrimAPI_MakeCone(dims[0], dims[1], dims[2]).Shape();
    } else {
      return KERR_bad_argument;
    }
    *body = noxk::makeBody(noxk::Session::get(), shape, TOKEN_BODY_solid);
    return KERR_ok;
  });
}

}  // extern "C"
