// PK_BODY_transform: a body moved or reshaped in place by a transform.
#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

extern "C" {

PK_ERROR_code_t PK_BODY_transform(PK_ENTITY_t body, PK_ENTITY_t transf, double tolerance) {
  (void)tolerance;
  NOXK_PK_ENTRY("PK_BODY_transform", true, [&]() -> int {
    int ifail = 0;
    Session& s = Session::get();
    int code = 0;
    if (!noxk::findBody(s, body, &code)) return code;
    APPTRA(&body, &transf, &ifail);
    return ifail;
  });
}

}  // extern "C"
