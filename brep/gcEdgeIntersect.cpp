// Where an edge's curve meets another edge's or a body's surface.
#include <algorithm>
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcWire_w.h"
#include "geometry/gcSurface_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"

// Intersects the curve under an edge with another edge's curve or with the surface of a body's
// first face. Each method takes kernel tags from the wrappers, makes one intersection call that
// leaves its results in kernel lists, and copies the points out as flat triples, reading from
// position 1. A return of 0 covers null input, a kernel error and no hit alike. Only
// getClosestIntPt, and only with split set, goes on to change the edge.
int gcEdge_w::edgeXedge(const gcEdge_w* a, double (*endsA)[3], const gcEdge_w* b,
                        double (*endsB)[3], suDynamicArray<mgPoint_c>& points, int useBox,
                        gcIntList_c* kinds) {
  if (!a || !b) return 0;
  gcCurve_w* ca = a->getCurve();
  gcCurve_w* cb = b->getCurve();
  if (!ca || !cb) return 0;
  double box[6] = {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0};
  if (useBox) {
    int e = a->tag(), ifail = KERR_ok;
    double own[6];
    // The enquiry writes into own, so a failed call leaves box at its starting values instead of
    // half filled.
    gc_kernelCall([&] { ENBXEN(&e, own, &ifail); });
    if (ifail == KERR_ok)
      for (int i = 0; i < 6; ++i) box[i] = own[i];
  }
  int curveA = gc_tagOf(ca), curveB = gc_tagOf(cb), option = 0, count = 0, ifail = KERR_ok;
  gc_detail::KernelTemp pts, paramsA, paramsB, kindList;
  gc_kernelCall([&] {
    INCUCU(&curveA, endsA ? &endsA[0][0] : nullptr, &curveB, endsB ? &endsB[0][0] : nullptr,
           &option, box, pts.out(), paramsA.out(), paramsB.out(), kindList.out(), &count,
           &ifail);
  });
  if (ifail != KERR_ok || count <= 0) return 0;
  std::vector<double> xyz(static_cast<std::size_t>(count) * 3);
  std::vector<int> k(static_cast<std::size_t>(count));
  const int start = 1, n = count * 3;
  gc_kernelCall([&] { GTRLLI(pts.out(), &start, &n, xyz.data(), &ifail); });
  if (ifail != KERR_ok) return 0;
  gc_kernelCall([&] { GTINLI(kindList.out(), &start, &count, k.data(), &ifail); });
  const bool haveKinds = ifail == KERR_ok;
  // Emptied only once the new coordinates are in hand, so each return of 0 above leaves the
  // caller's points as they were.
  points.free();
  for (int i = 0; i < count; ++i) points.add(mgPoint_c(&xyz[3 * i]));
  if (kinds && haveKinds)
    for (int i = 0; i < count; ++i) {
      if (k[i] == TOKEN_INCUCU_simple) kinds->add(0);
      else if (k[i] == TOKEN_INCUCU_coincident_start) kinds->add(1);
      else if (k[i] == TOKEN_INCUCU_coincident_end) kinds->add(-1);
    }
  return 1;
}

// Of several hits, the one nearest the body's centre is chosen, not the one nearest this edge.
// *point is written before the split is tried, so it can hold a hit although the result is 0.
int gcEdge_w::getClosestIntPt(gcWire_w* body, int split, mgPoint_c* point, gcEdge_w** newEdge) {
  if (!body || !point) return 0;
  mgPoint_c start, end;
  getEndPts(&start, &end);
  gcCurve_w* curve = getCurve();
  gcFace_w* face = body->getFirstFace();
  gcSurface_w* surface = face ? face->getSurface() : nullptr;
  if (!curve || !surface) return 0;
  const mgPoint_c centre = body->getCenter();
  mgBBox_c faceBox;
  if (!face->getBBox(&faceBox)) return 0;
  // The face's box blown up about the body centre, so that hits on the
  // surface well beyond the face still count. Scaling alone would move a
  // flat face's box off the face's own plane (a side of a box is flat in
  // one direction), so the face's box itself stays inside.
  mgBBox_c grown(centre + (faceBox.getMin() - centre) * 10.0,
                 centre + (faceBox.getMax() - centre) * 10.0);
  // With the centre at x = 0 and a flat face at x = 5, scaling alone gives a box at x = 50; the
  // union spans 5 to 50.
  grown.unite(faceBox);
  double box[6];
  grown.getData(box);
  int c = gc_tagOf(curve), s = gc_tagOf(surface), count = 0, ifail = KERR_ok;
  gc_detail::KernelTemp pts, curveParams, surfParams, kindList;
  gc_kernelCall([&] {
    INCUSU(&c, start.data(), end.data(), &s, box, pts.out(), curveParams.out(), surfParams.out(),
           kindList.out(), &count, &ifail);
  });
  if (ifail != KERR_ok || count <= 0) return 0;
  std::vector<double> xyz(static_cast<std::size_t>(count) * 3);
  const int first = 1, n = count * 3;
  gc_kernelCall([&] { GTRLLI(pts.out(), &first, &n, xyz.data(), &ifail); });
  if (ifail != KERR_ok) return 0;
  int best = 0;
  for (int i = 1; i < count; ++i)
    if (mgPoint_c(&xyz[3 * i]).distance(centre) < mgPoint_c(&xyz[3 * best]).distance(centre))
      best = i;
  *point = mgPoint_c(&xyz[3 * best]);
  if (!split) return 1;
  const bool closed = start == end;
  // A closed edge that already has a vertex is not split: the call succeeds and *newEdge stays
  // untouched.
  if (closed && startVertex()) return 1;
  int edge = tag(), v = 0, made = 0;
  gc_kernelCall([&] { ADVXED(&edge, point->data(), &v, &made, &ifail); });
  if (ifail != KERR_ok) return 0;
  // The first vertex on a ring edge only gives it a start and end, so no second edge may come of
  // it. On an open edge, made is the edge split off.
  if (closed) return made == 0 ? 1 : 0;
  if (newEdge) *newEdge = gc_wrap<gcEdge_w>(made);
  return 1;
}
