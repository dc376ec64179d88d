// Appending OCCT values (shapes, locations, handles' holders) to a vector
// without copying what it already holds. OCCT's types move without touching
// reference counts, but their moves do not promise not to throw, so a
// growing std::vector copies every element instead: an atomic count up on
// each and down on each old one, over memory long out of cache. This grows
// the vector by moving its elements into a larger block.
#pragma once

#include <utility>
#include <vector>

namespace noxk {

template <class T>
void appendMoving(std::vector<T>& list, const T& item) {
  if (list.size() == list.capacity()) {
    std::vector<T> grown;
    grown.reserve(list.empty() ? 16 : 2 * list.size());
    for (T& x : list) grown.push_back(std::move(x));
    list.swap(grown);
  }
  list.push_back(item);
}

}  // namespace noxk
