// Where two edges' curves meet.
#include <vector>

#include "brep/gcEdge_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"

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
