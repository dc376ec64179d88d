// The PK_ Booleans: a target body with tool bodies, or the bodies of two
// face sets, with options records and topology matches; and groups, which
// name sets of sub-entities of a body and follow them through a Boolean.
//
// Failures as in pk_body.h: KERR_null_argument, KERR_bad_tag,
// KERR_wrong_class, KERR_bad_argument; outputs are cleared (0, null) before
// anything is checked.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// One pair of entities that coincide: a is an edge, face or vertex of the
// target or a tool, b one of another body taking part. The Boolean treats
// them as one within the tolerance.
typedef struct PK_BOOLEAN_match_s {
  int o_t_version;  // 1
  PK_ENTITY_t entity_a;
  PK_ENTITY_t entity_b;
  int match_type;   // BOOL_match_same, _contains, _overlap
  double tolerance;  // above 0
} PK_BOOLEAN_match_t;

typedef struct PK_BOOLEAN_matches_s {
  int o_t_version;  // 2
  int n_matches;
  const PK_BOOLEAN_match_t* matches;
  int reserved_1, reserved_2, reserved_3;  // 0
} PK_BOOLEAN_matches_t;

typedef struct PK_BODY_boolean_o_s {
  int o_t_version;  // 3
  int function;     // BOOL_intersect, BOOL_subtract, BOOL_unite
  int reserved_1;   // 0
  const PK_BOOLEAN_matches_t* matches;  // null: none
  PK_LOGICAL_t merge;     // merge redundant faces and edges of the result
  PK_LOGICAL_t option_b;  // accepted; no effect here
  PK_LOGICAL_t option_c;  // accepted; no effect here
  int fence;              // BOOL_fence_none (front and back: KERR_bad_argument)
  int reserved_2;         // 0
} PK_BODY_boolean_o_t;

typedef struct PK_FACE_boolean_o_s {
  int o_t_version;  // 4
  int function;
  int reserved_1, reserved_2;  // 0
  const PK_BOOLEAN_matches_t* matches;  // null: none
  PK_LOGICAL_t option_a, option_b, option_c;  // accepted; no effect here
  PK_LOGICAL_t merge;
  int fence;       // BOOL_fence_none
  int reserved_3;  // 0
} PK_FACE_boolean_o_t;

// Combines the target with the n tools (live bodies, none repeated, none the
// target) as BOPBYS does, with the options record (null: unite, no merge).
// On success *results is a kernel array (PK_MEMORY_free) of the *n_results
// result bodies, the target's tag first; none when nothing is left (the
// target then dies). The tools are consumed, also when the Boolean fails;
// the target is then as it was. Matches make the paired entities count as
// coincident: the operation runs with their largest tolerance as its fuzzy
// value, and once more without them when that result is not a valid body.
// Region groups of the tools follow their faces: a group whose faces have
// an image in a result moves to that body, any other group is left with no
// part (PK_GROUP_ask_part fails), so a subtraction that removed nothing is
// known by its groups.
// Failures: those of BOPBYS, and KERR_boolean_no_interaction (1067) when
// sheet tools of a subtraction do not meet the target at all.
NOXK_API PK_ERROR_code_t PK_BODY_boolean(PK_ENTITY_t target, int n_tools, const PK_ENTITY_t* tools,
                                         const PK_BODY_boolean_o_t* options, int* n_results,
                                         PK_ENTITY_t** results);

// The Boolean of the body of the target faces with the body of the tool
// faces, as PK_BODY_boolean (the whole bodies take part: there is no local
// Boolean). KERR_face_boolean_bodies (5060) when the target faces are not
// all of one body or the tool faces not all of one other body;
// KERR_face_boolean_no_interaction (5072) when no target face comes within
// 1e-6 of a tool face. Nothing changes after these two.
NOXK_API PK_ERROR_code_t PK_FACE_boolean(int n_targets, const PK_ENTITY_t* targets, int n_tools,
                                         const PK_ENTITY_t* tools,
                                         const PK_FACE_boolean_o_t* options, int* n_results,
                                         PK_ENTITY_t** results);

// ------------------------------------------------------------------ groups
// A group (class 5012) in the body of the n entities, all of class cls and
// of that body (one entity may not be given twice). It belongs to the body's
// part until the body dies or a Boolean passes it on; it is deleted with
// PK_ENTITY_delete or DELENT.
NOXK_API PK_ERROR_code_t PK_GROUP_create_from_entities(PK_ENTITY_t body, PK_CLASS_t cls, int n,
                                                       const PK_ENTITY_t* entities,
                                                       PK_ENTITY_t* group);
// The body whose part holds the group. KERR_not_found when it has none any
// more (its body died, or a Boolean consumed it and left nothing of it).
NOXK_API PK_ERROR_code_t PK_GROUP_ask_part(PK_ENTITY_t group, PK_ENTITY_t* part);

// ------------------------------------------------------------------ session
// General topology on (1) or off (0). Recorded for the session; the results
// of Booleans are split the same way either way (touching lumps already stay
// one body).
NOXK_API PK_ERROR_code_t PK_SESSION_set_general_topology(PK_LOGICAL_t on);
NOXK_API PK_ERROR_code_t PK_SESSION_ask_general_topology(PK_LOGICAL_t* on);

}  // extern "C"
