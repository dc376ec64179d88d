/*
 * Creates kernel points and reads their positions back, turning a failure code from the kernel
 * into a null pointer or the origin.
 */
#include "geometry/gcPoint_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

gcPoint_w* gcPoint_w::make(const mgPoint_c& p) {
  PK_POINT_sf_t sf{{p.x(), p.y(), p.z()}};
  // Written by the kernel call and wrapped only after that call reports success.
  PK_POINT_t point = 0;
  if (gc_kernelCall([&] { return PK_POINT_create(&sf, &point); }) != KERR_ok) return nullptr;
  return gc_wrap<gcPoint_w>(point);
}

mgPoint_c gcPoint_w::getPoint() const {
  const int point = tag();
  PK_POINT_sf_t sf{};
  if (gc_kernelCall([&] { return PK_POINT_ask(point, &sf); }) != KERR_ok) return mgPoint_c();
  return mgPoint_c(sf.position);
}
