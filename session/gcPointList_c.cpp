/*
 * Maps points onto consecutive reals; the integer division ignores an incomplete triple, so 7
 * reals count as 2 points.
 */
#include "session/gcPointList_c.h"

int gcPointList_c::count() const { return realCount() / 3; }

void gcPointList_c::add(const mgPoint_c& p) { gcRealList_c::add(3, p.data()); }

void gcPointList_c::getAt(int i, mgPoint_c* out) const {
  if (out == nullptr) return;
  double xyz[3];
  getTriple(i, xyz);
  out->set(xyz[0], xyz[1], xyz[2]);
}
