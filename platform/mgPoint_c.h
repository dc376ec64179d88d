// A position of three doubles.
#pragma once

#include "platform/mgVector_c.h"
#include "platform/platformExport.h"

class mgXform_c;

class PLATFORM_API mgPoint_c {
 public:
  constexpr mgPoint_c() : p_{0.0, 0.0, 0.0} {}
  constexpr mgPoint_c(double x, double y, double z) : p_{x, y, z} {}
  // From three consecutive doubles; null gives the origin.
  explicit mgPoint_c(const double* xyz);
  // The point the vector reaches from the origin.
  explicit mgPoint_c(const mgVector_c& fromOrigin) : p_{fromOrigin.x(), fromOrigin.y(), fromOrigin.z()} {}

  constexpr double x() const { return p_[0]; }
  constexpr double y() const { return p_[1]; }
  constexpr double z() const { return p_[2]; }
  // Coordinates 0, 1, 2; any other index reads 0.
  double operator[](int i) const { return i >= 0 && i < 3 ? p_[i] : 0.0; }
  const double* data() const { return p_; }
  void getData(double out[3]) const;
  void set(double x, double y, double z);
  void setX(double v) { p_[0] = v; }
  void setY(double v) { p_[1] = v; }
  void setZ(double v) { p_[2] = v; }
  // The vector from the origin to this point.
  mgVector_c toVector() const { return mgVector_c(p_[0], p_[1], p_[2]); }

  double distance(const mgPoint_c& other) const;
  double distanceSquared(const mgPoint_c& other) const;
  // Within tol of the other point (default mg::linearTolerance).
  bool isSame(const mgPoint_c& other, double tol = -1.0) const;
  // The parameter of this point's foot on the line from a (0) to b (1);
  // 0 when a and b coincide.
  double getParamOnLine(const mgPoint_c& a, const mgPoint_c& b) const;

  mgPoint_c& operator+=(const mgVector_c& v);
  mgPoint_c& operator-=(const mgVector_c& v);
  mgPoint_c& operator*=(const mgXform_c& x);

 private:
  double p_[3];
};

PLATFORM_API mgVector_c operator-(const mgPoint_c& a, const mgPoint_c& b);
PLATFORM_API mgPoint_c operator+(const mgPoint_c& p, const mgVector_c& v);
PLATFORM_API mgPoint_c operator-(const mgPoint_c& p, const mgVector_c& v);
PLATFORM_API mgPoint_c operator*(const mgPoint_c& p, const mgXform_c& x);
// Equality within mg::linearTolerance.
PLATFORM_API bool operator==(const mgPoint_c& a, const mgPoint_c& b);
PLATFORM_API bool operator!=(const mgPoint_c& a, const mgPoint_c& b);
