// A kernel real list read as points: point i is reals 3i, 3i+1, 3i+2.
#pragma once

#include "platform/mgPoint_c.h"
#include "session/gcRealList_c.h"

class GC_API gcPointList_c : public gcRealList_c {
 public:
  gcPointList_c() = default;

  // Whole points: the number of reals divided by 3.
  int count() const override;
  using gcRealList_c::add;
  using gcRealList_c::getAt;
  // Appends x, y, z in one put.
  void add(const mgPoint_c& p);
  // Point i into *out; the origin when i is out of range.
  void getAt(int i, mgPoint_c* out) const;
};
