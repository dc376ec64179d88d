// An edge where two faces' surfaces meet, bounded by two further surfaces.
#include <cmath>
#include <utility>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"

namespace {

int realList(const double* values, int n) { return gc_detail::listOfReals(n, values); }

// The first place where the curve, between its ends, meets the surface.
bool firstCut(int curve, const mgPoint_c& s, const mgPoint_c& e, int surface, const double* box,
              mgPoint_c* at, double* t) {
  gc_detail::KernelTemp pts, params, uvs, kinds;
  int count = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    INCUSU(&curve, s.data(), e.data(), &surface, box, pts.out(), params.out(), uvs.out(),
           kinds.out(), &count, &ifail);
  });
  if (ifail != KERR_ok || count <= 0) return false;
  double xyz[3];
  const int first = 1, three = 3, one = 1;
  gc_kernelCall([&] { GTRLLI(pts.out(), &first, &three, xyz, &ifail); });
  if (ifail != KERR_ok) return false;
  gc_kernelCall([&] { GTRLLI(params.out(), &first, &one, t, &ifail); });
  if (ifail != KERR_ok) return false;
  *at = mgPoint_c(xyz);
  return true;
}

}  // namespace

int gc_makeEdgeFromSurfaces(gcFace_w* faces[4], mgPoint_c* first, mgPoint_c* second,
                            gcBody_w** wire) {
  if (!faces || !first || !second) return 0;
  gcSurface_w* surfaces[4];
  for (int i = 0; i < 4; ++i) {
    surfaces[i] = faces[i] ? faces[i]->getSurface() : nullptr;
    if (!surfaces[i]) return 0;
  }
  // Twice the box of the first face's body: room for the curve's ends.
  mgBBox_c bodyBox;
  gcBody_w* body = faces[0]->getBody();
  if (!body || !body->getBBox(&bodyBox)) return 0;
  double box[6];
  (bodyBox * 2.0).getData(box);
  gc_detail::KernelTemp boxList(realList(box, 6));
  if (boxList.get() == 0) return 0;
  int s0 = gc_tagOf(surfaces[0]), s1 = gc_tagOf(surfaces[1]), count = 0, ifail = KERR_ok;
  const int nopts = 1, opt = SUSU_box, value = boxList.get();
  gc_detail::KernelTemp curveList, ranges, kinds;
  gc_kernelCall([&] {
    INSUSU(&s0, &s1, &nopts, &opt, &value, curveList.out(), ranges.out(), kinds.out(), &count,
           &ifail);
  });
  if (ifail != KERR_ok || count <= 0) return 0;
  std::vector<int> curves(static_cast<std::size_t>(count));
  const int one = 1;
  gc_kernelCall([&] { GTTGLI(curveList.out(), &one, &count, curves.data(), &ifail); });
  if (ifail != KERR_ok) return 0;
  // Every curve goes on the way out unless handed on.
  struct Curves {
    std::vector<int>& tags;
    ~Curves() {
      for (int t : tags) gc_detail::deleteEntity(t);
    }
  } owned{curves};
  gcCurve_w* c = gc_wrap<gcCurve_w>(curves[0]);
  double range[2] = {0.0, 0.0};
  int periodic = 0;
  c->getEndParams(range, &periodic);
  mgPoint_c cs, ce;
  if (!c->getParamPnt(range[0], &cs, nullptr, nullptr, nullptr) ||
      !c->getParamPnt(range[1], &ce, nullptr, nullptr, nullptr))
    return 0;
  double ta = 0.0, tb = 0.0;
  mgPoint_c a, b;
  if (!firstCut(curves[0], cs, ce, gc_tagOf(surfaces[2]), box, &a, &ta)) return 0;
  if (!firstCut(curves[0], cs, ce, gc_tagOf(surfaces[3]), box, &b, &tb)) return 0;
  *first = a;
  *second = b;
  if (!wire) return 1;
  // The wire goes on the piece's base: the piece itself is let go alone.
  gcCurve_w* base = nullptr;
  mgPoint_c p0, p1;
  double t0 = 0.0, t1 = 0.0;
  if (!c->getTrimmedCurveData(&base, &p0, &p1, &t0, &t1) || !base) return 0;
  int piece = curves[0], baseTag = gc_tagOf(base);
  gc_kernelCall([&] { DELSEN(&piece, &ifail); });
  curves[0] = 0;
  gc_detail::KernelTemp keepBase(baseTag);
  if (std::fabs(ta - tb) < 1e-6) tb = ta + (range[1] - range[0]);
  // A curve that is not closed runs one way only between the two cuts.
  if (!periodic && ta > tb) std::swap(ta, tb);
  gcBody_w* made = gcEdge_w::makeGeneralWire(base, ta, tb);
  if (!made) return 0;
  keepBase.release();  // the body's now
  *wire = made;
  return 1;
}
