#include "geometry/detail/gcKernelTemp.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace gc_detail {

int trimmedBase(int tag) {
  if (tag == 0) return 0;
  int base = 0, ifail = KERR_ok;
  double start[3], end[3], params[2];
  gc_kernelCall([&] { OUTRCU(&tag, &base, start, end, params, &ifail); });
  return ifail == KERR_ok ? base : 0;
}

}  // namespace gc_detail
