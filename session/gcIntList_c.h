// A holder of one kernel list of integers (type 10001), created on the first
// insertion and deleted with the holder. Positions are 0-based; reads out of
// range give 0. Kernel failures are not reported.
#pragma once

#include "session/gcExport.h"

class GC_API gcIntList_c {
 public:
  gcIntList_c() = default;
  ~gcIntList_c();
  gcIntList_c(const gcIntList_c&) = delete;
  gcIntList_c& operator=(const gcIntList_c&) = delete;

  void add(int v);
  // The integer at i; 0 out of range.
  int getAt(int i) const;
  int count() const;
  // Removes the integer at i; nothing out of range.
  void removeAt(int i);
  // Removes every integer; the kernel list stays.
  void removeAll();

  // Deletes the list; the holder is empty after.
  GC_INTERNAL void destroy();
  // Appends the integers of other one by one; returns how many (0 and no
  // change for an empty other).
  GC_INTERNAL int append(gcIntList_c* other);
  // The tag field, for a kernel call that creates an integer list and writes
  // its tag there. The holder must be empty.
  GC_INTERNAL operator int*() { return &list_; }

 private:
  GC_INTERNAL void ensureList();

  int list_ = 0;
};
