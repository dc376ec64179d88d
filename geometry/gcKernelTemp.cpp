/*
 * Answers questions about a kernel curve given by its tag, namely its parameter range and the
 * curve it was trimmed from, and scribes a copy of a curve onto a new body; a kernel failure comes
 * back as false or 0.
 */
#include "geometry/detail/gcKernelTemp.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

namespace gc_detail {

bool curveRange(int curve, double range[2], int forms[2]) {
  int f[2] = {0, 0}, further = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENCUPA(&curve, range, f, &further, &ifail); });
  deleteEntity(further);
  if (ifail != KERR_ok) return false;
  if (forms) {
    forms[0] = f[0];
    forms[1] = f[1];
  }
  return true;
}

int trimmedBase(int tag) {
  if (tag == 0) return 0;
  int base = 0, ifail = KERR_ok;
  double start[3], end[3], params[2];
  gc_kernelCall([&] { OUTRCU(&tag, &base, start, end, params, &ifail); });
  return ifail == KERR_ok ? base : 0;
}

// The curve passed in is not consumed, since a copy is scribed. Until that succeeds a temporary
// holds the copy, so a failed call leaves none behind.
bool scribedCopy(int curve, const double* p0, const double* p1, KernelTemp& body) {
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRMINO(body.out(), &ifail); });
  if (ifail != KERR_ok) return false;
  KernelTemp copy;
  gc_kernelCall([&] { COPYEN(&curve, copy.out(), &ifail); });
  if (ifail != KERR_ok) return false;
  KernelTemp edges, faces;
  int nfaces = 0;
  gc_kernelCall([&] {
    SCRIBE(body.out(), copy.out(), p0, p1, edges.out(), faces.out(), &nfaces, &ifail);
  });
  if (ifail != KERR_ok) return false;
  copy.release();  // the body's now
  return true;
}

}  // namespace gc_detail
