// Kernel interface parameter 18 switched on for one scope, and back after:
// the wire makers scribe with it on when their caller asks.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace gc_detail {

// Interface parameter 18 at 1 for one scope when asked, and back after.
class Param18Scope {
 public:
  // ok() is false when the parameter could not be read.
  explicit Param18Scope(bool wanted) {
    if (!wanted) return;
    int ifail = KERR_ok;
    double unused = 0.0;
    gc_kernelCall([&] { OUINTP(&kParam, &old_, &unused, &ifail); });
    if (ifail != KERR_ok) {
      ok_ = false;
      return;
    }
    if (old_ != 1) {
      const int one = 1;
      gc_kernelCall([&] { SEINTP(&kParam, &one, &unused, &ifail); });
      changed_ = ifail == KERR_ok;
    }
  }
  ~Param18Scope() {
    if (!changed_) return;
    int ifail = KERR_ok;
    const double unused = 0.0;
    gc_kernelCall([&] { SEINTP(&kParam, &old_, &unused, &ifail); });
  }
  Param18Scope(const Param18Scope&) = delete;
  Param18Scope& operator=(const Param18Scope&) = delete;
  bool ok() const { return ok_; }

 private:
  static constexpr int kParam = KPARAM_boolean_18;
  int old_ = 0;
  bool ok_ = true;
  bool changed_ = false;
};

}  // namespace gc_detail
