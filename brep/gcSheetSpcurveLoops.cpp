// Loops of SP-curves rebuilt on a copy of their surface, for the tolerance
// search of the loop sheet maker: each try works on loops of its own.
#include "geometry/detail/gcKernelTemp.h"
#include "brep/gcSheetLoops.h"

#include "geometry/gcSpcurve_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelTemp.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <vector>

namespace {

void deleteLoop(int list) {
  const int n = gc_detail::listCount(list);
  for (int i = 1; i <= n; ++i) gc_detail::deleteEntity(gc_detail::listTagAt(list, i));
  gc_detail::listDelete(list);
}

// The curve as an SP-curve piece: its SP-curve and range, read through the
// trimmed curve's base when it is one.
bool pieceOf(int curve, int* spcurve, double* t0, double* t1) {
  PK_CLASS_t cls = 0;
  gc_kernelCall([&] { return PK_ENTITY_ask_class(curve, &cls); });
  if (cls == PK_CLASS_trcurve) {
    gcCurve_w* base = nullptr;
    mgPoint_c p0, p1;
    if (!gc_wrap<gcCurve_w>(curve)->getTrimmedCurveData(&base, &p0, &p1, t0, t1)) return false;
    *spcurve = gc_tagOf(base);
    return true;
  }
  if (cls != PK_CLASS_spcurve) return false;
  double range[2] = {0.0, 0.0};
  if (!gc_detail::curveRange(curve, range)) return false;
  *spcurve = curve;
  *t0 = range[0];
  *t1 = range[1];
  return true;
}

// The piece again on the surface, appended to the loop's list.
bool rebuildPiece(gcSurface_w* surface, int curve, int loopList) {
  int sp = 0;
  double t0 = 0.0, t1 = 0.0;
  if (!pieceOf(curve, &sp, &t0, &t1)) return false;
  int coords = 0, knots = 0, dim = 0, order = 0, count = 0, periodic = 0, ifail = KERR_ok;
  gc_kernelCall([&] { OUSPCU(&sp, &coords, &dim, &order, &count, &knots, &periodic, &ifail); });
  gc_detail::KernelTemp coordList(coords), knotList(knots);
  if (ifail != KERR_ok) return false;
  std::vector<double> c(static_cast<std::size_t>(count) * dim);
  std::vector<double> k(static_cast<std::size_t>(periodic ? count + 1 : count + order));
  if (c.empty() || k.empty() ||
      gc_detail::listGetReals(coords, 1, static_cast<int>(c.size()), c.data()) != 1 ||
      gc_detail::listGetReals(knots, 1, static_cast<int>(k.size()), k.data()) != 1)
    return false;
  gcEntityList_c made;
  if (!gcSpcurve_w::makeTrimmedSpcurve(surface, 1, dim, order, count, c.data(), k.data(), periodic,
                                       0, 1, t0, t1, &made))
    return false;
  const int n = made.count();
  for (int i = 0; i < n; ++i) {
    const int t = gc_tagOf(made.getAt(i));
    gc_detail::listPutTags(loopList, 0, 1, &t);
  }
  return true;
}

}  // namespace

int gc_makeSheetSpcurveLoops(gcSurface_w* surface, gcEntityList_c& loops, gcSurface_w** copy,
                             gcEntityList_c& out) {
  if (copy) *copy = nullptr;
  const int source = gc_tagOf(surface);
  if (source == 0 || copy == nullptr) return 0;
  gc_detail::KernelTemp own;
  int ifail = KERR_ok;
  gc_kernelCall([&] { COPYEN(&source, own.out(), &ifail); });
  if (ifail != KERR_ok) return 0;
  // Parameter space read on a surface that runs the other way would put the
  // loops on the other side: the copy is turned to run forward.
  if (gc_wrap<gcSurface_w>(own.get())->oppositeSense())
    gc_kernelCall([&] { NEGENT(own.out(), &ifail); });
  if (ifail != KERR_ok) return 0;
  gcSurface_w* onto = gc_wrap<gcSurface_w>(own.get());
  std::vector<int> rebuilt;
  bool ok = true;
  const int nloops = loops.count();
  for (int i = 0; i < nloops && ok; ++i) {
    const int given = gc_tagOf(loops.getAt(i));
    const int list = gc_detail::listCreate(LIST_TYPE_tag);
    if (list == 0) {
      ok = false;
      break;
    }
    rebuilt.push_back(list);
    const int n = gc_detail::listCount(given);
    for (int j = 1; j <= n && ok; ++j) ok = rebuildPiece(onto, gc_detail::listTagAt(given, j), list);
  }
  if (!ok) {
    for (int list : rebuilt) deleteLoop(list);
    return 0;
  }
  if (!rebuilt.empty()) out.addTags(static_cast<int>(rebuilt.size()), rebuilt.data());
  *copy = gc_wrap<gcSurface_w>(own.release());
  return 1;
}

void gc_deleteSheetSpcurveLoops(gcEntityList_c& loops) {
  const int n = loops.count();
  for (int i = 0; i < n; ++i) deleteLoop(gc_tagOf(loops.getAt(i)));
  loops.destroy();
}
