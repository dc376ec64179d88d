/*
 * Does arithmetic on three doubles and builds tests of length, direction and equality on it. The
 * compound operators change the components in place, and the free ones return a new vector. The
 * parallel test rules out null vectors and then normalises, so its result depends on the angle and
 * not on the lengths. Products with a transform treat the vector as a row and leave the
 * translation out.
 */
#include "platform/mgVector_c.h"

#include "platform/mgTolerance.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"

#include <cmath>

mgVector_c::mgVector_c(const double* xyz) : v_{0.0, 0.0, 0.0} {
  if (xyz) set(xyz[0], xyz[1], xyz[2]);
}

void mgVector_c::getData(double out[3]) const {
  if (!out) return;
  out[0] = v_[0];
  out[1] = v_[1];
  out[2] = v_[2];
}

void mgVector_c::set(double x, double y, double z) {
  v_[0] = x;
  v_[1] = y;
  v_[2] = z;
}

double mgVector_c::length() const { return std::sqrt(lengthSquared()); }

mgUnitVector_c mgVector_c::unit() const { return mgUnitVector_c(*this); }

// The comparison is strict, so with a tolerance of 0 not even the zero vector counts as null.
bool mgVector_c::isNull(double tol) const { return length() < mg::resolveTolerance(tol, mg::nullLength); }

bool mgVector_c::isParallelTo(const mgVector_c& other) const {
  if (isNull() || other.isNull()) return false;
  // Sine of the angle, from the cross product of the two unit vectors.
  return (unit() * other.unit()).length() <= mg::angularTolerance;
}

bool mgVector_c::isSameDirection(const mgVector_c& other) const {
  // isParallelTo accepts both senses and has already refused null vectors, so the sign of the dot
  // product is enough to pick one.
  return isParallelTo(other) && (*this % other) > 0.0;
}

bool mgVector_c::isOppositeDirection(const mgVector_c& other) const {
  return isParallelTo(other) && (*this % other) < 0.0;
}

mgUnitVector_c mgVector_c::anyUnitNormal(int which) const {
  if (isNull()) return mgUnitVector_c(0.0, 0.0, 0.0);
  double ax = std::fabs(v_[0]), ay = std::fabs(v_[1]), az = std::fabs(v_[2]);
  // The axis least aligned with this vector gives the best-conditioned cross
  // product.
  int k = ay < ax ? 1 : 0;
  double ak = k == 1 ? ay : ax;
  if (az < ak) k = 2;
  // For (3, 0, 4) the smallest component is y, so e is (0, 1, 0), the cross product (-4, 0, 3) and
  // first (-0.8, 0, 0.6). A nonzero which then gives (0, -1, 0).
  mgVector_c e(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0);
  mgUnitVector_c first(*this * e);
  if (which == 0) return first;
  return mgUnitVector_c(*this * first);
}

bool mgVector_c::isSame(const mgVector_c& other, double tol) const {
  return (*this - other).length() <= mg::resolveTolerance(tol, mg::linearTolerance);
}

mgVector_c& mgVector_c::operator+=(const mgVector_c& o) {
  v_[0] += o.v_[0];
  v_[1] += o.v_[1];
  v_[2] += o.v_[2];
  return *this;
}

mgVector_c& mgVector_c::operator-=(const mgVector_c& o) {
  v_[0] -= o.v_[0];
  v_[1] -= o.v_[1];
  v_[2] -= o.v_[2];
  return *this;
}

mgVector_c& mgVector_c::operator*=(double k) {
  v_[0] *= k;
  v_[1] *= k;
  v_[2] *= k;
  return *this;
}

mgVector_c& mgVector_c::operator/=(double k) {
  // Multiplies by the reciprocal, so the last bits can differ from dividing each component.
  if (k != 0.0) *this *= 1.0 / k;
  return *this;
}

mgVector_c& mgVector_c::operator*=(const mgXform_c& x) {
  const double* m = x.getMatrixData();
  double s = x.getScale();
  // Each result needs all three old components, so they are collected here before v_ is
  // overwritten. With rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) and scale 2, (1, 0, 0) becomes (0, 2,
  // 0).
  double r[3];
  for (int j = 0; j < 3; ++j) r[j] = s * (v_[0] * m[j] + v_[1] * m[3 + j] + v_[2] * m[6 + j]);
  set(r[0], r[1], r[2]);
  return *this;
}

mgVector_c operator+(const mgVector_c& a, const mgVector_c& b) {
  return mgVector_c(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}

mgVector_c operator-(const mgVector_c& a, const mgVector_c& b) {
  return mgVector_c(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

mgVector_c operator-(const mgVector_c& a) { return mgVector_c(-a.x(), -a.y(), -a.z()); }

mgVector_c operator*(const mgVector_c& a, double k) { return mgVector_c(a.x() * k, a.y() * k, a.z() * k); }

mgVector_c operator*(double k, const mgVector_c& a) { return a * k; }

mgVector_c operator/(const mgVector_c& a, double k) {
  mgVector_c r(a);
  r /= k;
  return r;
}

double operator%(const mgVector_c& a, const mgVector_c& b) { return a.x() * b.x() + a.y() * b.y() + a.z() * b.z(); }

mgVector_c operator*(const mgVector_c& a, const mgVector_c& b) {
  return mgVector_c(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
}

mgVector_c operator*(const mgVector_c& a, const mgXform_c& x) {
  mgVector_c r(a);
  r *= x;
  return r;
}

// Equality within a tolerance is not transitive: x values 0, 0.8e-6 and 1.6e-6 match their
// neighbours, but the first and last differ.
bool operator==(const mgVector_c& a, const mgVector_c& b) { return a.isSame(b); }

bool operator!=(const mgVector_c& a, const mgVector_c& b) { return !a.isSame(b); }
