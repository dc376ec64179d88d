/*
 * Packs vectors as consecutive real triples, appending and reading each as one block.
 */
#include "session/gcVectorList_c.h"

#include "session/detail/gcListCalls.h"

using namespace gc_detail;

int gcVectorList_c::count() const { return realCount() / 3; }

void gcVectorList_c::add(const mgVector_c& v) { gcRealList_c::add(3, v.data()); }

void gcVectorList_c::getAt(int i, mgVector_c* out) const {
  if (out == nullptr) return;
  double xyz[3] = {0.0, 0.0, 0.0};
  // Positions passed to listGetReals count from 1: vector 2 starts at 3 * 2 + 1 = 7.
  if (tag() == 0 || !rangeInside(3LL * i, 3, realCount()) ||
      !listGetReals(tag(), 3 * i + 1, 3, xyz))
    xyz[0] = xyz[1] = xyz[2] = 0.0;
  out->set(xyz[0], xyz[1], xyz[2]);
}
