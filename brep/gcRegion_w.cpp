/*
 * Both queries follow one pattern: a null tag returns early, the kernel is asked inside
 * gc_kernelCall, and the answer counts only when the code is KERR_ok.
 */
#include "brep/gcRegion_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

gcBody_w* gcRegion_w::getBody() const {
  const int region = tag();
  if (region == 0) return nullptr;
  int body = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_REGION_ask_body(region, &body); });
  return gc_wrap<gcBody_w>(code == KERR_ok ? body : 0);
}

int gcRegion_w::isSolid() const {
  const int region = tag();
  if (region == 0) return 0;
  PK_LOGICAL_t solid = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_REGION_is_solid(region, &solid); });
  return code == KERR_ok && solid ? 1 : 0;
}
