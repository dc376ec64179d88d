// The B-surface data of a face whose surface is a B-surface.
#include <vector>

#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

// Reads a face's B-surface definition out of the kernel into arrays the caller owns. The surface
// is first asked for its class, and only a B-surface goes on to the full query, whose results land
// in temporary kernel lists and are copied out at the end. Every pointer is required, and no array
// sizes are passed, so the caller must provide room for the whole knot and point lists. On a
// return of 0 none of the outputs has been written.
int gcFace_w::getBsurface(int* dim, int* uOrder, int* vOrder, int* uCount, int* vCount,
                          int* uPeriodic, int* vPeriodic, double* uKnots, double* vKnots,
                          double* points) const {
  if (!dim || !uOrder || !vOrder || !uCount || !vCount || !uPeriodic || !vPeriodic || !uKnots ||
      !vKnots || !points)
    return 0;
  gcSurface_w* surface = getSurface();
  if (!surface) return 0;
  int s = gc_tagOf(surface), type = 0, sense = 0, ifail = KERR_ok;
  double p[3], d[3], r1 = 0.0, r2 = 0.0;
  gc_kernelCall([&] { OUTSUR(&s, &type, p, d, &r1, &r2, &sense, &ifail); });
  if (ifail != KERR_ok || type != PK_CLASS_bsurf) return 0;
  gcRealList_c coords, knotsU, knotsV;
  gcIntList_c props;
  int d0 = 0, ou = 0, ov = 0, nu = 0, nv = 0, nprops = 0;
  gc_kernelCall([&] {
    OUBSPS(&s, coords, &d0, &ou, &ov, &nu, &nv, knotsU, knotsV, props, &nprops, &ifail);
  });
  if (ifail != KERR_ok) return 0;
  bool up = false, vp = false;
  // Periodicity comes as tokens among the surface's properties, in any position; a direction whose
  // token is absent stays non-periodic.
  for (int i = 0; i < nprops; ++i) {
    const int token = props.getAt(i);
    up = up || token == TOKEN_BSURF_periodic_u;
    vp = vp || token == TOKEN_BSURF_periodic_v;
  }
  // Everything the kernel gives is copied: the caller's arrays hold it.
  knotsU.getAt(0, knotsU.count(), uKnots);
  knotsV.getAt(0, knotsV.count(), vKnots);
  coords.getAt(0, coords.count(), points);
  *dim = d0;
  *uOrder = ou;
  *vOrder = ov;
  *uCount = nu;
  *vCount = nv;
  *uPeriodic = up ? 1 : 0;
  *vPeriodic = vp ? 1 : 0;
  return 1;
}
