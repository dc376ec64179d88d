// Owns an array of tags the kernel allocated and frees it when the scope
// ends. The array is the first field and public: a query writes the array
// through the guard's address, callers read the elements through it.
#pragma once

#include "session/gcExport.h"

class gcEnt_w;

class GC_API gcEntityArray_c {
 public:
  gcEntityArray_c() = default;
  // PK_MEMORY_free when the array is not null; the field is null after.
  ~gcEntityArray_c();
  gcEntityArray_c(const gcEntityArray_c&) = delete;
  gcEntityArray_c& operator=(const gcEntityArray_c&) = delete;

  // The array as a query writes it (int** for PK_ calls).
  int** address() { return &array; }
  // Element i as a wrapper; the caller keeps i in range.
  template <class W = gcEnt_w>
  W* at(int i) const;

  int* array = nullptr;
};

#include "session/gcTag.h"

template <class W>
W* gcEntityArray_c::at(int i) const {
  return gc_wrap<W>(array[i]);
}
