// Every token and failure code the kernel understands, with its meaning.
// Class tokens are the library's entity type codes.
#pragma once

// ------------------------------------------------------------ class tokens
enum {
  PK_CLASS_geometry = 1001, PK_CLASS_topology = 1002, PK_CLASS_assoc = 1003,
  PK_CLASS_point = 2001, PK_CLASS_curve = 2002, PK_CLASS_surf = 2003,
  PK_CLASS_transf = 2004,
  PK_CLASS_line = 3001, PK_CLASS_circle = 3002, PK_CLASS_ellipse = 3003,
  PK_CLASS_icurve = 3004, PK_CLASS_bcurve = 3005, PK_CLASS_spcurve = 3006,
  PK_CLASS_trcurve = 3009,
  PK_CLASS_plane = 4001, PK_CLASS_cyl = 4002, PK_CLASS_cone = 4003,
  PK_CLASS_sphere = 4004, PK_CLASS_torus = 4005, PK_CLASS_bsurf = 4006,
  PK_CLASS_blendsf = 4007, PK_CLASS_offset = 4008, PK_CLASS_swept = 4009,
  PK_CLASS_spun = 4010, PK_CLASS_fsurf = 4011,
  PK_CLASS_vertex = 5001, PK_CLASS_edge = 5002, PK_CLASS_loop = 5003,
  PK_CLASS_face = 5004, PK_CLASS_shell = 5005, PK_CLASS_body = 5006,
  PK_CLASS_instance = 5007, PK_CLASS_assembly = 5008, PK_CLASS_fin = 5010,
  PK_CLASS_region = 5011,
  PK_CLASS_attrib = 6001, PK_CLASS_list = 6002, PK_CLASS_attdef = 6003,
  PK_CLASS_null = -1
};

// ------------------------------------------------------------ body kinds
enum {
  TOKEN_BODY_solid = 5601, TOKEN_BODY_sheet = 5602, TOKEN_BODY_wire = 5604,
  TOKEN_BODY_general = 5605, TOKEN_BODY_minimum = 5606
};

// ----------------------------------------------------- interface parameters
enum {
  KPARAM_archive_mode = 6,     // 6 archive write, 4 binary read, 1 text read
  KPARAM_check_bodies = 7,     // 1: check bodies after every modelling operation
  KPARAM_enable_8 = 8,
  KPARAM_scribe_sheet = 10,
  KPARAM_sheets_from_surfaces = 12,
  KPARAM_enable_16 = 16,
  KPARAM_boolean_18 = 18,
  KPARAM_count = 32            // parameters are numbered 1..KPARAM_count-1
};

// -------------------------------------------------------------- statistics
enum {
  KSTAT_bytes_obtained = 13204,  // bytes obtained from the frustrum so far
  KSTAT_bytes_returned = 13205   // bytes handed back to the frustrum so far
};

// ----------------------------------------------------------- failure codes
// One code space for both interfaces.
enum {
  KERR_ok = 0,
  KERR_not_started = 901,        // no session, or the frustrum is missing
  KERR_bad_tag = 902,            // tag not alive
  KERR_wrong_class = 903,        // entity of another class than the call takes
  KERR_bad_argument = 904,       // value out of range or inconsistent arguments
  KERR_null_argument = 905,      // a required pointer was null
  KERR_aborted = 906,            // the operation was abandoned (KABORT, memory)
  KERR_geometry_failure = 907,   // the modelling failed on this geometry
  KERR_internal = 908,           // unexpected exception inside the kernel
  KERR_already_started = 909,
  KERR_not_found = 910,          // nothing matches (search, lookup)
  KERR_frustrum_failure = 911,   // a frustrum callback reported failure
  KERR_bad_owner_class = 912,    // attribute owner class not allowed by definition
  KERR_beyond_size_box = 918,    // a coordinate or size beyond KMODEL_size_box
  KERR_work_limit = 919,         // the answer needs more work than the kernel allows
  KERR_unsupported = 929,        // this kernel does not make such geometry
  KERR_file_not_found = 922,     // receive: no such file (maps to 10696)
  KERR_file_wrong_format = 970,  // receive: not our format or another version (12317)
  KERR_file_corrupt = 971        // receive: truncated or inconsistent data
};

// The size box: every coordinate the kernel models lies in
// [-KMODEL_size_box, KMODEL_size_box], and no radius, distance or size
// exceeds it. The makers refuse anything beyond with KERR_beyond_size_box.
// (Models live well inside the [-500, 500] cube; the box leaves room for
// construction geometry and transforms while keeping 1e-7 tolerances
// meaningful in double precision.)
constexpr double KMODEL_size_box = 1.0e6;

// Tokens of the further areas.
#include "kernel/api/tokens_list.h"
#include "kernel/api/tokens_attrib.h"
#include "kernel/api/tokens_body.h"
#include "kernel/api/tokens_curve.h"
#include "kernel/api/tokens_surface.h"
#include "kernel/api/tokens_transmit.h"
#include "kernel/api/tokens_topol.h"
#include "kernel/api/tokens_boolean.h"
#include "kernel/api/tokens_pick.h"
#include "kernel/api/tokens_scribe.h"
#include "kernel/api/tokens_sweep.h"
#include "kernel/api/tokens_local.h"
#include "kernel/api/tokens_simplify.h"
#include "kernel/api/tokens_spcurve.h"
