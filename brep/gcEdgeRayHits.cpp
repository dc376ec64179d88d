// A pick ray against one edge: a copy of its curve scribed between its ends
// onto a minimum body, picked there as the body's edge.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

int gcEdge_w::getRayHits(const mgPoint_c* point, const mgUnitVector_c* direction, double radius,
                         gcEntityList_c* hits, double*& distances, mgPoint_c* firstHit) const {
  distances = nullptr;
  gcCurve_w* own = getCurve();
  if (!own || !point || !direction) return 0;
  mgPoint_c p0, p1;
  if (!getEndPts(&p0, &p1)) return 0;
  gc_detail::KernelTemp body;
  if (!gc_detail::scribedCopy(gc_tagOf(own), p0.data(), p1.data(), body)) return 0;
  // The temporary body's edge dies with it: the caller hears of this edge.
  gcEntityList_c picked;
  const uoSelectType_e edgesOnly = uo_GenSelEDGES;
  const int n = gc_wrap<gcBody_w>(body.get())
                    ->getRayHits(point, direction, radius, edgesOnly, &picked, distances, firstHit);
  if (hits)
    for (int i = 0; i < n; ++i) hits->add(const_cast<gcEdge_w*>(this));
  return n;
}
