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
// The bytes the entity table holds for the places of its records.
NOXK_API long NOXK_test_entity_table_bytes(void);

// ----------------------------------------------- bodies, checks and masses
// A solid about the origin, axis +z: a sphere (kind 4004, dims radius), a
// torus (4005, major and minor radius) or a cone frustum (4003, bottom and
// top radius, height; base on z = 0). KERR_bad_argument for other kinds or
// sizes that make no solid.
NOXK_API PK_ERROR_code_t NOXK_test_make_solid(int kind, const double* dims, PK_ENTITY_t* body);
// A body built to have the fault (a 138xx token) the body check reports,
// from shapes no modelling call makes: 13801 a loop without edges, 13802 an
// edge without curve, 13803 an edge moved off its faces, 13822 a corner
// moved off its edges and faces, 13804 a bow-tie face, 13805 a hole
// reaching out of its face, 13806 a sheet whose loop has a gap, 13808 a box
// with a face turned over, 13816 a box solid with a face missing, 13818 two
// overlapping boxes in one solid, 13819 a bow-tie wire, 13821 an edge
// swallowed by its vertices' tolerances, 13823 a full-length edge flagged
// degenerate, 13827 a sheet of two squares apart, 13812 an edge wider than
// its vertices. KERR_bad_argument for another token.
NOXK_API PK_ERROR_code_t NOXK_test_make_faulty_body(int fault, PK_ENTITY_t* body);
// A planar sheet on z = 0 bounded by the polygon through the n points
// (x, y pairs in xy; n from 3 to 64), or for n 2 the half disc on the left
// of the chord between them (a line and an arc). KERR_bad_argument for
// points that make no face or lie beyond 1e3.
NOXK_API PK_ERROR_code_t NOXK_test_make_planar_sheet(int n, const double* xy, PK_ENTITY_t* body);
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

// The time a Boolean may take in OCCT before it fails with KERR_work_limit
// (60 s by default); 0 or less restores the default.
NOXK_API void NOXK_test_boolean_time_limit(double seconds);
// Every following Boolean breaks off at the poll-th time OCCT asks whether
// to go on (as past its time limit: KERR_work_limit), so that tests can stop
// it anywhere in its work; 0 or less: no break.
NOXK_API void NOXK_test_boolean_break_at_poll(long poll);

// ---------------------------------------------------------------- receive
// With `on` set, receive takes parts whose vertices and edges lie off their
// edges and faces (the structural checks still hold), for tests of the
// codec that swap one geometry record for another. Off by default; tests
// turn it off again.
NOXK_API void NOXK_test_receive_unfitted(int on);

// ------------------------------------------------------------------ curves
// With `on` set, every curve that is not trimmed gets a PK_ parametrisation
// running the other way (pk = -ki; PK_ derivatives of odd order change sign)
// and every curve answers PK_CURVE_ask_parm_different with 1; trimmed curves
// keep the six-letter parametrisation in the PK_ calls. Off by default; tests
// turn it off again.
NOXK_API void NOXK_test_reverse_pk_parms(int on);

}  // extern "C"
