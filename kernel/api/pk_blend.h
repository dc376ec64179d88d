// Blends between faces: a constant-radius rolling-ball blend of one face
// against another, made as a sheet of its own.
//
// Failures as in pk_face.h: KERR_null_argument, KERR_bad_tag,
// KERR_wrong_class; outputs are cleared (0, null) before anything is
// checked, and a failure makes nothing.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

enum {
  BLEND_shape_rolling_ball = 17402,  // constant radius, the only shape made here
  BLEND_status_made = 17451,
  BLEND_status_no_solution = 17452,  // no ball of the radius touches both faces
  BLEND_propagation_default = 18480,
  BLEND_overflow_default = 18490,
  BLEND_wall_default = 8500,
  BLEND_cap_default = 21020,
  BLEND_trim_default = 21030,
  BLEND_help_default = 18410
};

typedef struct PK_BLEND_wall_o_s {
  int token;  // BLEND_wall_default
  PK_LOGICAL_t flag;
} PK_BLEND_wall_o_t;

// The tokens are accepted as the library passes them and change nothing
// here; the blend is always the shortest arc of the ball between its two
// lines of contact, over the heights both faces cover.
typedef struct PK_FACE_make_blend_o_s {
  int o_t_version;  // 2
  int shape;        // BLEND_shape_rolling_ball
  int propagation;
  int overflow;
  double radius;  // above 0
  PK_BLEND_wall_o_t walls[3];
  int cap;
  int trim;
  double tolerance;  // read when have_tolerance: the accuracy of the contact lines
  PK_LOGICAL_t have_tolerance;
  // Where several balls touch both faces, the one whose centre lies nearest
  // this point.
  double help_point[3];
  int help;
  int reserved_1, reserved_2;  // 0
} PK_FACE_make_blend_o_t;

// Blends face1 (faces1[0]) against face2 (faces2[0]) with a ball of the
// options' radius. Both faces must be swept along one direction d (planes
// holding d, cylinders and extruded surfaces along d), each with an edge in
// a plane normal to d (the profile). sense1 1: the blend lies on the side of
// face1 opposite its normal; 0: on the side its normal points to; sense2
// likewise for face2. On BLEND_status_made: *sheets a kernel array of one new
// sheet body (the caller's) holding the blend face, a cylinder of the radius
// along d through the plane of the help point normal to d, its two lines of
// contact bounded by the heights along d that both faces span, and
// *blend_faces a kernel array of that face; *n_sheets and
// *n_faces 1. BLEND_status_no_solution when no ball touches both faces
// within their bounds on the sides asked (the radius too large for them):
// nothing is made. KERR_bad_argument for another version or shape, counts
// other than one face each, a radius not above 1e-7 or beyond the size box,
// a help point not finite; KERR_geometry_failure for faces that are not
// swept along one direction or lack a profile edge.
NOXK_API PK_ERROR_code_t PK_FACE_make_blend(int n_faces1, const PK_ENTITY_t* faces1,
                                            int n_faces2, const PK_ENTITY_t* faces2,
                                            PK_LOGICAL_t sense1, PK_LOGICAL_t sense2,
                                            const PK_FACE_make_blend_o_t* options,
                                            int* n_sheets, PK_ENTITY_t** sheets, int* n_faces,
                                            PK_ENTITY_t** blend_faces, int* status);

}  // extern "C"
