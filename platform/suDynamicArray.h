// A growable array of plain values (points, transforms, numbers, records
// without owned resources) on the ekDynamicArray storage. Indices outside the
// array never touch memory: reads give T() and writes go to a scratch slot.
#pragma once

#include "platform/ekDynamicArray.h"

#include <type_traits>

template <class T>
class suDynamicArray {
  static_assert(std::is_trivially_copyable<T>::value, "suDynamicArray moves its elements as bytes");

 public:
  suDynamicArray() { ekDynamicArray_init(&a_, static_cast<int>(sizeof(T))); }
  ~suDynamicArray() { ekDynamicArray_free(&a_); }
  suDynamicArray(const suDynamicArray& other) : suDynamicArray() { copy(other); }
  suDynamicArray& operator=(const suDynamicArray& other) {
    copy(other);
    return *this;
  }
  suDynamicArray(suDynamicArray&& other) noexcept : a_(other.a_) {
    ekDynamicArray_init(&other.a_, static_cast<int>(sizeof(T)));
  }
  suDynamicArray& operator=(suDynamicArray&& other) noexcept {
    if (this != &other) {
      ekDynamicArray_free(&a_);
      a_ = other.a_;
      ekDynamicArray_init(&other.a_, static_cast<int>(sizeof(T)));
    }
    return *this;
  }

  int count() const { return ekDynamicArray_count(&a_); }
  bool isEmpty() const { return count() == 0; }

  // Appends v; its index, or -1 when storage could not be had.
  int add(const T& v) {
    T copyOfV = v;  // v may live in this array's storage, which may move
    return ekDynamicArray_add(&a_, &copyOfV);
  }
  // Appends n values; 1, or 0 with nothing appended.
  int append(const T* items, int n) {
    if (items && n > 0 && items >= data() && items < data() + count()) {
      suDynamicArray copyOfItems;
      if (!copyOfItems.append(items, n)) return 0;
      return append(copyOfItems);
    }
    return ekDynamicArray_append(&a_, items, n);
  }
  int append(const suDynamicArray& other) {
    if (&other == this) {
      suDynamicArray copyOfThis(other);
      return append(copyOfThis);
    }
    return ekDynamicArray_append(&a_, other.a_.data, other.count());
  }
  // Inserts v before index at (0..count); 1, or 0.
  int insert(int at, const T& v) {
    T copyOfV = v;
    return ekDynamicArray_insert(&a_, at, &copyOfV);
  }
  // Removes up to n values from at; the number removed.
  int remove(int at, int n = 1) { return ekDynamicArray_remove(&a_, at, n); }
  // Sets the count; new values are T(). 1, or 0.
  int resize(int n) {
    int old = count();
    if (!ekDynamicArray_resize(&a_, n)) return 0;
    for (int i = old; i < n; ++i) data()[i] = T();
    return 1;
  }
  // Empties the array but keeps its storage.
  void removeAll() { ekDynamicArray_resize(&a_, 0); }
  // Becomes a copy of other; 1, or 0 (unchanged).
  int copy(const suDynamicArray& other) { return ekDynamicArray_copy(&a_, &other.a_); }
  // Empties the array and releases its storage.
  void free() { ekDynamicArray_free(&a_); }

  T* data() { return static_cast<T*>(a_.data); }
  const T* data() const { return static_cast<const T*>(a_.data); }
  T getAt(int i) const { return valid(i) ? data()[i] : T(); }
  T& operator[](int i) {
    if (valid(i)) return data()[i];
    outside_ = T();
    return outside_;
  }
  const T& operator[](int i) const {
    if (valid(i)) return data()[i];
    return outsideConst();
  }

 private:
  bool valid(int i) const { return i >= 0 && i < count(); }
  static const T& outsideConst() {
    static const T none{};
    return none;
  }

  ekDynamicArray_s a_;
  T outside_{};
};
