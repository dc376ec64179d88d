// Primitive solids.
#include "brep/gcBody_w.h"

#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"

// Builds box, cylinder and cone solids with one kernel creation call each and returns them as body
// wrappers. Points and directions are first copied into plain arrays of three reals, because the
// kernel takes addresses; the box's values are read in place. That array must hold nine reals:
// triples starting at 0 and 3, then single values at 6, 7 and 8. When ifail is not 0, tag 0 is
// wrapped instead of the body.
gcBody_w* gcBody_w::createBodyFromBox(double* box) {
  if (box == nullptr) return nullptr;
  int body = 0, ifail = 0;
  gc_kernelCall([&] { CRBXSO(&box[0], &box[3], &box[6], &box[7], &box[8], &body, &ifail); });
  return gc_wrap<gcBody_w>(ifail == 0 ? body : 0);
}

gcBody_w* gcBody_w::createCylindricalSolid(const mgPoint_c& base, const mgUnitVector_c& axis,
                                           double radius, double height) {
  const double point[3] = {base.x(), base.y(), base.z()};
  const double direction[3] = {axis.x(), axis.y(), axis.z()};
  int body = 0, ifail = 0;
  gc_kernelCall([&] { CRCYSO(point, direction, &radius, &height, &body, &ifail); });
  return gc_wrap<gcBody_w>(ifail == 0 ? body : 0);
}

gcBody_w* gcBody_w::createConicalSolid(const mgPoint_c& base, const mgUnitVector_c& axis,
                                       double radius, double topRadius, double height) {
  const double point[3] = {base.x(), base.y(), base.z()};
  const double direction[3] = {axis.x(), axis.y(), axis.z()};
  int body = 0, ifail = 0;
  gc_kernelCall(
      [&] { CRCOSO(point, direction, &radius, &topRadius, &height, &body, &ifail); });
  return gc_wrap<gcBody_w>(ifail == 0 ? body : 0);
}
