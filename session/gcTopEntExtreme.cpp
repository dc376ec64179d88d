// The extreme point of a face or an edge along a direction.
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTopEnt_w.h"

// Passes three directions to the kernel's face or edge query and returns the topology it reports
// with the point; an entity of another kind gives null.
gcTopEnt_w* gcTopEnt_w::findExtremePoint(const mgVector_c& d1, mgPoint_c* out,
                                         const mgVector_c* d2, const mgVector_c* d3) const {
  if (!out) return nullptr;
  // Missing directions are completed from d1: a unit normal to it, then the product of d1 and the
  // second, which may be the caller's own.
  const mgVector_c second = d2 ? *d2 : mgVector_c(d1.anyUnitNormal(0));
  const mgVector_c third = d3 ? *d3 : d1 * second;
  const double a[3] = {d1.x(), d1.y(), d1.z()};
  const double b[3] = {second.x(), second.y(), second.z()};
  const double c[3] = {third.x(), third.y(), third.z()};
  const int kind = identity(), own = tag();
  double p[3] = {0, 0, 0};
  int topol = 0;
  PK_ERROR_code_t code = 1;
  if (kind == faceType())
    code = gc_kernelCall([&] { return PK_FACE_find_extreme(own, a, b, c, p, &topol); });
  else if (kind == edgeType())
    code = gc_kernelCall([&] { return PK_EDGE_find_extreme(own, a, b, c, p, &topol); });
  else
    return nullptr;
  // out is written only after this test, so a failure leaves it unchanged.
  if (code != 0) return nullptr;
  out->set(p[0], p[1], p[2]);
  return gc_wrap<gcTopEnt_w>(topol);
}
