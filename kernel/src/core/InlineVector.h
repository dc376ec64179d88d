// A short array held inside the record that owns it: an entity's attribute
// tags, an attribute's fields and each field's values. Nearly every one is
// short (an entity carries an identity and perhaps a colour, an attribute
// one or two fields of one or two values), so those live in the array
// itself: a block of their own was an allocation per owner and a cold place
// to read on every walk or copy. Longer arrays move to a block drawn
// through the frustrum like every other kernel record. The interface is the
// part of std::vector the kernel uses.
#pragma once

#include "kernel/src/core/Memory.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

namespace noxk {

template <class T, unsigned N>
class InlineVector {
  // Moving elements between the inside and a block must not fail half way.
  static_assert(std::is_nothrow_move_constructible_v<T>, "elements must move without throwing");
  static_assert(N > 0, "an inline vector holds at least one element inside");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using size_type = std::size_t;

  InlineVector() noexcept {}
  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  InlineVector(It first, It last) {
    assign(first, last);
  }
  InlineVector(std::size_t n, const T& v) { assign(n, v); }
  InlineVector(const InlineVector& o) { assign(o.begin(), o.end()); }
  InlineVector(InlineVector&& o) noexcept { takeFrom(o); }
  InlineVector& operator=(const InlineVector& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  InlineVector& operator=(InlineVector&& o) noexcept {
    if (this != &o) {
      clear();
      takeFrom(o);
    }
    return *this;
  }
  ~InlineVector() { clear(); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  T* data() { return inBlock() ? block_ : inside(); }
  const T* data() const { return inBlock() ? block_ : inside(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  // Room for n elements. Throws Aborted when a block is refused; the
  // vector is then as it was.
  void reserve(std::size_t n) {
    if (n > cap_) grow(n);
  }
  // Throws Aborted when a block is refused; the vector is then as it was.
  // (v is taken by value: it may be a copy of an element the growth moves.)
  void push_back(T v) {
    if (size_ == cap_) grow(static_cast<std::size_t>(cap_) * 2);
    new (data() + size_) T(std::move(v));
    ++size_;
  }
  void pop_back() noexcept {
    data()[size_ - 1].~T();
    --size_;
  }
  // Removes [first, last), keeping the order of the rest.
  T* erase(T* first, T* last) {
    T* stop = std::move(last, end(), first);
    for (T* p = stop; p != end(); ++p) p->~T();
    size_ = static_cast<unsigned>(stop - data());
    return first;
  }
  // Replaces the elements. When a block or an element's copy is refused
  // the vector holds a valid prefix of the new elements and nothing leaks;
  // callers that must keep the old values build a fresh vector and move it in.
  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  void assign(It first, It last) {
    destroyElements();
    const auto n = static_cast<std::size_t>(std::distance(first, last));
    if (n > cap_) grow(n);
    for (; first != last; ++first) {
      new (data() + size_) T(*first);
      ++size_;
    }
  }
  void assign(std::size_t n, const T& v) {
    T keep(v);  // v may be one of the elements
    destroyElements();
    if (n > cap_) grow(n);
    while (size_ < n) {
      new (data() + size_) T(keep);
      ++size_;
    }
  }
  // Empty again, the block (if any) returned.
  void clear() noexcept {
    destroyElements();
    dropBlock();
  }

  bool operator==(const InlineVector& o) const {
    return size_ == o.size_ && std::equal(begin(), end(), o.begin());
  }

 private:
  bool inBlock() const { return cap_ > N; }
  T* inside() { return std::launder(reinterpret_cast<T*>(inside_)); }
  const T* inside() const { return std::launder(reinterpret_cast<const T*>(inside_)); }

  void destroyElements() noexcept {
    T* d = data();
    for (unsigned i = 0; i < size_; ++i) d[i].~T();
    size_ = 0;
  }
  void dropBlock() noexcept {
    if (!inBlock()) return;
    release(block_, cap_ * sizeof(T));
    cap_ = N;
  }
  // Moves the elements to a block of `want`; nothing changes when it is refused.
  void grow(std::size_t want) {
    if (want > 0xffffffffu / sizeof(T)) throw Aborted{};
    T* fresh = static_cast<T*>(allocate(want * sizeof(T)));
    T* old = data();
    for (unsigned i = 0; i < size_; ++i) {
      new (fresh + i) T(std::move(old[i]));
      old[i].~T();
    }
    dropBlock();
    block_ = fresh;
    cap_ = static_cast<unsigned>(want);
  }
  // Takes o's elements into this empty vector, leaving o empty.
  void takeFrom(InlineVector& o) noexcept {
    if (o.inBlock()) {
      block_ = o.block_;
      cap_ = o.cap_;
      o.cap_ = N;
    } else {
      T* from = o.inside();
      for (unsigned i = 0; i < o.size_; ++i) {
        new (inside() + i) T(std::move(from[i]));
        from[i].~T();
      }
    }
    size_ = o.size_;
    o.size_ = 0;
  }

  // The counts first, so that a reader of a short vector finds them beside
  // the elements it reads.
  unsigned size_ = 0;
  unsigned cap_ = N;
  union {
    alignas(T) unsigned char inside_[N * sizeof(T)];
    T* block_ = nullptr;  // set though unread while inside, for the compiler's flow checks
  };
};

}  // namespace noxk
