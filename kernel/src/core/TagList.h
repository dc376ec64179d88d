// A short list of tags held inside the record that owns it: the attributes
// attached to an entity. Nearly every entity that carries any carries one or
// two (an identity, a colour), so those live in the list itself; a block of
// their own would be an allocation per entity and a cold line to read on
// every walk of an owner's attributes. Longer lists move to a block drawn
// through the frustrum like every other kernel record.
#pragma once

#include "kernel/src/core/Memory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace noxk {

class TagList {
 public:
  TagList() = default;
  TagList(const TagList&) = delete;
  TagList& operator=(const TagList&) = delete;
  ~TagList() { dropBlock(); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  int* begin() { return data(); }
  int* end() { return data() + size_; }
  const int* begin() const { return data(); }
  const int* end() const { return data() + size_; }
  int& operator[](std::size_t i) { return data()[i]; }
  int operator[](std::size_t i) const { return data()[i]; }
  int& front() { return data()[0]; }
  int front() const { return data()[0]; }
  int& back() { return data()[size_ - 1]; }
  int back() const { return data()[size_ - 1]; }

  // Throws Aborted when a block is refused; the list is then as it was.
  void push_back(int tag) {
    if (size_ == cap_) grow(static_cast<std::size_t>(cap_) * 2);
    data()[size_++] = tag;
  }
  void pop_back() { --size_; }
  // Room for n tags, so that as many push_backs cannot fail.
  void reserve(std::size_t n) {
    if (n > cap_) grow(n);
  }
  int* erase(int* first, int* last) {
    int* stop = std::move(last, end(), first);
    size_ = static_cast<unsigned>(stop - data());
    return first;
  }
  // Empty again, the block (if any) returned.
  void clear() {
    dropBlock();
    size_ = 0;
    cap_ = kInside;
  }

 private:
  static constexpr unsigned kInside = 2;
  bool inBlock() const { return cap_ > kInside; }
  int* data() { return inBlock() ? block_ : inside_; }
  const int* data() const { return inBlock() ? block_ : inside_; }
  void grow(std::size_t want) {
    if (want > 0x3fffffffu) throw Aborted{};
    int* fresh = static_cast<int*>(allocate(want * sizeof(int)));
    if (size_ > 0) std::memcpy(fresh, data(), size_ * sizeof(int));
    dropBlock();
    block_ = fresh;
    cap_ = static_cast<unsigned>(want);
  }
  void dropBlock() {
    if (inBlock()) release(block_, cap_ * sizeof(int));
  }

  union {
    int inside_[kInside];
    int* block_;
  };
  unsigned size_ = 0;
  unsigned cap_ = kInside;
};

}  // namespace noxk
