// Tokens of curves, points and transforms.
#pragma once

// ------------------------------------------------------ curve form tokens
// ENCUPA reports two of them: the first says whether the parametrisation is
// periodic, the second whether the curve is closed. A caller takes a curve
// as periodic when either is 13701 (or 13736), and stops looking when either
// is 13733.
enum {
  TOKEN_FORM_periodic = 13701,     // periodic parametrisation (full circle, full ellipse)
  TOKEN_FORM_periodic_alt = 13736, // also read as periodic; this kernel never reports it
  TOKEN_FORM_not_periodic = 13733, // not periodic; further form tokens do not count
  TOKEN_FORM_closed = 13746,       // start and end coincide
  TOKEN_FORM_open = 13747          // start and end differ
};

// ---------------------------------------------------------- curve ranges
enum {
  // Reals OUTCUR writes at most (an ellipse); the rest of the array is zeroed.
  KCURVE_OUTCUR_SIZE = 14
};

// Half length of the range ENCUPA reports for an unbounded line: ten times
// the edge of the model box (the [-500, 500] cube), so that the range covers
// every point of the box seen from any root the box can hold.
constexpr double KCURVE_line_half_range = 1.0e4;

// ------------------------------------- curve-curve intersection kinds (INCUCU)
// One kind per reported point. A coincident stretch is reported by its two
// ends, in the order of the first curve.
enum {
  TOKEN_INCUCU_simple = 14611,          // the curves cross (or meet at an end)
  TOKEN_INCUCU_tangent = 14612,         // the curves touch with a common tangent
  TOKEN_INCUCU_coincident_start = 14613, // a stretch the curves share begins
  TOKEN_INCUCU_coincident_end = 14614    // that stretch ends
};

// Polylines (OUCOCU): a chordal tolerance at or below 0 means this one, and
// an angular tolerance at or below 0 means no angular limit (chords only).
constexpr double KCURVE_min_chord = 1.0e-6;
// A polyline never holds more points than this; a finer one is refused.
enum { KCURVE_max_polyline_points = 1000000 };
// Distance within which two curves, or a point and a curve, meet (INCUCU).
constexpr double KCURVE_meet_tolerance = 1.0e-7;

// ------------------------------------------------------------- B-curves
// Property and option tokens of the B-curve record and the spline makers.
enum {
  TOKEN_BCURVE_periodic = 13701,     // CRBSPC / OUBSPC property: periodic curve
  TOKEN_SPLINE_start_deriv = 13703,  // CRSPPC option: start derivative (real list of 3)
  TOKEN_SPLINE_end_deriv = 13704,    // CRSPPC option: end derivative (real list of 3)
  TOKEN_SPLINE_params = 13712,       // CRSPPC option: parameters (real list, one per point)
  TOKEN_KNOT_curve = 13715,          // ADPAPE: insert into a curve's knots
  TOKEN_SPLINE_cubic = 13721         // CRSPPC option: cubic interpolation (the default here)
};

// Failure codes of the B-curve calls.
enum {
  KERR_bcurve_knot_refused = 975,    // ADPAPE: the knot is already of full multiplicity
  KERR_spline_coincident = 977,      // CRSPPC: two consecutive points coincide
  KERR_bcurve_join_gap = 978         // PK_BCURVE_join: a curve's end misses the next one's start
};

// Largest order CRBSPC takes (OCCT's highest degree, 25, plus one).
enum { KBCURVE_max_order = 26 };
