// Test instrumentation: planar sheets of a given outline, so that tests of
// the callers' sliver and tolerance rules can choose every edge length.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <cmath>

#include "kernel/api/nox_test_hooks.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

extern "C" {

PK_ERROR_code_t NOXK_test_make_planar_sheet(int n, const double* xy, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("NOXK_test_make_planar_sheet", true, [&]() -> int {
    if (!xy || !body) return KERR_null_argument;
    *body = 0;
    if (n < 2 || n > 64) return KERR_bad_argument;
    for (int i = 0; i < 2 * n; ++i)
      if (!std::isfinite(xy[i]) || std::abs(xy[i]) > 1e3) return KERR_bad_argument;
    TopoDS_Wire wire;
    if (n == 2) {
      // A half disc: the chord and the arc on its left.
      gp_Pnt a(xy[0], xy[1], 0), b(xy[2], xy[3], 0);
      if (a.Distance(b) < 1e-6) return KERR_bad_argument;
      gp_Pnt mid((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2, 0);
      gp_Vec d(a, b);
      const double r = a.Distance(b) / 2;
      gp_Vec left = gp_Vec(-d.Y(), d.X(), 0).Normalized() * r;
      Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(b, mid.Translated(left), a).Value();
      wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(a, b).Edge(),
                                     BRepBuilderAPI_MakeEdge(arc).Edge())
                 .Wire();
    } else {
      BRepBuilderAPI_MakePolygon p;
      for (int i = 0; i < n; ++i) p.Add(gp_Pnt(xy[2 * i], xy[2 * i + 1], 0));
      p.Close();
      if (!p.IsDone()) return KERR_bad_argument;
      wire = p.Wire();
    }
    BRepBuilderAPI_MakeFace face(wire, true);
    if (!face.IsDone()) return KERR_bad_argument;
    *body = noxk::makeBody(noxk::Session::get(), face.Face(), TOKEN_BODY_sheet);
    return KERR_ok;
  });
}

}  // extern "C"
