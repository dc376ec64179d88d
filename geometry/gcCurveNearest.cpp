// The point of a curve nearest to a given point.
#include "geometry/gcCurve_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

// Asks the kernel for the closest point and fills only the outputs whose pointers are given; on a
// null tag or kernel error it returns 0 and leaves them untouched.
int gcCurve_w::getNearestPt(const mgPoint_c& p, double* t, mgPoint_c* nearest,
                            double* distance) const {
  const int curve = tag();
  if (!curve) return 0;
  const int zero = 0;
  double dist = 0.0, foot[3], params[2];
  int ntokens = 0, ifail = KERR_ok;
  // These own whatever tags the call hands back, so each return path releases them.
  gc_detail::KernelTemp entities, tokens;
  gc_kernelCall([&] {
    CLPTEN(p.data(), &curve, &zero, &zero, &zero, &dist, entities.out(), foot, params,
           tokens.out(), &ntokens, &ifail);
  });
  if (ifail != KERR_ok) return 0;
  if (t) *t = params[0];
  if (nearest) *nearest = mgPoint_c(foot);
  if (distance) *distance = dist;
  return 1;
}
