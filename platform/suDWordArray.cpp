/*
 * Inserts by binary search, which relies on ascending order; the membership test scans linearly
 * and needs no order.
 */
#include "platform/suDWordArray.h"

#include <algorithm>

int suDWordArray::addSorted(std::uint32_t v) {
  auto at = std::upper_bound(items_.begin(), items_.end(), v);
  // Taken before the insertion, which may invalidate the iterator; adding 3 to {1, 3, 3, 5}
  // returns 3.
  int i = static_cast<int>(at - items_.begin());
  items_.insert(at, v);
  return i;
}

int suDWordArray::isIn(std::uint32_t v) const {
  return std::find(items_.begin(), items_.end(), v) != items_.end() ? 1 : 0;
}
