// Shells: the closed or open face sets that bound a body's regions; and the
// regions themselves.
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

// The body the shell belongs to.
NOXK_API PK_ERROR_code_t PK_SHELL_ask_body(PK_ENTITY_t shell, PK_ENTITY_t* body);
// The shell's faces in the body's order: *n, a kernel array into *faces and,
// when orients is not null, one logical per face (always 1: each face is
// used the way the body holds it, its normal out of the region the shell
// bounds). Either array pointer may be null.
NOXK_API PK_ERROR_code_t PK_SHELL_ask_oriented_faces(PK_ENTITY_t shell, int* n,
                                                     PK_ENTITY_t** faces, PK_LOGICAL_t** orients);
// The entities of the class (5004 face, 5002 edge, 5001 vertex) contained in
// a body, shell, face, loop or edge, in the body's order, as a new kernel
// tag list (the caller's). KERR_bad_argument for another class.
NOXK_API void IDCOEN(const PK_ENTITY_t* entity, const int* cls, int* list, int* ifail);

// ------------------------------------------------------------------ regions
// The body of a region.
NOXK_API PK_ERROR_code_t PK_REGION_ask_body(PK_ENTITY_t region, PK_ENTITY_t* body);
// 1 for a region of material (a solid region), 0 for the void outside.
NOXK_API PK_ERROR_code_t PK_REGION_is_solid(PK_ENTITY_t region, PK_LOGICAL_t* is_solid);

}  // extern "C"
