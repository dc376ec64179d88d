/*
 * Keeps one process-wide settings object, forwards the body-checking switch to the kernel, and
 * joins the application's name and date code with the kernel version.
 */
#include "session/gcEnvironment_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcEngineVersion.h"
#include "session/gcKernelLock.h"

gcEnvironment_c* gcEnvironment_c::get() {
  static gcEnvironment_c instance;
  return &instance;
}

void gcEnvironment_c::setBodyCheckingOn(int on) {
  // The caller's value is stored as given, while the kernel gets 0 or 1: on = 2 stores 2 and sends
  // 1.
  bodyCheckingOn_ = on;
  const int param = KPARAM_check_bodies;
  const int value = on != 0 ? 1 : 0;
  const double unused = 0.0;
  int ifail = 0;
  gc_kernelCall([&] { SEINTP(&param, &value, &unused, &ifail); });
}

CString gcEnvironment_c::getCombinedVersion() const {
  CString dated;
  // A date code of 7 gives "-7, ", placed between the name and the "PS-" text.
  dated.Format("-%d, ", dateCode_);
  return appName_ + dated + gc_GetEngineVersion();
}
