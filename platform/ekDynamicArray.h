// The storage functions under suDynamicArray: a growable block of
// fixed-size elements moved as bytes. Storage is made on the first element
// added. A failed allocation leaves the array as it was and is reported.
#pragma once

#include "platform/platformExport.h"

struct ekDynamicArray_s {
  void* data;
  int count;
  int capacity;
  int elemSize;
};

// An empty array of elements of elemSize bytes (no storage yet).
PLATFORM_API void ekDynamicArray_init(ekDynamicArray_s* a, int elemSize);
// Appends one element; its index, or -1.
PLATFORM_API int ekDynamicArray_add(ekDynamicArray_s* a, const void* elem);
// Appends n elements; 1, or 0 (nothing appended).
PLATFORM_API int ekDynamicArray_append(ekDynamicArray_s* a, const void* elems, int n);
// Inserts one element before index at (0..count); 1, or 0.
PLATFORM_API int ekDynamicArray_insert(ekDynamicArray_s* a, int at, const void* elem);
// Removes up to n elements from at; the number removed.
PLATFORM_API int ekDynamicArray_remove(ekDynamicArray_s* a, int at, int n);
// Sets the count to n (new elements are zero bytes); 1, or 0.
PLATFORM_API int ekDynamicArray_resize(ekDynamicArray_s* a, int n);
PLATFORM_API int ekDynamicArray_count(const ekDynamicArray_s* a);
// Makes dst a copy of src (dst's old storage released); 1, or 0 (dst
// unchanged).
PLATFORM_API int ekDynamicArray_copy(ekDynamicArray_s* dst, const ekDynamicArray_s* src);
// Releases the storage; the array is empty again.
PLATFORM_API void ekDynamicArray_free(ekDynamicArray_s* a);
