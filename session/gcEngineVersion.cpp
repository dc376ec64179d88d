/*
 * Formats the kernel's version record as display text, zeroing the record after a failed query so
 * that nothing the call wrote reaches the text.
 */
#include "session/gcEngineVersion.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

CString gc_GetEngineVersion() {
  PK_SESSION_kernel_version_t version{};
  if (gc_kernelCall([&] { return PK_SESSION_ask_kernel_version(&version); }) != KERR_ok)
    version = PK_SESSION_kernel_version_t{};
  CString text;
  text.Format("PS-%d.%d.%d", version.major, version.minor, version.build);
  return text;
}
