/*
 * Wraps one kernel list that is created lazily: adding goes through ensureList, while reading and
 * removing treat tag 0 as an empty list.
 */
#include "session/gcIntList_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"

using namespace gc_detail;

gcIntList_c::~gcIntList_c() { destroy(); }

void gcIntList_c::ensureList() {
  if (list_ == 0) list_ = listCreate(LIST_TYPE_int);
}

void gcIntList_c::add(int v) {
  ensureList();
  listPutInts(list_, 0, 1, &v);
}

int gcIntList_c::getAt(int i) const {
  if (list_ == 0 || !rangeInside(i, 1, count())) return 0;
  int v = 0;
  // Kernel positions start at 1, so index 0 here reads item 1.
  return listGetInts(list_, i + 1, 1, &v) ? v : 0;
}

int gcIntList_c::count() const { return listCount(list_); }

void gcIntList_c::removeAt(int i) {
  if (list_ == 0 || !rangeInside(i, 1, count())) return;
  listRemove(list_, i + 1, 1);
}

void gcIntList_c::removeAll() {
  const int n = count();
  if (n > 0) listRemove(list_, 1, n);
}

void gcIntList_c::destroy() {
  if (list_ != 0) deleteEntity(list_);
  // Clearing the tag lets a later add start a new list and keeps the destructor from deleting
  // twice.
  list_ = 0;
}

int gcIntList_c::append(gcIntList_c* other) {
  if (other == nullptr) return 0;
  // Counted once up front, so appending a list to itself still ends.
  const int n = other->count();
  if (n == 0) return 0;
  ensureList();
  for (int i = 0; i < n; ++i) add(other->getAt(i));
  return n;
}
