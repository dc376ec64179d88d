// Tokens of surfaces.
#pragma once

// ------------------------------------------------------ surface form tokens
// ENSUPA reports one per parameter: TOKEN_FORM_periodic (13701) or
// TOKEN_FORM_not_periodic (13733) of tokens_curve.h. Callers also read 13734
// as periodic; this kernel never reports it.
enum { TOKEN_FORM_periodic_surf_alt = 13734 };

// ENSUPA's list of each parameter (layout in pk_surface.h) adds to the
// curve form tokens these: the form of each end of the parameter box, and
// whether the parameter is an angle.
enum {
  TOKEN_FORM_angle = 13740,    // an angle round an axis: a full turn is 2 pi
  TOKEN_END_singular = 13741,  // the whole iso-curve at this end is one point
  TOKEN_END_boundary = 13742   // an ordinary end (or the seam of a periodic one)
};

// --------------------------------------------- PK_SURF_ask_params tokens
enum {
  PK_PARAM_periodic_no_c = 18020,  // the parameter is not periodic
  PK_PARAM_periodic_yes_c = 18021  // periodic
};

// ------------------------------------------------ CRRVSU option tokens
enum {
  // The angle range of the revolution comes from the real list: two values
  // (start, end) in radians, end > start, at most one turn. With an empty
  // list and KSURF_REV_full alongside it the revolution is full.
  KSURF_REV_range = 16201,
  KSURF_REV_full = 16202  // a full turn; the list must be empty
};

// Half length of the parameter range ENSUPA reports for an unbounded
// direction (plane, cylinder and cone length, extrusion): as for lines. A
// cone's range along its generator starts at the apex.
constexpr double KSURF_half_range = 1.0e4;

// Greatest (nu + 1)(nv + 1) that ENPOPS evaluates.
enum { KSURF_max_eval_vectors = 16 };

// ------------------------------------------------------- B-surfaces
enum {
  TOKEN_BSURF_periodic_u = 13717,  // CRBSPS / OUBSPS property: periodic in u
  TOKEN_BSURF_periodic_v = 13718,  // periodic in v
  TOKEN_KNOT_surf_u = 13716,       // ADPAPE: insert into a surface's u knots
  TOKEN_KNOT_surf_v = 13715        // ADPAPE: into its v knots (TOKEN_KNOT_curve's value)
};

// Greatest control count per direction CRBSPS takes.
enum { KBSURF_max_count = 1 << 14 };

// ------------------------------------------------ CRCPCU direction tokens
enum {
  TOKEN_ISO_const_u = 13715,  // the curve u = value, running in v
  TOKEN_ISO_const_v = 13716   // the curve v = value, running in u
};

// ------------------------------------------------ OUBSSU option tokens
enum {
  // Keep a periodic u (v) periodic: when the surface is periodic in u and
  // the u range is one whole period, the B-surface is periodic in u too.
  // Without the token the B-surface is clamped in that direction.
  TOKEN_BSSU_keep_periodic_u = 13901,
  TOKEN_BSSU_keep_periodic_v = 13902
};

// ------------------------------------------------ CRLFPS option tokens
enum {
  TOKEN_LOFT_sections_as_given = 13711,  // no value; the sections are taken as they are
  TOKEN_LOFT_parameters = 13712,         // a real list: the loft parameter of every row
  TOKEN_LOFT_cubic = 13721,              // no value; the loft direction is cubic where it can be
  TOKEN_LOFT_periodic = 13701,           // no value; periodic across the sections
  TOKEN_LOFT_start_derivs = 13703,       // a real list: dS/dv at the start section's knot points
  TOKEN_LOFT_end_derivs = 13704,         // the same at the end section
  TOKEN_LOFT_start_apex = 13744,         // a real list (an apex list): a first row at one point
  TOKEN_LOFT_end_apex = 13745            // a last row at one point
};
