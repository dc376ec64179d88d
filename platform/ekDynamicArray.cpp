/*
 * Manages a raw block whose elements are copied as bytes, so no constructor or destructor runs for
 * them. Operations that add elements first obtain room through reserve, then move bytes, and
 * change count last, so a refused request leaves the contents as they were. An array must pass
 * through init before any other call, since the rest trust its fields.
 */
#include "platform/ekDynamicArray.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool usable(const ekDynamicArray_s* a) { return a && a->elemSize > 0 && a->count >= 0; }

char* at(const ekDynamicArray_s* a, int i) {
  return static_cast<char*>(a->data) + static_cast<std::size_t>(i) * static_cast<std::size_t>(a->elemSize);
}

// Room for at least `needed` elements, growing by half again so that
// repeated adds stay linear overall.
bool reserve(ekDynamicArray_s* a, long long needed) {
  if (needed <= a->capacity) return true;
  if (needed > INT_MAX) return false;
  // Worked out in long long so that the sum cannot overflow. A full array of 4 asked for 5 grows
  // to 6; an empty one asked for 1 gets 4.
  long long cap = a->capacity + a->capacity / 2;
  if (cap < needed) cap = needed;
  if (cap < 4) cap = 4;
  if (cap > INT_MAX) cap = INT_MAX;
  void* grown = std::realloc(a->data, static_cast<std::size_t>(cap) * static_cast<std::size_t>(a->elemSize));
  // realloc keeps the old block when it fails, so data and capacity still match.
  if (!grown) return false;
  a->data = grown;
  a->capacity = static_cast<int>(cap);
  return true;
}

}  // namespace

// Overwrites data without releasing it, so an array that already holds storage must go through
// free first.
void ekDynamicArray_init(ekDynamicArray_s* a, int elemSize) {
  if (!a) return;
  a->data = nullptr;
  a->count = 0;
  a->capacity = 0;
  a->elemSize = elemSize;
}

int ekDynamicArray_add(ekDynamicArray_s* a, const void* elem) {
  if (!usable(a) || !elem || !reserve(a, static_cast<long long>(a->count) + 1)) return -1;
  std::memmove(at(a, a->count), elem, static_cast<std::size_t>(a->elemSize));
  return a->count++;
}

int ekDynamicArray_append(ekDynamicArray_s* a, const void* elems, int n) {
  if (!usable(a) || n < 0 || (n > 0 && !elems)) return 0;
  if (n == 0) return 1;
  if (!reserve(a, static_cast<long long>(a->count) + n)) return 0;
  std::memmove(at(a, a->count), elems, static_cast<std::size_t>(n) * static_cast<std::size_t>(a->elemSize));
  a->count += n;
  return 1;
}

int ekDynamicArray_insert(ekDynamicArray_s* a, int i, const void* elem) {
  if (!usable(a) || !elem || i < 0 || i > a->count || !reserve(a, static_cast<long long>(a->count) + 1)) return 0;
  // Opens the gap from the old tail; with 5 elements and i = 2, three elements move up one slot.
  // The ranges overlap, which memmove allows.
  std::memmove(at(a, i + 1), at(a, i), static_cast<std::size_t>(a->count - i) * static_cast<std::size_t>(a->elemSize));
  std::memmove(at(a, i), elem, static_cast<std::size_t>(a->elemSize));
  ++a->count;
  return 1;
}

int ekDynamicArray_remove(ekDynamicArray_s* a, int i, int n) {
  if (!usable(a) || i < 0 || i >= a->count || n <= 0) return 0;
  // Clamps to the tail: 5 elements, i = 3 and n = 10 remove 2. Capacity is kept.
  if (n > a->count - i) n = a->count - i;
  std::memmove(at(a, i), at(a, i + n),
               static_cast<std::size_t>(a->count - i - n) * static_cast<std::size_t>(a->elemSize));
  a->count -= n;
  return n;
}

int ekDynamicArray_resize(ekDynamicArray_s* a, int n) {
  if (!usable(a) || n < 0 || !reserve(a, n)) return 0;
  if (n > a->count)
    std::memset(at(a, a->count), 0, static_cast<std::size_t>(n - a->count) * static_cast<std::size_t>(a->elemSize));
  a->count = n;
  return 1;
}

int ekDynamicArray_count(const ekDynamicArray_s* a) { return usable(a) ? a->count : 0; }

int ekDynamicArray_copy(ekDynamicArray_s* dst, const ekDynamicArray_s* src) {
  if (!dst || !usable(src)) return 0;
  if (dst == src) return 1;
  // The copy is completed before dst is touched, so a failed allocation leaves dst intact. dst
  // must be initialised, as its old block is freed, and it takes over the element size of src.
  ekDynamicArray_s fresh;
  ekDynamicArray_init(&fresh, src->elemSize);
  if (!ekDynamicArray_append(&fresh, src->data, src->count)) return 0;
  ekDynamicArray_free(dst);
  *dst = fresh;
  return 1;
}

// elemSize survives, so the array can be filled again without another init.
void ekDynamicArray_free(ekDynamicArray_s* a) {
  if (!a) return;
  std::free(a->data);
  a->data = nullptr;
  a->count = 0;
  a->capacity = 0;
}
