// A shell of a body: a connected set of faces bounding one of its regions.
// A wrapper (the pointer is the tag); every kernel call is made in its own
// lock bracket.
#pragma once

#include "session/gcTopEnt_w.h"

class GC_API gcShell_w : public gcTopEnt_w {
 public:
  gcShell_w() = delete;
  gcShell_w(const gcShell_w&) = delete;
  gcShell_w& operator=(const gcShell_w&) = default;

  // 1 when the shell is closed and encloses material (the kernel's sign
  // 3550), else 0: a void's shell, an open shell, a null tag or a kernel
  // error.
  int enclosesMaterial() const;
};
