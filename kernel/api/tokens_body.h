// Tokens and failure codes of the body calls: making bodies, Booleans,
// checking, mass properties and part states.
#pragma once

// ----------------------------------------------------------- part states
// SESTPA: where a part stands against its stored copy.
enum {
  PART_STATE_new = 5661,     // made or changed in this session (every body starts so)
  PART_STATE_stored = 5662,  // taken as matching what was stored or received
  PART_STATE_private = 5663  // a private copy held by an assembly
};

// ------------------------------------------------------- Boolean options
enum {
  BOOL_intersect = 15901,   // keep what target and tools share
  BOOL_subtract = 15902,    // target minus tools; a sheet tool splits the target
  BOOL_unite = 15903,       // target and tools together
  BOOL_reserved_4 = 15904,  // refused (904): its effect is not available
  BOOL_local = 15906,       // unite of face lists (stand for their bodies)
  BOOL_merge = 15907,       // merge redundant faces and edges of the result
  BOOL_reserved_8 = 15908,  // refused (904): its effect is not available
  BOOL_section = 15909      // keep what lies in front of a sheet
};

// --------------------------------------------------- mass property options
enum {
  MASS_level_none = 14001,     // the amount and mass only, as 14002
  MASS_level_amount = 14002,   // the amount and mass
  MASS_level_centre = 14003,   // and the centre
  MASS_level_inertia = 14004,  // and the inertia (the level without options)
  MASS_no_periphery = 14005,   // no periphery
  MASS_periphery = 14006       // the periphery (also given when neither is)
};

// ----------------------------------------------------------- check options
// CHCKEN: no option means every check. Each option restricts the check to
// the faults named with it below.
enum {
  CHECK_geometry = 16601,        // curves and surfaces present and sound (13802)
  CHECK_edges = 16602,           // edges on their faces, vertices on edges (13803, 13823)
  CHECK_loops = 16603,           // each loop closed, not crossing itself (13804, 13806)
  CHECK_vertex_on_face = 16604,  // vertices lie on their faces (13822)
  CHECK_self_intersect = 16605,  // faces of the body cross each other (13818)
  CHECK_loop_layout = 16606,     // loops of a face crossing or badly nested (13805)
  CHECK_shells = 16607,          // shells closed and consistently oriented (13816, 13808)
  CHECK_small_edges = 16608,     // edges shorter than their tolerance (13821)
  CHECK_structure = 16609,       // one connected piece, sound data (13827, 13801)
  CHECK_faces = 16610,           // faces sound on their own (13802, 13805, 13806)
  CHECK_edge_crossing = 16611,   // edges crossing each other (13819)
  CHECK_first = 16601,
  CHECK_last = 16611
};

// ------------------------------------------------------------ shell signs
// PK_SHELL_find_sign answers.
enum {
  SHELL_sign_positive = 3550,  // closed, encloses material
  SHELL_sign_negative = 3551,  // closed around a void
  SHELL_sign_mixed = 3552      // not closed
};

// --------------------------------------------------------- fault tokens
enum {
  FAULT_corrupt = 13801,           // inconsistent data (empty wire or shell, stray sub-shape)
  FAULT_missing_geometry = 13802,  // a face without surface or an edge without curve
  FAULT_edge_off_face = 13803,     // an edge or vertex lies off its geometry beyond tolerance
  FAULT_loop_self_crossing = 13804,
  FAULT_loops_crossing = 13805,     // loops of one face cross or are badly nested
  FAULT_bad_loop = 13806,           // a loop that is not closed or not a proper boundary
  FAULT_orientation = 13808,        // faces of a shell disagree on their sense
  FAULT_benign_tolerance = 13812,   // tolerances out of order; harmless (callers ignore it)
  FAULT_open_shell = 13816,         // a solid's shell is not closed
  FAULT_self_intersection = 13818,  // faces of the body cross each other
  FAULT_edge_crossing = 13819,      // edges cross each other
  FAULT_small_edge = 13821,         // an edge shorter than its tolerance
  FAULT_vertex_off_face = 13822,    // a vertex does not lie on a face it bounds
  FAULT_degenerate_edge = 13823,    // an edge wrongly marked or unmarked as degenerate
  FAULT_disconnected = 13827,       // the body falls apart into separate pieces
  FAULT_benign_mesh = 13829         // stored facets out of step; harmless (callers ignore it)
};

// --------------------------------------------------------- failure codes
// Codes the library maps to its messages are produced in the matching case.
enum {
  KERR_no_measure = 82,            // MASSPR: the entity has no measure of that kind
  KERR_boolean_failed = 547,       // the Boolean failed unexpectedly on this geometry
  KERR_boolean_intersect = 549,    // intersecting the bodies failed
  KERR_state_unchanged = 570,      // SESTPA: the part already has that state (no fault)
  KERR_boolean_build = 900,        // building the result from the intersections failed
  KERR_boolean_arguments = 1040,   // the bodies cannot take part (empty, kinds not allowed)
  KERR_boolean_bad_body = 1058,    // a body taking part interferes with itself
  KERR_boolean_bad_result = 1071,  // the result failed the body check (parameter 7 on)
  KERR_body_check_failed = 950  // APPTRA: the rebuilt body failed the body check (parameter 7 on)
};

// ------------------------------------------------------ geometric queries
// CLPTEN and CLENEN answer tokens, ENCONT answers, PK_TOPOL_clash kinds.
enum {
  QUERY_on_entity = 15401,  // the point lies on the entity (distance within 1e-6)
  QUERY_off_entity = 15402,  // the point lies off the entity
  QUERY_inside = 15403,      // inside a solid: callers make the distance negative
  QUERY_in = 5701,           // ENCONT: inside
  QUERY_out = 5702,          // ENCONT: outside
  QUERY_on = 5703,           // ENCONT: on the boundary
  CLASH_touch = 1,           // the bodies meet without sharing volume
  CLASH_interfere = 4,       // the solids share volume, neither holds the other
  CLASH_tool_inside = 5,     // the target's solid holds the tool's
  CLASH_target_inside = 6    // the tool's solid holds the target's
};
