// New sheet geometry made from a face: a sheet on the face's own surface a
// little larger than the face, for features whose cutting surface must
// overlap the face it starts on.
#include <algorithm>

#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Below this a range is not worth widening.
constexpr double kLeastGrowth = 1e-11;

// Widens [*lo, *hi] within the surface's range [sl, sh]: by the smaller of
// 1 % of its length and half of what the surface has to spare; an end that
// would leave the surface stops half way to the surface's end instead. A
// periodic range is first brought into the period, and may then run on to
// the end of the next period when it already crosses the seam.
void widen(double* lo, double* hi, double sl, double sh, bool periodic) {
  if (periodic && !mg_PutParamInRange(lo, sh, hi, sl)) return;
  const double len = *hi - *lo;
  const double w = std::min(0.01 * len, 0.5 * ((sh - sl) - len));
  if (w < kLeastGrowth) return;
  double newLo = *lo - w;
  if (newLo < sl) newLo = 0.5 * (*lo + sl);
  const double limit = periodic && *hi > sh ? sh + (sh - sl) : sh;
  double newHi = *hi + w;
  if (newHi > limit) newHi = 0.5 * (*hi + limit);
  *lo = newLo;
  *hi = newHi;
}

}  // namespace

gcSheet_w* gcFace_w::makeBiggerSheet() {
  double u[2], v[2];
  if (!getUVBounds(u, v)) return nullptr;
  const int surface = gc_tagOf(getSurface());
  if (surface == 0) return nullptr;
  PK_SURF_params_t params;
  if (gc_kernelCall([&] { return PK_SURF_ask_params(surface, &params); }) != KERR_ok)
    return nullptr;
  widen(&u[0], &u[1], params.range[0][0], params.range[0][1],
        params.periodic[0] != PK_PARAM_periodic_no_c);
  // A torus face keeps its v range, the one round the tube.
  if (!isToroidal())
    widen(&v[0], &v[1], params.range[1][0], params.range[1][1],
          params.periodic[1] != PK_PARAM_periodic_no_c);
  const double box[4] = {u[0], v[0], u[1], v[1]};
  int body = 0;
  if (gc_kernelCall([&] { return PK_SURF_make_sheet_body(surface, box, &body); }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcSheet_w>(body);
}
