// PK_CURVE_make_curve_reversed: a reversed copy of a curve, leaving the
// curve as it was (NEGENT reverses in place).
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"

using noxk::Session;

extern "C" {

PK_ERROR_code_t PK_CURVE_make_curve_reversed(PK_CURVE_t curve, PK_CURVE_t* reversed) {
  NOXK_PK_ENTRY("PK_CURVE_make_curve_reversed", true, [&]() -> int {
    if (!reversed) return KERR_null_argument;
    *reversed = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, curve, &code);
    if (!c) return code;
    // OCCT's Reversed copies before it reverses; a trimmed curve comes back
    // as a trimmed curve on a reversed copy of its basis, which becomes a
    // base of the new piece's own.
    *reversed = noxk::newCurveEntity(s, c->geom->Reversed());
    return KERR_ok;
  });
}

}  // extern "C"
