// The kernel list calls as the list holders make them: one lock bracket per
// call, failure codes turned into neutral values (0 tags, 0 counts).
#pragma once

#include "session/detail/gcKernelTemp.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace gc_detail {

// A new list of the type; 0 when the kernel fails.
inline int listCreate(int type) {
  int list = 0, ifail = 0;
  gc_kernelCall([&] { CRLIST(&type, &list, &ifail); });
  return ifail == 0 ? list : 0;
}

// Values in the list; 0 for no list or a kernel failure.
inline int listCount(int list) {
  if (list == 0) return 0;
  int n = 0, ifail = 0;
  gc_kernelCall([&] { COLIST(&list, &n, &ifail); });
  return ifail == 0 ? n : 0;
}

// The tag at 1-based position pos; 0 when the kernel refuses.
inline int listTagAt(int list, int pos) {
  int tag = 0, one = 1, ifail = 0;
  gc_kernelCall([&] { GTTGLI(&list, &pos, &one, &tag, &ifail); });
  return ifail == 0 ? tag : 0;
}

// Puts n tags: start 0 appends, start k writes from position k.
inline void listPutTags(int list, int start, int n, const int* tags) {
  int ifail = 0;
  gc_kernelCall([&] { PTTGLI(&list, &start, &n, tags, &ifail); });
}

// The 1-based position of the first occurrence of tag; 0 when absent.
inline int listSearch(int list, int tag) {
  if (list == 0) return 0;
  int from = 1, pos = 0, ifail = 0;
  gc_kernelCall([&] { SRCHTG(&list, &tag, &from, &pos, &ifail); });
  return ifail == 0 ? pos : 0;
}

// Removes n values from 1-based position start.
inline void listRemove(int list, int start, int n) {
  int ifail = 0;
  gc_kernelCall([&] { DELIVL(&list, &start, &n, &ifail); });
}

inline void listCatenate(int list, int other) {
  int ifail = 0;
  gc_kernelCall([&] { CCLIST(&list, &other, &ifail); });
}

// DELIST refuses anything that is not a list.
inline void listDelete(int list) {
  int ifail = 0;
  gc_kernelCall([&] { DELIST(&list, &ifail); });
}


}  // namespace gc_detail

namespace gc_detail {

// Number lists: n values from 1-based position start (0 appends on a put).
inline void listPutInts(int list, int start, int n, const int* values) {
  int ifail = 0;
  gc_kernelCall([&] { PTINLI(&list, &start, &n, values, &ifail); });
}

inline void listPutReals(int list, int start, int n, const double* values) {
  int ifail = 0;
  gc_kernelCall([&] { PTRLLI(&list, &start, &n, values, &ifail); });
}

// A new real list of the n values, the caller's; 0 when the kernel refuses
// the list or the values (nothing is left behind then).
inline int listOfReals(int n, const double* values) {
  int list = listCreate(LIST_TYPE_real);
  if (list == 0 || n <= 0) return list;
  int ifail = 0;
  const int first = 1;
  gc_kernelCall([&] { PTRLLI(&list, &first, &n, values, &ifail); });
  if (ifail == 0) return list;
  deleteEntity(list);
  return 0;
}

// 1 when the kernel filled values.
inline int listGetInts(int list, int start, int n, int* values) {
  int ifail = 0;
  gc_kernelCall([&] { GTINLI(&list, &start, &n, values, &ifail); });
  return ifail == 0 ? 1 : 0;
}

inline int listGetReals(int list, int start, int n, double* values) {
  int ifail = 0;
  gc_kernelCall([&] { GTRLLI(&list, &start, &n, values, &ifail); });
  return ifail == 0 ? 1 : 0;
}

// True when [start, start + n) lies inside [0, length); computed wide so that
// no sum overflows.
inline bool rangeInside(long long start, long long n, long long length) {
  return start >= 0 && n >= 0 && start + n <= length;
}

}  // namespace gc_detail
