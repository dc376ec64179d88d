// A direction: a vector of unit length, or the zero vector when it was made
// from a vector that has no direction (test with isNull).
#pragma once

#include "platform/mgVector_c.h"
#include "platform/platformExport.h"

class PLATFORM_API mgUnitVector_c : public mgVector_c {
 public:
  // The x axis.
  constexpr mgUnitVector_c() : mgVector_c(1.0, 0.0, 0.0) {}
  // Normalised; a null vector gives the zero vector.
  mgUnitVector_c(double x, double y, double z);
  mgUnitVector_c(const mgVector_c& v);
  explicit mgUnitVector_c(const double* xyz);

  static const mgUnitVector_c xAxis;
  static const mgUnitVector_c yAxis;
  static const mgUnitVector_c zAxis;

  // Normalised like the constructors.
  void set(double x, double y, double z);
  mgUnitVector_c operator-() const;
  // Rotated by the transform (a negative scale reverses it), kept unit.
  mgUnitVector_c& operator*=(const mgXform_c& x);

  // Changes that would lose the unit length.
  mgUnitVector_c& operator+=(const mgVector_c&) = delete;
  mgUnitVector_c& operator-=(const mgVector_c&) = delete;
  mgUnitVector_c& operator*=(double) = delete;
  mgUnitVector_c& operator/=(double) = delete;

 private:
  struct exact_t {};
  // Exact components, not normalised: for the constant axes.
  constexpr mgUnitVector_c(exact_t, double x, double y, double z) : mgVector_c(x, y, z) {}
};

// Constant-initialised, so usable from any static initialiser.
inline constexpr mgUnitVector_c mgUnitVector_c::xAxis = mgUnitVector_c(exact_t{}, 1.0, 0.0, 0.0);
inline constexpr mgUnitVector_c mgUnitVector_c::yAxis = mgUnitVector_c(exact_t{}, 0.0, 1.0, 0.0);
inline constexpr mgUnitVector_c mgUnitVector_c::zAxis = mgUnitVector_c(exact_t{}, 0.0, 0.0, 1.0);

PLATFORM_API mgUnitVector_c operator*(const mgUnitVector_c& u, const mgXform_c& x);
