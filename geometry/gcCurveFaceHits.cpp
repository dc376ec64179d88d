// Where a curve meets a bounded face: the kernel's hits copied into the
// caller's lists, which keep what they held in front.
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

int gcCurve_w::curveXface(const gcFace_w* face, mgPoint_c* from, mgPoint_c* to,
                          gcRealList_c* points, gcRealList_c* curveParams,
                          gcRealList_c* faceParams, gcIntList_c* kinds,
                          gcEntityList_c* entities) const {
  int curve = tag(), faceTag = gc_tagOf(face);
  if (curve == 0 || faceTag == 0) return 0;
  mgPoint_c start, end;
  getEndPts(&start, &end);
  if (from) start = *from;
  if (to) end = *to;
  double a[3], b[3];
  start.getData(a);
  end.getData(b);
  // Fresh lists first: the caller's change only once the kernel answered.
  gcRealList_c freshPoints, freshCurve, freshFace;
  gcIntList_c freshKinds;
  gcEntityList_c freshEntities;
  int count = 0, ifail = 0;
  gc_kernelCall([&] {
    INCUFA(&curve, a, b, &faceTag, freshPoints, freshCurve, freshFace, freshKinds,
           freshEntities, &count, &ifail);
  });
  if (ifail != KERR_ok) return 0;
  if (points) points->append(&freshPoints);
  if (curveParams) curveParams->append(&freshCurve);
  if (faceParams) faceParams->append(&freshFace);
  if (kinds) kinds->append(&freshKinds);
  if (entities) entities->append(&freshEntities);
  return count;
}
