// The class library's map, shared by the pointer and string maps. Iteration
// runs in key order; the current element may be removed while iterating, as
// the position already names the next one.
#pragma once

#include "platform/clPosition.h"

#include <map>

namespace cl_detail {

template <class K, class V, class Less = std::less<K>>
class MapBase {
 public:
  // The block size of the class library's allocator is not needed.
  explicit MapBase(int /*blockSize*/ = 10) {}

  int GetCount() const { return static_cast<int>(map_.size()); }
  int GetSize() const { return GetCount(); }
  bool IsEmpty() const { return map_.empty(); }
  void InitHashTable(unsigned /*size*/) {}

  // 1 and value filled when key is present; else 0 and value untouched.
  int Lookup(const K& key, V& value) const {
    auto it = map_.find(key);
    if (it == map_.end()) return 0;
    value = it->second;
    return 1;
  }
  void SetAt(const K& key, V value) { map_[key] = value; }
  // The value of key, made (value-initialised) when absent.
  V& operator[](const K& key) { return map_[key]; }
  // 1 when key was present.
  int RemoveKey(const K& key) { return map_.erase(key) ? 1 : 0; }
  void RemoveAll() { map_.clear(); }

  POSITION GetStartPosition() const { return map_.empty() ? nullptr : toPos(*map_.begin()); }
  // The element at pos into key and value, and pos onto the next (null after
  // the last). A null pos leaves everything unchanged.
  void GetNextAssoc(POSITION& pos, K& key, V& value) const {
    if (!pos) return;
    const Entry& e = *reinterpret_cast<const Entry*>(pos);
    key = e.first;
    value = e.second;
    auto it = map_.find(e.first);
    if (it != map_.end()) ++it;
    pos = it == map_.end() ? nullptr : toPos(*it);
  }

 private:
  typedef typename std::map<K, V, Less>::value_type Entry;
  static POSITION toPos(const Entry& e) { return reinterpret_cast<POSITION>(const_cast<Entry*>(&e)); }

  std::map<K, V, Less> map_;
};

}  // namespace cl_detail
