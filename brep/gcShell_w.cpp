#include "brep/gcShell_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

int gcShell_w::enclosesMaterial() const {
  const int shell = tag();
  if (shell == 0) return 0;
  int sign = 0;
  if (gc_kernelCall([&] { return PK_SHELL_find_sign(shell, &sign); }) != KERR_ok) return 0;
  return sign == SHELL_sign_positive ? 1 : 0;
}
