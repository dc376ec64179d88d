// A large sheet that carries a planar, cylindrical or conical face's
// surface well beyond the face, as cutting tools that must reach across a
// part need: a disc on the face's plane, or a full turn of the cylinder or
// cone along its axis.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcCone_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/tokens_sweep.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPlane_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcEnt_w.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

constexpr double kFullTurn = -6.283185307179586;

// The first tag of a kernel list; 0 when it has none.
int firstOf(gc_detail::KernelTemp& list) {
  int n = 0, tag = 0, ifail = KERR_ok;
  const int first = 1, one = 1;
  gc_kernelCall([&] { COLIST(list.out(), &n, &ifail); });
  if (ifail != KERR_ok || n < 1) return 0;
  gc_kernelCall([&] { GTTGLI(list.out(), &first, &one, &tag, &ifail); });
  return ifail == KERR_ok ? tag : 0;
}

// A disc of diameter size on the face's plane, centred where the face's box
// centre drops onto it, facing the face's way; the face of `carrier`.
int planarExtension(const gcFace_w* face, const gcPlane_w* surface, double size,
                    gcBody_w** carrier) {
  mgBBox_c box;
  if (!face->getBBox(&box)) return 0;
  const mgPoint_c m = box.getMin() + (box.getMax() - box.getMin()) * 0.5;
  const int opposite = face->oppositeSense();
  const mgPlane_c plane = surface->getPlane();
  const mgUnitVector_c n = plane.getNormal();
  const mgPoint_c q = m + ((plane.getRoot() - m) % n) * n;

  gc_detail::KernelTemp disc(gc_tagOf(gcPlane_w::make(q, n)));
  gcCircle_w* rim = gcCircle_w::make(q, opposite ? mgUnitVector_c(-n) : n, size / 2.0, nullptr);
  if (disc.get() == 0 || !rim) {
    if (rim) rim->destroy();
    return 0;
  }
  gc_detail::KernelTemp circle(gc_tagOf(rim));
  int ifail = KERR_ok;
  gc_makeMinimumBody(carrier, nullptr, &ifail);
  if (ifail != KERR_ok || !*carrier) return 0;
  mgPoint_c start, end;
  rim->getEndPts(&start, &end);
  int body = gc_tagOf(*carrier), curve = circle.get(), nfaces = 0;
  gc_detail::KernelTemp edges, faces;
  gc_kernelCall([&] {
    SCRIBE(&body, &curve, start.data(), end.data(), edges.out(), faces.out(), &nfaces, &ifail);
  });
  if (ifail != KERR_ok) return 0;
  circle.release();  // the rim edge's curve now
  int discFace = firstOf(faces), plan = disc.get();
  if (discFace == 0) return 0;
  const int sense = opposite ? 1 : 0;
  gc_kernelCall([&] { ATTGEO(&discFace, &plan, &sense, &ifail); });
  if (ifail != KERR_ok) return 0;
  disc.release();  // the disc's surface now
  return discFace;
}

// A full turn of the cylinder or cone from size before its origin to size
// beyond it along the axis (a cone stops at its apex); the face of
// `carrier`.
int revolvedExtension(const mgPoint_c& o, const mgUnitVector_c& a, double r, double alpha,
                      double size, gcBody_w** carrier) {
  if (!(r > 0.0) || a.length() == 0.0) return 0;
  const double t = std::tan(alpha);
  double back = size;
  if (std::sin(alpha) != 0.0 && r / t < size) back = r / t;
  const mgPoint_c g = o - back * a, h = o + size * a;
  const double rg = std::sin(alpha) != 0.0 ? r - t * back : r;
  const double rh = std::sin(alpha) != 0.0 ? r + t * size : r;
  const mgVector_c w = a.x() != 0.0 ? mgVector_c(-a.y(), a.x(), 0.0) /
                                          std::sqrt(a.x() * a.x() + a.y() * a.y())
                                    : mgVector_c(1.0, 0.0, 0.0);
  gcCurve_w* generator = gc_makeLineSegment(g + rg * w, h + rh * w);
  if (!generator) return 0;
  *carrier = generator->makeEwire();
  if (!*carrier) {
    generator->destroy();
    return 0;
  }
  int body = gc_tagOf(*carrier), n = 0, state = 0, ifail = KERR_ok;
  gc_detail::KernelTemp lateral, from;
  const double angle = kFullTurn;
  gc_kernelCall([&] {
    SWIENT(&body, o.data(), a.data(), &angle, lateral.out(), from.out(), &n, &state, &ifail);
  });
  if (ifail != KERR_ok || state != SWEEP_state_ok || n != 1) return 0;
  return firstOf(lateral);
}

}  // namespace

gcBody_w* gcFace_w::createSheetByExtending(double* points) {
  if (!points || tag() == 0) return nullptr;
  const mgPoint_c p0(points[0], points[1], points[2]), p1(points[3], points[4], points[5]);
  const double size = (p1 - p0).length();
  if (!std::isfinite(size) || !(size > 0.0)) return nullptr;
  gcSurface_w* own = getSurface();
  gcSurface_w* copied = own ? own->copy() : nullptr;
  if (!copied) return nullptr;
  gc_detail::KernelTemp surface(gc_tagOf(copied));
  gcBody_w* carrier = nullptr;
  int extension = 0;
  const int kind = copied->identity();
  if (kind == gcSurface_w::planeType()) {
    extension = planarExtension(this, static_cast<gcPlane_w*>(copied), size, &carrier);
  } else if (kind == gcSurface_w::cylinderType()) {
    const auto* c = static_cast<gcCylinder_w*>(copied);
    extension = revolvedExtension(c->origin(), c->axis(), c->radius(), 0.0, size, &carrier);
  } else if (kind == gcSurface_w::coneType()) {
    const auto* c = static_cast<gcCone_w*>(copied);
    extension =
        revolvedExtension(c->origin(), c->axis(), c->radius(), c->halfAngle(), size, &carrier);
  }
  gcBody_w* sheet = nullptr;
  if (extension != 0) {
    int ifail = KERR_ok, made = 0;
    const int one = 1;
    gc_kernelCall([&] { CRSHFA(&one, &extension, &made, &ifail); });
    if (ifail == KERR_ok) sheet = gc_wrap<gcBody_w>(made);
  }
  if (carrier) carrier->destroy(0);
  return sheet;
}
