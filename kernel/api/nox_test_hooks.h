// The kernel's instrumentation for tests: call counters, fault injection,
// switches and makers that only tests use. A host has no use for them and
// does not include this header; the library itself never calls them.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// ------------------------------------------------------------ call counts
// Calls made to a kernel entry since the last reset, by its name ("DELENT").
NOXK_API long NOXK_call_count(const char* name);
NOXK_API long NOXK_total_call_count(void);
NOXK_API void NOXK_reset_call_counts(void);

// ----------------------------------------------- bodies, checks and masses
// A solid about the origin, axis +z: a sphere (kind 4004, dims radius), a
// torus (4005, major and minor radius) or a cone frustum (4003, bottom and
// top radius, height; base on z = 0). KERR_bad_argument for other kinds or
// sizes that make no solid.
NOXK_API PK_ERROR_code_t NOXK_test_make_solid(int kind, const double* dims, PK_ENTITY_t* body);
// A sheet of one face bounded by the closed polygon of the n points (3 to
// 64), the face without a surface (as a scribed wire's face is until CRFASU).
NOXK_API PK_ERROR_code_t NOXK_test_make_bare_face(int n, const double* points, PK_ENTITY_t* body);
// The work bound of MASSPR's refinement, in surface and curve evaluations;
// 0 or less restores the default.
NOXK_API void NOXK_test_mass_budget(long evaluations);
// The options of the last CHCKEN call that got past its argument checks:
// their number, and the first max of them into options (may be null).
NOXK_API int NOXK_last_check_options(int* options, int max);
// The next CHCKEN call that gets past its argument checks reports these n
// faults (tokens with their entities at fault) instead of checking; n 0
// cancels. For tests of callers that treat particular fault tokens.
NOXK_API void NOXK_inject_check_faults(int n, const int* tokens, const int* entities);

// ------------------------------------------------------------------ curves
// With `on` set, every curve that is not trimmed gets a PK_ parametrisation
// running the other way (pk = -ki; PK_ derivatives of odd order change sign)
// and every curve answers PK_CURVE_ask_parm_different with 1; trimmed curves
// keep the six-letter parametrisation in the PK_ calls. Off by default; tests
// turn it off again.
NOXK_API void NOXK_test_reverse_pk_parms(int on);

}  // extern "C"
