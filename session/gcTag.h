// A wrapper's pointer is its kernel tag. On a 64-bit build the tag goes
// through intptr_t both ways, so nothing is lost; these two functions are the
// only place the conversion is written.
#pragma once

#include <cstdint>

template <class W = void>
inline int gc_tagOf(const W* wrapper) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(wrapper));
}

template <class W>
inline W* gc_wrap(int tag) {
  return reinterpret_cast<W*>(static_cast<std::intptr_t>(tag));
}
