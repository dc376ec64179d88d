// Parts: a body together with the free geometry that belongs to it.
//
// Failures as in pk_body.h: KERR_null_argument, KERR_bad_tag,
// KERR_wrong_class; nothing changes then.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Adds n free points, curves or surfaces to the body's part: from then on
// they belong to the body and are copied and deleted with it. All or
// nothing: KERR_bad_argument for a negative n, an entity that repeats or
// one that already belongs to a body; KERR_wrong_class for an entity that
// is not geometry (or is a transform). A part holding such geometry cannot
// be transmitted (KERR_transmit_unsupported).
NOXK_API PK_ERROR_code_t PK_PART_add_geoms(PK_ENTITY_t part, int n, const PK_ENTITY_t* geoms);

}  // extern "C"
