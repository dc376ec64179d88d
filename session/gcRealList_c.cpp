/*
 * Holds one kernel list of reals and maps 0-based positions onto the kernel's, which start at 1.
 * Reads, overwrites and single removals check the range against the current number of reals first,
 * then add 1. Insertions create the list on demand, and destroy returns the holder to that first
 * state.
 */
#include "session/gcRealList_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"

using namespace gc_detail;

gcRealList_c::~gcRealList_c() { destroy(); }

void gcRealList_c::ensureList() {
  if (list_ == 0) list_ = listCreate(LIST_TYPE_real);
}

int gcRealList_c::realCount() const { return listCount(list_); }

int gcRealList_c::count() const { return realCount(); }

// Triple i starts at real 3 * i: triple 2 is reals 6 to 8, kernel positions 7 to 9. The check
// multiplies in 64 bits, so a large i cannot overflow and pass as a valid start.
void gcRealList_c::getTriple(int i, double xyz[3]) const {
  if (list_ == 0 || !rangeInside(3LL * i, 3, realCount()) ||
      !listGetReals(list_, 3 * i + 1, 3, xyz))
    xyz[0] = xyz[1] = xyz[2] = 0.0;
}

void gcRealList_c::add(double v) {
  ensureList();
  // Position 0 appends at the end; it is not an element's position.
  listPutReals(list_, 0, 1, &v);
}

void gcRealList_c::add(int n, const double* values) {
  if (n <= 0 || values == nullptr) return;
  ensureList();
  listPutReals(list_, 0, n, values);
}

double gcRealList_c::getAt(int i) const {
  if (list_ == 0 || !rangeInside(i, 1, realCount())) return 0.0;
  double v = 0.0;
  return listGetReals(list_, i + 1, 1, &v) ? v : 0.0;
}

void gcRealList_c::getAt(int start, int n, double* out) const {
  if (list_ == 0 || n <= 0 || out == nullptr || !rangeInside(start, n, realCount())) return;
  listGetReals(list_, start + 1, n, out);
}

void gcRealList_c::replaceAt(int start, int n, const double* values) const {
  if (list_ == 0 || n <= 0 || values == nullptr || !rangeInside(start, n, realCount())) return;
  listPutReals(list_, start + 1, n, values);
}

int gcRealList_c::append(gcRealList_c* other) {
  if (other == nullptr) return 0;
  const int items = other->count();
  // Every real is copied: for a list of points or vectors the item count is
  // a third of the reals.
  const int n = other->realCount();
  // n is taken before the loop, so appending a list to itself copies its original reals once and
  // stops.
  if (n > 0) ensureList();
  for (int i = 0; i < n; ++i) add(other->gcRealList_c::getAt(i));
  return items;
}

void gcRealList_c::removeAt(int i) {
  if (list_ == 0 || !rangeInside(i, 1, realCount())) return;
  listRemove(list_, i + 1, 1);
}

void gcRealList_c::removeAll() {
  const int n = realCount();
  if (n > 0) listRemove(list_, 1, n);
}

void gcRealList_c::destroy() {
  if (list_ != 0) deleteEntity(list_);
  // Clearing the tag lets a later insertion make a new list and keeps the destructor from deleting
  // this one twice.
  list_ = 0;
}
