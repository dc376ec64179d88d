// The class library's growable array of values, shared by the pointer, word
// and integer arrays. Indices outside the array never touch memory: reads
// give a value-initialised element and writes are dropped.
#pragma once

#include <cstddef>
#include <vector>

namespace cl_detail {

template <class T>
class ArrayBase {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return items_.empty(); }

  // New slots are value-initialised (null, 0); the growth hint is not needed.
  void SetSize(int n, int /*growBy*/ = -1) { items_.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }
  void RemoveAll() { items_.clear(); }
  void FreeExtra() { items_.shrink_to_fit(); }

  T GetAt(int i) const { return valid(i) ? items_[idx(i)] : T(); }
  void SetAt(int i, T v) {
    if (valid(i)) items_[idx(i)] = v;
  }
  // A reference to element i; outside the array, to a scratch slot that is
  // reset on every such access.
  T& ElementAt(int i) {
    if (valid(i)) return items_[idx(i)];
    outside_ = T();
    return outside_;
  }
  T& operator[](int i) { return ElementAt(i); }
  T operator[](int i) const { return GetAt(i); }
  const T* GetData() const { return items_.data(); }
  T* GetData() { return items_.data(); }

  // Index of the new element.
  int Add(T v) {
    items_.push_back(v);
    return GetUpperBound();
  }
  // Index of the first appended element.
  int Append(const ArrayBase& other) {
    int first = GetSize();
    std::vector<T> copy(other.items_);  // other may be this array
    items_.insert(items_.end(), copy.begin(), copy.end());
    return first;
  }
  void Copy(const ArrayBase& other) {
    if (this != &other) items_ = other.items_;
  }
  // Grows the array when i is beyond its end; a negative i is dropped.
  void SetAtGrow(int i, T v) {
    if (i < 0) return;
    if (i >= GetSize()) SetSize(i + 1);
    items_[idx(i)] = v;
  }
  // count copies of v before element i; beyond the end the array first grows
  // to i. A negative i or count inserts nothing.
  void InsertAt(int i, T v, int count = 1) {
    if (i < 0 || count <= 0) return;
    if (i > GetSize()) SetSize(i);
    items_.insert(items_.begin() + i, static_cast<std::size_t>(count), v);
  }
  // Removes up to count elements from i; what lies outside the array is
  // ignored.
  void RemoveAt(int i, int count = 1) {
    if (!valid(i) || count <= 0) return;
    int last = i + count > GetSize() ? GetSize() : i + count;
    items_.erase(items_.begin() + i, items_.begin() + last);
  }

 protected:
  bool valid(int i) const { return i >= 0 && i < GetSize(); }
  static std::size_t idx(int i) { return static_cast<std::size_t>(i); }

  std::vector<T> items_;
  T outside_{};
};

}  // namespace cl_detail
