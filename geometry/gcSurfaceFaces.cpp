// A surface and the faces on it: the foot of a perpendicular on the surface
// or one of its faces, and the faces that lie on the surface.
#include "brep/gcFace_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcKernelLock.h"

void gcSurface_w::pointPerp(const mgPoint_c& p, mgPoint_c* foot, mgUnitVector_c* normal,
                            gcFace_w* face, gcSurfaceParam_c* uv) {
  if (foot) *foot = p;
  gcTopEnt_w* on = face ? static_cast<gcTopEnt_w*>(face) : this;
  mgPoint_c closest;
  double params[2] = {0.0, 0.0};
  if (!on->closestPointOn(p, &closest, params, nullptr, nullptr)) return;
  if (uv) uv->set(params[0], params[1]);
  if (foot) *foot = closest;
  if (normal) {
    mgVector_c n;
    if (evaluate(params[0], params[1], 0, 0, 1, nullptr, nullptr, &n)) *normal = mgUnitVector_c(n);
  }
}

int gcSurface_w::getFaces(gcEntityArray_c* faces) const {
  if (!faces) return 0;
  const int surface = tag();
  int n = 0;
  if (gc_kernelCall([&] { return PK_SURF_ask_faces(surface, &n, faces->address()); }) != KERR_ok)
    return 0;
  return n;
}

gcFace_w* gcSurface_w::getOneFace() const {
  gcEntityArray_c faces;
  return getFaces(&faces) > 0 ? faces.at<gcFace_w>(0) : nullptr;
}
