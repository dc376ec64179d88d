// Where two faces meet, as curves.
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelTemp.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

int gcFace_w::faceXface(gcFace_w* other, gcEntityList_c& curves, int bcurves) {
  const int a = tag(), b = gc_tagOf(other);
  if (a == 0 || b == 0) return 0;
  int list = 0, count = 0, points = 0, npoints = 0, ifail = 0;
  gc_kernelCall([&] { INFAFA(&a, &b, &list, &count, &points, &npoints, &ifail); });
  // Points where the faces only touch are not asked for.
  if (points != 0) gc_detail::deleteEntity(points);
  if (ifail != 0 || list == 0) {
    if (list != 0) gc_detail::deleteEntity(list);
    return 0;
  }
  for (int i = 1; i <= count; ++i) {
    gcCurve_w* curve = gc_wrap<gcCurve_w>(gc_detail::listTagAt(list, i));
    if (curve == nullptr) continue;
    if (bcurves) {
      // Lines and circles stay as they are; every other kind becomes a
      // B-curve, and the kernel's curve goes once it is replaced.
      gcCurve_w* form = curve->makeBsplineCurve(1.0, 0, 1, 1, 0, 0);
      if (form != nullptr && form != curve) {
        curve->destroy();
        curve = form;
      }
    }
    curves.add(curve);
  }
  gc_detail::deleteEntity(list);
  return curves.count() > 0 ? 1 : 0;
}
