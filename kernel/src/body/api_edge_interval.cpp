// The interval an edge occupies on its curve.
#include <Geom_Curve.hxx>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

namespace topol = noxk::topol;

extern "C" {

// Resolves the edge tag, then has topol::edgeCurve fill the two parameters, start in value[0] and
// end in value[1]; the curve tag and handle it also returns are dropped. The interval is written
// only after both calls succeed, so an error leaves the caller's values untouched.
PK_ERROR_code_t PK_EDGE_find_interval(PK_ENTITY_t edge, PK_INTERVAL_t* interval) {
  NOXK_PK_ENTRY("PK_EDGE_find_interval", true, [&]() -> int {
    if (!interval) return KERR_null_argument;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    int curve = 0;
    Handle(Geom_Curve) geom;
    double first = 0.0, last = 0.0;
    if (!topol::edgeCurve(noxk::Session::get(), e, e.view().shapeOf(*e.ref.key), &curve, &geom,
                          &first, &last))
      return KERR_no_geometry;
    interval->value[0] = first;
    interval->value[1] = last;
    return KERR_ok;
  });
}

}  // extern "C"
