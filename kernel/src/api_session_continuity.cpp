// The session's continuity-checking switch: on at the start of a session.
#include "kernel/api/pk_surface.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

extern "C" {

PK_ERROR_code_t PK_SESSION_set_check_continuity(PK_LOGICAL_t on) {
  NOXK_PK_ENTRY("PK_SESSION_set_check_continuity", true, [&]() -> int {
    if (on != 0 && on != 1) return KERR_bad_argument;
    Session::get().setCheckContinuity(on == 1);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_SESSION_ask_check_continuity(PK_LOGICAL_t* on) {
  NOXK_PK_ENTRY("PK_SESSION_ask_check_continuity", true, [&]() -> int {
    if (!on) return KERR_null_argument;
    *on = Session::get().checkContinuity() ? 1 : 0;
    return KERR_ok;
  });
}

}  // extern "C"
