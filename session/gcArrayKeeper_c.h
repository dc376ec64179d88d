// Frees an array the kernel allocated when the scope ends, unless ownership
// was handed on with dontKeep. The array is the first field and public, so
// the guard's address can stand where a kernel query expects the address of
// an array pointer.
#pragma once

#include "session/gcExport.h"

class GC_API gcArrayKeeper_c {
 public:
  gcArrayKeeper_c() = default;
  explicit gcArrayKeeper_c(void* a) : array(a) {}
  // PK_MEMORY_free when an array is kept.
  ~gcArrayKeeper_c();
  gcArrayKeeper_c(const gcArrayKeeper_c&) = delete;
  gcArrayKeeper_c& operator=(const gcArrayKeeper_c&) = delete;

  // Keeps a from now on; an array kept before is not freed.
  void keep(void* a) {
    array = a;
    keep_ = 1;
  }
  // Hands the array to the caller, who frees it.
  void* dontKeep() {
    keep_ = 0;
    return array;
  }

  void* array = nullptr;

 private:
  int keep_ = 1;  // 1: free at the end
};
