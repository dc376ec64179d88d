// A kernel real list read as vectors: vector i is reals 3i, 3i+1, 3i+2.
#pragma once

#include "platform/mgVector_c.h"
#include "session/gcRealList_c.h"

class GC_API gcVectorList_c : public gcRealList_c {
 public:
  gcVectorList_c() = default;

  // Whole vectors: the number of reals divided by 3.
  int count() const override;
  using gcRealList_c::add;
  using gcRealList_c::getAt;
  // Appends x, y, z in one put.
  void add(const mgVector_c& v);
  // Vector i into *out; the zero vector when i is out of range.
  void getAt(int i, mgVector_c* out) const;
};
