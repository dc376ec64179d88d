// Deleting a kernel entity, and owning a temporary one for a scope. Each
// makes one kernel call in its own lock bracket.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace gc_detail {

// DELENT; nothing for the null tag. The kernel's code is returned (0 done).
inline int deleteEntity(int tag) {
  if (tag == 0) return KERR_ok;
  int ifail = KERR_ok;
  gc_kernelCall([&] { DELENT(&tag, &ifail); });
  return ifail;
}

// A kernel entity this scope made and owns: deleted when the scope ends
// unless release() handed it on. Not copyable, so ownership stays plain.
class KernelTemp {
 public:
  explicit KernelTemp(int tag = 0) : tag_(tag) {}
  ~KernelTemp() { deleteEntity(tag_); }
  KernelTemp(const KernelTemp&) = delete;
  KernelTemp& operator=(const KernelTemp&) = delete;

  int get() const { return tag_; }
  int* out() { return &tag_; }
  // Deletes the entity held so far and takes on `tag`.
  void reset(int tag) {
    deleteEntity(tag_);
    tag_ = tag;
  }
  int release() {
    int t = tag_;
    tag_ = 0;
    return t;
  }

 private:
  int tag_;
};

}  // namespace gc_detail
