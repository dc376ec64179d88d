// The PK_ curve interface. It shares the six-letter parametrisation; a test
// switch gives untrimmed curves a PK_ parametrisation running the other way,
// so that callers' handling of reversed parametrisations can be exercised.
#include "kernel/src/core/Entry.h"
#include "kernel/api/nox_test_hooks.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/CurveQuery.h"

#include <cmath>

using noxk::CurvePayload;
using noxk::Session;

namespace {

bool g_reversePk = false;

// pk = -ki for the curves the switch reverses; its own inverse.
bool reversed(const CurvePayload& c) { return g_reversePk && !c.trimmed; }
double convert(const CurvePayload& c, double t) { return reversed(c) ? -t : t; }

}  // namespace

double noxk::pkToKiParameter(const CurvePayload& c, double t) { return convert(c, t); }

extern "C" {

PK_ERROR_code_t PK_CURVE_eval(PK_CURVE_t curve, double t, int n_derivs, double* p) {
  NOXK_PK_ENTRY("PK_CURVE_eval", true, [&]() -> int {
    if (!p) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), curve, &code);
    if (!c) return code;
    if (n_derivs < 0 || n_derivs > 3 || !std::isfinite(t)) return KERR_bad_argument;
    noxk::evaluate(c->geom, convert(*c, t), n_derivs, p);
    if (reversed(*c))
      for (int k = 1; k <= n_derivs; k += 2)
        for (int i = 0; i < 3; ++i) p[3 * k + i] = -p[3 * k + i];
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_CURVE_ask_interval(PK_CURVE_t curve, PK_INTERVAL_t* interval) {
  NOXK_PK_ENTRY("PK_CURVE_ask_interval", true, [&]() -> int {
    if (!interval) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), curve, &code);
    if (!c) return code;
    double lo, hi;
    noxk::curveRange(*c, &lo, &hi);
    double a = convert(*c, lo), b = convert(*c, hi);
    interval->value[0] = a < b ? a : b;
    interval->value[1] = a < b ? b : a;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_CURVE_convert_parm_to_pk(PK_CURVE_t curve, double ki_parm,
                                            double* pk_parm) {
  NOXK_PK_ENTRY("PK_CURVE_convert_parm_to_pk", true, [&]() -> int {
    if (!pk_parm) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), curve, &code);
    if (c) *pk_parm = convert(*c, ki_parm);
    return code;
  });
}

PK_ERROR_code_t PK_CURVE_convert_parm_to_ki(PK_CURVE_t curve, double pk_parm,
                                            double* ki_parm) {
  NOXK_PK_ENTRY("PK_CURVE_convert_parm_to_ki", true, [&]() -> int {
    if (!ki_parm) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), curve, &code);
    if (c) *ki_parm = convert(*c, pk_parm);
    return code;
  });
}

PK_ERROR_code_t PK_CURVE_ask_parm_different(PK_CURVE_t curve, PK_LOGICAL_t* different) {
  NOXK_PK_ENTRY("PK_CURVE_ask_parm_different", true, [&]() -> int {
    if (!different) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), curve, &code);
    // Under the switch trimmed curves answer 1 too, while their PK_
    // evaluation follows the six-letter direction: callers must not correct
    // the sign for them.
    if (c) *different = g_reversePk ? 1 : 0;
    return code;
  });
}

void NOXK_test_reverse_pk_parms(int on) { g_reversePk = on != 0; }

}  // extern "C"
