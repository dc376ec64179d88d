// A holder of one kernel list of reals (type 10002), created on the first
// insertion and deleted with the holder. Positions are 0-based. Single reads
// out of range give 0.0; range reads and writes out of range do nothing.
// Kernel failures are not reported.
#pragma once

#include "session/gcExport.h"

class GC_API gcRealList_c {
 public:
  gcRealList_c() = default;
  // Not virtual: the derived lists add neither fields nor a destructor.
  ~gcRealList_c();
  gcRealList_c(const gcRealList_c&) = delete;
  gcRealList_c& operator=(const gcRealList_c&) = delete;

  // Items in the list: reals here, points or vectors in the derived lists.
  virtual int count() const;

  void add(double v);
  // Appends n reals in one put; nothing for n <= 0.
  void add(int n, const double* values);
  // The real at i; 0.0 out of range.
  double getAt(int i) const;
  // Reals start .. start+n-1 into out; out untouched unless 0 <= start and
  // start + n <= the number of reals.
  void getAt(int start, int n, double* out) const;
  // Overwrites reals start .. start+n-1; the same range rule.
  void replaceAt(int start, int n, const double* values) const;
  // Appends every real of other, one at a time; returns other->count().
  int append(gcRealList_c* other);
  // Removes the real at i; nothing out of range.
  void removeAt(int i);
  // Removes every real; the kernel list stays.
  void removeAll();

  // Deletes the list; the holder is empty after.
  GC_INTERNAL void destroy();
  // The tag field, for a kernel call that creates a real list and writes its
  // tag there. The holder must be empty.
  GC_INTERNAL operator int*() { return &list_; }

 protected:
  // The number of reals, whatever the items are.
  GC_INTERNAL int realCount() const;
  GC_INTERNAL void ensureList();
  int tag() const { return list_; }

 private:
  int list_ = 0;
};
