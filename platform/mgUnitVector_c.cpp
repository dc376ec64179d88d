/*
 * Keeps a direction at unit length or at zero. New components pass through set, which divides by
 * the length, while a null pointer and negation write through the base class because their length
 * is already settled.
 */
#include "platform/mgUnitVector_c.h"

#include "platform/mgTolerance.h"
#include "platform/mgXform_c.h"

mgUnitVector_c::mgUnitVector_c(double x, double y, double z) : mgVector_c() { set(x, y, z); }

mgUnitVector_c::mgUnitVector_c(const mgVector_c& v) : mgVector_c() { set(v.x(), v.y(), v.z()); }

mgUnitVector_c::mgUnitVector_c(const double* xyz) : mgVector_c() {
  if (xyz) set(xyz[0], xyz[1], xyz[2]);
  else mgVector_c::set(0.0, 0.0, 0.0);
}

void mgUnitVector_c::set(double x, double y, double z) {
  mgVector_c v(x, y, z);
  double len = v.length();
  // Tested before dividing, so zero length never reaches the division; (3, 0, 4) has length 5 and
  // becomes (0.6, 0, 0.8).
  if (len < mg::nullLength) {
    mgVector_c::set(0.0, 0.0, 0.0);
    return;
  }
  mgVector_c::set(x / len, y / len, z / len);
}

mgUnitVector_c mgUnitVector_c::operator-() const {
  mgUnitVector_c r(*this);
  r.mgVector_c::set(-x(), -y(), -z());
  return r;
}

mgUnitVector_c& mgUnitVector_c::operator*=(const mgXform_c& xf) {
  mgVector_c v(*this);
  // The plain vector takes the transform's scale too; set then divides its size out again, and a
  // scale of 0 leaves the zero vector.
  v *= xf;
  set(v.x(), v.y(), v.z());
  return *this;
}

mgUnitVector_c operator*(const mgUnitVector_c& u, const mgXform_c& x) {
  mgUnitVector_c r(u);
  r *= x;
  return r;
}
