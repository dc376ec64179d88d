// A free vector of three doubles: differences of points, derivatives,
// directions of any length.
#pragma once

#include "platform/platformExport.h"

class mgUnitVector_c;
class mgXform_c;

class PLATFORM_API mgVector_c {
 public:
  constexpr mgVector_c() : v_{0.0, 0.0, 0.0} {}
  constexpr mgVector_c(double x, double y, double z) : v_{x, y, z} {}
  // From three consecutive doubles (a kernel real list, a record); null gives
  // the zero vector.
  explicit mgVector_c(const double* xyz);

  constexpr double x() const { return v_[0]; }
  constexpr double y() const { return v_[1]; }
  constexpr double z() const { return v_[2]; }
  // Components 0, 1, 2; any other index reads 0.
  double operator[](int i) const { return i >= 0 && i < 3 ? v_[i] : 0.0; }
  const double* data() const { return v_; }
  void getData(double out[3]) const;
  void set(double x, double y, double z);

  double length() const;
  double lengthSquared() const { return v_[0] * v_[0] + v_[1] * v_[1] + v_[2] * v_[2]; }
  // The unit vector along this one; the zero vector when this one is null.
  mgUnitVector_c unit() const;

  // Shorter than tol (default mg::nullLength): no direction can be had.
  bool isNull(double tol = -1.0) const;
  // Directions within mg::angularTolerance of each other, either sense
  // (isParallelTo) or one sense only; a null vector is parallel to nothing.
  bool isParallelTo(const mgVector_c& other) const;
  bool isSameDirection(const mgVector_c& other) const;
  bool isOppositeDirection(const mgVector_c& other) const;
  // A unit vector perpendicular to this one: with which = 0 this x e, e the
  // coordinate axis of the smallest component (x before y on a tie, z only
  // when strictly smaller); with which = 1 the third axis of that frame,
  // this x (the first). The zero vector for a null vector.
  mgUnitVector_c anyUnitNormal(int which = 0) const;
  // Componentwise difference no longer than tol (default mg::linearTolerance).
  bool isSame(const mgVector_c& other, double tol = -1.0) const;

  mgVector_c& operator+=(const mgVector_c& o);
  mgVector_c& operator-=(const mgVector_c& o);
  mgVector_c& operator*=(double k);
  // Division by zero leaves the vector unchanged.
  mgVector_c& operator/=(double k);
  // Rotation and scale of the transform; a direction is not translated.
  mgVector_c& operator*=(const mgXform_c& x);

 protected:
  double v_[3];
};

PLATFORM_API mgVector_c operator+(const mgVector_c& a, const mgVector_c& b);
PLATFORM_API mgVector_c operator-(const mgVector_c& a, const mgVector_c& b);
PLATFORM_API mgVector_c operator-(const mgVector_c& a);
PLATFORM_API mgVector_c operator*(const mgVector_c& a, double k);
PLATFORM_API mgVector_c operator*(double k, const mgVector_c& a);
// Division by zero gives the vector unchanged.
PLATFORM_API mgVector_c operator/(const mgVector_c& a, double k);
// Dot product.
PLATFORM_API double operator%(const mgVector_c& a, const mgVector_c& b);
// Cross product.
PLATFORM_API mgVector_c operator*(const mgVector_c& a, const mgVector_c& b);
PLATFORM_API mgVector_c operator*(const mgVector_c& a, const mgXform_c& x);
// Equality within mg::linearTolerance.
PLATFORM_API bool operator==(const mgVector_c& a, const mgVector_c& b);
PLATFORM_API bool operator!=(const mgVector_c& a, const mgVector_c& b);
