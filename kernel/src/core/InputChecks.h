// Checks of the numbers callers hand to the makers: every coordinate finite,
// directions long enough to have one, radii a curve or surface can have.
#pragma once

#include <Precision.hxx>
#include <gp_Dir.hxx>
#include <gp_XYZ.hxx>

#include <cmath>

namespace noxk {

// Directions shorter than this carry no direction.
constexpr double kMinDirection = 1e-12;

inline bool finite3(const double* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// A radius below OCCT's confusion distance makes every point of the curve or
// surface coincide with its centre or axis.
inline bool validRadius(double r) { return std::isfinite(r) && r > Precision::Confusion(); }

// The unit direction of v; false when v is not finite or too short.
inline bool direction(const double* v, gp_Dir* out) {
  if (!finite3(v)) return false;
  gp_XYZ d(v[0], v[1], v[2]);
  if (d.Modulus() < kMinDirection) return false;
  *out = gp_Dir(d);
  return true;
}

}  // namespace noxk
