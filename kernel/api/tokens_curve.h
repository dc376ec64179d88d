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
