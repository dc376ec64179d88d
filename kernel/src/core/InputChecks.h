// Checks of the numbers callers hand to the makers: every coordinate finite
// and inside the size box, directions long enough to have one, radii a curve
// or surface can have.
#pragma once

#include "kernel/api/nox_tokens.h"

#include <Precision.hxx>
#include <gp_Dir.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_XYZ.hxx>

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace noxk {

// Directions shorter than this carry no direction.
constexpr double kMinDirection = 1e-12;

inline bool finite3(const double* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// KERR_ok for a finite value inside the size box, KERR_bad_argument for one
// that is not finite, KERR_beyond_size_box for one beyond it.
inline int valueCode(double x) {
  if (!std::isfinite(x)) return KERR_bad_argument;
  return std::fabs(x) <= KMODEL_size_box ? KERR_ok : KERR_beyond_size_box;
}

// The same for n values read `used` at a time from every `stride` (the
// coordinates of control points that carry a weight after them).
inline int valuesCode(const double* v, std::size_t n, std::size_t stride = 1,
                      std::size_t used = 1) {
  int code = KERR_ok;
  for (std::size_t i = 0; i + used <= n; i += stride)
    for (std::size_t k = 0; k < used; ++k) {
      const int c = valueCode(v[i + k]);
      if (c == KERR_bad_argument) return c;
      if (c != KERR_ok) code = c;
    }
  return code;
}

// A point of the size box (three coordinates).
inline int pointCode(const double* v) { return valuesCode(v, 3); }

// A radius below OCCT's confusion distance makes every point of the curve or
// surface coincide with its centre or axis.
inline bool validRadius(double r) { return std::isfinite(r) && r > Precision::Confusion(); }

// A radius or size: KERR_bad_argument when not finite or not above the
// confusion distance, KERR_beyond_size_box when larger than the box.
inline int radiusCode(double r) {
  if (!validRadius(r)) return KERR_bad_argument;
  return r <= KMODEL_size_box ? KERR_ok : KERR_beyond_size_box;
}

// Control points of a curve the kernel fitted or converted: all of them in
// the size box, or KERR_beyond_size_box.
inline int polesCode(const TColgp_Array1OfPnt& poles) {
  for (int i = poles.Lower(); i <= poles.Upper(); ++i) {
    const double xyz[3] = {poles(i).X(), poles(i).Y(), poles(i).Z()};
    if (int c = pointCode(xyz)) return c;
  }
  return KERR_ok;
}

// The first failure of several checks, in the order given.
inline int firstFailure(std::initializer_list<int> codes) {
  for (int c : codes)
    if (c != KERR_ok) return c;
  return KERR_ok;
}

// The unit direction of v; false when v is not finite or too short.
inline bool direction(const double* v, gp_Dir* out) {
  if (!finite3(v)) return false;
  gp_XYZ d(v[0], v[1], v[2]);
  if (d.Modulus() < kMinDirection) return false;
  *out = gp_Dir(d);
  return true;
}

}  // namespace noxk
