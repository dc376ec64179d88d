// An edge of its own from a spline: a copy of the whole spline scribed
// onto a new minimum body, optionally moved and given a tolerance.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcSpline_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgXform_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcEnt_w.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"
#include "session/gcTolerAttrib_w.h"

namespace {

// Edge tolerances at or below this are the kernel's own.
constexpr double kMinTolerance = 1e-8;

}  // namespace

gcEdge_w* gcSpline_w::makeEdge(const mgXform_c* xform, double* tolerance) const {
  int spline = tag(), ifail = KERR_ok;
  if (spline == 0) return nullptr;
  gc_detail::KernelTemp copy;
  gc_kernelCall([&] { COPYEN(&spline, copy.out(), &ifail); });
  if (ifail != KERR_ok || copy.get() == 0) return nullptr;
  gcSpline_w* moved = gc_wrap<gcSpline_w>(copy.get());
  if (xform) *moved *= *xform;
  mgPoint_c start, end;
  moved->endPoint(&start, 0);
  moved->endPoint(&end, 1);

  gcBody_w* body = nullptr;
  gc_makeMinimumBody(&body, nullptr, &ifail);
  if (ifail != KERR_ok || !body) return nullptr;
  int b = gc_tagOf(body), curve = copy.get(), nfaces = 0;
  gc_detail::KernelTemp edges, faces;
  gc_kernelCall([&] {
    SCRIBE(&b, &curve, start.data(), end.data(), edges.out(), faces.out(), &nfaces, &ifail);
  });
  if (ifail != KERR_ok) {
    body->destroy(0);
    return nullptr;
  }
  copy.release();  // the edge's geometry now
  int n = 0, edge = 0;
  const int first = 1, one = 1;
  gc_kernelCall([&] { COLIST(edges.out(), &n, &ifail); });
  if (ifail == KERR_ok && n > 0) gc_kernelCall([&] { GTTGLI(edges.out(), &first, &one, &edge, &ifail); });
  if (ifail != KERR_ok || edge == 0) {
    body->destroy(0);
    return nullptr;
  }
  gcEdge_w* made = gc_wrap<gcEdge_w>(edge);
  if (tolerance && *tolerance > kMinTolerance) gcTolerAttrib_w::setTolerance(made, *tolerance);
  return made;
}
