#include "session/gcVectorList_c.h"

int gcVectorList_c::count() const { return realCount() / 3; }

void gcVectorList_c::add(const mgVector_c& v) { gcRealList_c::add(3, v.data()); }

void gcVectorList_c::getAt(int i, mgVector_c* out) const {
  if (out == nullptr) return;
  double xyz[3];
  getTriple(i, xyz);
  out->set(xyz[0], xyz[1], xyz[2]);
}
