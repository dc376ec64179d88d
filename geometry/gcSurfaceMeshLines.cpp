// Mesh lines of a surface (wire bodies of evenly spaced iso-curves) and the
// closure test of curve chains on it.
#include <vector>

#include "brep/gcBody_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/detail/gcSurfaceIso.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/suPtrArray.h"
#include "session/gcEntList_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcTag.h"

namespace {

// Lines of one family: count of them at low + i step (i = 1 ... count).
// False at the first iso-curve the kernel cannot make.
bool addLines(int surface, int dir, double low, double step, int count, suPtrArray* out) {
  for (int i = 1; i <= count; ++i) {
    const int curve = gc_detail::isoCurve(surface, dir, low + i * step);
    if (curve == 0) return false;
    gcBody_w* wire = gc_wrap<gcCurve_w>(curve)->makeEwire();
    if (!wire) {
      gc_detail::deleteEntity(curve);
      continue;
    }
    if (out) out->Add(wire);
    else wire->destroy(0);
  }
  return true;
}

}  // namespace

int gcSurface_w::makeMeshLines(int nu, int nv, suPtrArray* uLines, suPtrArray* vLines) {
  const int surface = tag();
  if (surface == 0 || nu < 0 || nv < 0) return 0;
  double urange[2], vrange[2];
  int uform = 0, vform = 0;
  if (!parameterization(urange, vrange, &uform, &vform, nullptr, nullptr, nullptr, nullptr))
    return 0;
  // A periodic direction has no boundary lines to leave out: its lines run
  // round the whole period, the last on the seam.
  double du = (urange[1] - urange[0]) / (nu + 1), dv = (vrange[1] - vrange[0]) / (nv + 1);
  if (uform == TOKEN_FORM_periodic) {
    du = (urange[1] - urange[0]) / (nu + 2);
    nu += 2;
  }
  if (vform == TOKEN_FORM_periodic) {
    dv = (vrange[1] - vrange[0]) / (nv + 2);
    nv += 2;
  }
  if (!addLines(surface, 0, urange[0], du, nu, uLines)) return 0;
  if (!addLines(surface, 1, vrange[0], dv, nv, vLines)) return 0;
  return 1;
}

int gcSurface_w::checkClosure(gcEntityList_c& lists, double tolerance) {
  for (int i = 0; i < lists.count(); ++i) {
    gcEntityList_c curves(gc_wrap<gcEntList_w>(gc_tagOf(lists.getAt(i))));
    const int n = curves.count();
    std::vector<mgPoint_c> starts(static_cast<std::size_t>(n)), ends(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      auto* curve = static_cast<gcCurve_w*>(curves.getAt(k));
      double range[2] = {0.0, 0.0};
      if (!curve || curve->identity() == gcCurve_w::unknownType()) return 0;
      curve->getEndParams(range, nullptr);
      if (!curve->getParamPnt(range[0], &starts[k], nullptr, nullptr, nullptr) ||
          !curve->getParamPnt(range[1], &ends[k], nullptr, nullptr, nullptr))
        return 0;
    }
    // Each curve starts where the one before it ends, the first where the
    // last ends.
    for (int k = 0; k < n; ++k)
      if (ends[k].distance(starts[(k + 1) % n]) > tolerance) return 0;
  }
  return 1;
}
