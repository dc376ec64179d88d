/*
 * Implements point arithmetic on top of vectors: two points subtract to a vector, and a vector
 * moves a point. Distance and tolerant comparison rest on that subtraction, and the binary
 * operators copy the point and apply the compound form.
 */
#include "platform/mgPoint_c.h"

#include "platform/mgTolerance.h"
#include "platform/mgXform_c.h"

#include <cmath>

mgPoint_c::mgPoint_c(const double* xyz) : p_{0.0, 0.0, 0.0} {
  if (xyz) set(xyz[0], xyz[1], xyz[2]);
}

void mgPoint_c::getData(double out[3]) const {
  if (!out) return;
  out[0] = p_[0];
  out[1] = p_[1];
  out[2] = p_[2];
}

void mgPoint_c::set(double x, double y, double z) {
  p_[0] = x;
  p_[1] = y;
  p_[2] = z;
}

double mgPoint_c::distance(const mgPoint_c& other) const { return std::sqrt(distanceSquared(other)); }

double mgPoint_c::distanceSquared(const mgPoint_c& other) const { return (*this - other).lengthSquared(); }

bool mgPoint_c::isSame(const mgPoint_c& other, double tol) const {
  return distance(other) <= mg::resolveTolerance(tol, mg::linearTolerance);
}

double mgPoint_c::getParamOnLine(const mgPoint_c& a, const mgPoint_c& b) const {
  mgVector_c d = b - a;
  double dd = d.lengthSquared();
  // Coincident ends would divide by zero. Otherwise the result is not clamped to 0..1: for a = (0,
  // 0, 0), b = (4, 0, 0) and this point (1, 3, 0) it is 4 / 16 = 0.25.
  if (dd <= 0.0) return 0.0;
  return ((*this - a) % d) / dd;
}

mgPoint_c& mgPoint_c::operator+=(const mgVector_c& v) {
  set(p_[0] + v.x(), p_[1] + v.y(), p_[2] + v.z());
  return *this;
}

mgPoint_c& mgPoint_c::operator-=(const mgVector_c& v) {
  set(p_[0] - v.x(), p_[1] - v.y(), p_[2] - v.z());
  return *this;
}

mgPoint_c& mgPoint_c::operator*=(const mgXform_c& x) {
  // The translation is added after the product, so it is not itself transformed.
  mgVector_c v = toVector() * x + x.getTranslation();
  set(v.x(), v.y(), v.z());
  return *this;
}

mgVector_c operator-(const mgPoint_c& a, const mgPoint_c& b) {
  return mgVector_c(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

mgPoint_c operator+(const mgPoint_c& p, const mgVector_c& v) {
  mgPoint_c r(p);
  r += v;
  return r;
}

mgPoint_c operator-(const mgPoint_c& p, const mgVector_c& v) {
  mgPoint_c r(p);
  r -= v;
  return r;
}

mgPoint_c operator*(const mgPoint_c& p, const mgXform_c& x) {
  mgPoint_c r(p);
  r *= x;
  return r;
}

// Equality by tolerance is not transitive: a may equal b and b equal c while a and c differ.
bool operator==(const mgPoint_c& a, const mgPoint_c& b) { return a.isSame(b); }

bool operator!=(const mgPoint_c& a, const mgPoint_c& b) { return !a.isSame(b); }
