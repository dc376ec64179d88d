// Shells: the closed or open face sets that bound a body's regions.
//
// Failures as in pk_body.h: KERR_null_argument, KERR_bad_tag,
// KERR_wrong_class; outputs are left as they were then.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// The shell's sign: SHELL_sign_positive (3550) when it is closed and
// encloses material (a solid's outer shell), SHELL_sign_negative (3551)
// when it is closed around a void, SHELL_sign_mixed (3552) when it is not
// closed (a sheet's shell, a wire's or a minimum body's).
NOXK_API PK_ERROR_code_t PK_SHELL_find_sign(PK_ENTITY_t shell, int* sign);

}  // extern "C"
