// What a surface gives rise to: the hits of a curve on it, its iso-curves,
// a B-surface of a region, offset and blend surfaces.
#include <vector>

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/detail/gcSurfaceIso.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/utStatus_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointList_c.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

// Message of a curve-surface intersection the kernel could not compute.
constexpr unsigned kCurveSurfaceFailed = 10294;

}  // namespace

namespace gc_detail {

// The curve on the surface at constant u (dir 0) or constant v (any other dir), as a tag the
// caller takes over; 0 on failure.
int isoCurve(int surface, int dir, double t) {
  const int token = dir == 0 ? TOKEN_ISO_const_u : TOKEN_ISO_const_v;
  int curve = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRCPCU(&surface, &token, &t, &curve, &ifail); });
  if (ifail != KERR_ok) return 0;
  // The holder keeps the new curve until release() hands it to the caller, so the early return
  // below needs no deletion of its own.
  KernelTemp made(curve);
  const int kind = gc_wrap<gcCurve_w>(curve)->curveType(0);
  // Only these three kinds need cutting back, for the reason given below; other curves are
  // returned as the kernel made them.
  if (kind != gcEnt_w::lineType() && kind != gcEnt_w::circleType() &&
      kind != gcEnt_w::ellipseType())
    return made.release();
  // Lines are unbounded and circles whole; the surface holds only the piece
  // over its range across t.
  double urange[2], vrange[2];
  if (!gc_wrap<gcSurface_w>(surface)->parameterization(urange, vrange, nullptr, nullptr, nullptr,
                                                       nullptr, nullptr, nullptr))
    return 0;
  // A curve of constant u runs along v, so its piece is bounded by the v range, and the other way
  // round. With u in 0 to 6 and v in 0 to 5, dir 0 at t = 2 is trimmed to 0 to 5. The surface's
  // limits are used unchanged as the curve's parameters.
  const double* across = dir == 0 ? vrange : urange;
  return trimOnOwnBase(made, across[0], across[1]);
}

}  // namespace gc_detail

// Searches the curve between two points on it, within a box. params1 receives the curve's
// parameters and params2 the surface's, two reals (u, v) for each hit. The status tells only
// whether the computation worked; the number of hits is not returned and must be read from the
// lists. Every failure carries the same message number.
utStatus_c gcSurface_w::intersectCurve(gcCurve_w* curve, mgPoint_c* bounds, mgBBox_c* box,
                                       gcPointList_c* points, gcRealList_c* params1,
                                       gcRealList_c* params2) {
  const int surface = tag(), c = gc_tagOf(curve);
  if (surface == 0 || c == 0) return utStatus_c(kCurveSurfaceFailed, utSeverityFailure);
  mgPoint_c ends[2];
  // The kernel takes the stretch to search as two points, not parameters. Without bounds the whole
  // curve is meant, so its range is evaluated at both ends; if either evaluation fails there is no
  // stretch to search.
  if (bounds) {
    ends[0] = bounds[0];
    ends[1] = bounds[1];
  } else {
    double range[2] = {0.0, 0.0};
    curve->getEndParams(range, nullptr);
    if (!curve->getParamPnt(range[0], &ends[0], nullptr, nullptr, nullptr) ||
        !curve->getParamPnt(range[1], &ends[1], nullptr, nullptr, nullptr))
      return utStatus_c(kCurveSurfaceFailed, utSeverityFailure);
  }
  // No box given means no restriction beyond the largest box the platform class offers.
  double corners[6];
  (box ? *box : mgBBox_c::maxBox()).getData(corners);
  // INCUSU is always given somewhere to put each output. These locals stand in for the lists the
  // caller left null and go away on return.
  gcPointList_c localPoints;
  gcRealList_c localParams1, localParams2;
  gcIntList_c kinds;
  gcRealList_c& pts = points ? *points : localPoints;
  gcRealList_c& p1 = params1 ? *params1 : localParams1;
  gcRealList_c& p2 = params2 ? *params2 : localParams2;
  int count = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    INCUSU(&c, ends[0].data(), ends[1].data(), &surface, corners, pts, p1, p2, kinds, &count,
           &ifail);
  });
  return ifail == KERR_ok ? utStatus_c() : utStatus_c(kCurveSurfaceFailed, utSeverityFailure);
}

gcCurve_w* gcSurface_w::getConstantParamCurve(int dir, double t) {
  const int surface = tag();
  if (surface == 0) return nullptr;
  // Lines, circles and ellipses arrive already trimmed to the surface's range, other curves as the
  // kernel made them.
  return gc_wrap<gcCurve_w>(gc_detail::isoCurve(surface, dir, t));
}

// Has the kernel describe the region as a B-surface in lists, copies these into plain arrays and
// builds a new surface from them. Any list that cannot be read ends in null before anything is
// made.
gcBsurface_w* gcSurface_w::getBsplineSurfaceInRegion(double urange[2], double vrange[2],
                                                     int uFlag, int vFlag, double tolerance) {
  const int surface = tag();
  if (surface == 0 || !urange || !vrange) return nullptr;
  // A direction's token is passed only when its flag is set; with neither flag the count is 0 and
  // the array is empty.
  std::vector<int> tokens;
  if (uFlag) tokens.push_back(TOKEN_BSSU_keep_periodic_u);
  if (vFlag) tokens.push_back(TOKEN_BSSU_keep_periodic_v);
  const int ntokens = static_cast<int>(tokens.size());
  // The lists sit in holders because several returns follow before they have all been read.
  gc_detail::KernelTemp coords, knotsU, knotsV, props;
  int dim = 0, orderU = 0, orderV = 0, nU = 0, nV = 0, nprops = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    OUBSSU(&surface, urange, vrange, &tolerance, &ntokens, tokens.data(), coords.out(), &dim,
           &orderU, &orderV, &nU, &nV, knotsU.out(), knotsV.out(), props.out(), &nprops, &ifail);
  });
  // Nothing the kernel did not fill is handed on as a surface.
  if (ifail != KERR_ok) return nullptr;
  // Copies n reals out of a kernel list into *out, which is sized first since the kernel writes
  // straight into it. List positions count from 1. With n at 0 the kernel is not asked and the
  // result is an empty, successful read.
  auto reals = [&](int list, int n, std::vector<double>* out) {
    out->resize(static_cast<std::size_t>(n));
    const int first = 1;
    int code = KERR_ok;
    if (n > 0) gc_kernelCall([&] { GTRLLI(&list, &first, &n, out->data(), &code); });
    return code == KERR_ok;
  };
  std::vector<int> kept(static_cast<std::size_t>(nprops > 0 ? nprops : 0));
  if (nprops > 0) {
    const int first = 1, list = props.get();
    gc_kernelCall([&] { GTINLI(&list, &first, &nprops, kept.data(), &ifail); });
    if (ifail != KERR_ok) return nullptr;
  }
  auto has = [&](int token) {
    for (int x : kept)
      if (x == token) return true;
    return false;
  };
  // Periodicity is taken from the properties the kernel returned, not from uFlag and vFlag, which
  // only asked for it to be kept. The knot counts below depend on the actual outcome.
  const bool perU = has(TOKEN_BSURF_periodic_u), perV = has(TOKEN_BSURF_periodic_v);
  std::vector<double> ctrl, ku, kv;
  // An open direction has as many knots as control points plus the order, a periodic one only one
  // more than its control points. With nU = 5 and orderU = 4 that is 9 knots open and 6 periodic.
  // The control net holds dim reals for each of the nU * nV points.
  if (!reals(coords.get(), nU * nV * dim, &ctrl) ||
      !reals(knotsU.get(), perU ? nU + 1 : nU + orderU, &ku) ||
      !reals(knotsV.get(), perV ? nV + 1 : nV + orderV, &kv))
    return nullptr;
  return gcBsurface_w::make(dim, orderU, orderV, nU, nV, ctrl.data(), ku.data(), kv.data(),
                            perU ? 1 : 0, perV ? 1 : 0);
}

gcSurface_w* gcSurface_w::createOffsetSurface(double distance) {
  const int surface = tag();
  if (surface == 0) return nullptr;
  int offset = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CROFSU(&surface, &distance, &offset, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcSurface_w>(offset) : nullptr;
}

// c and d are optional, and each must be non-null only when its flag is set.
gcSurface_w* gcSurface_w::makeBlendSurface(gcSurface_w* s1, double r1, gcSurface_w* s2,
                                           double r2, double a[3], double b[3], int hasC,
                                           double c[3], int hasD, double d[6]) {
  if (!s1 || !s2 || !a || !b || (hasC && !c) || (hasD && !d)) return nullptr;
  // Zeroed first, so c and d hold zeros when absent; have_c and have_d tell the kernel whether to
  // heed them.
  PK_SURF_create_blend_o_t options{};
  options.o_t_version = 1;
  options.have_c = hasC ? 1 : 0;
  options.have_d = hasD ? 1 : 0;
  if (hasC)
    for (int i = 0; i < 3; ++i) options.c[i] = c[i];
  if (hasD)
    for (int i = 0; i < 6; ++i) options.d[i] = d[i];
  int blend = 0;
  // The PK call returns its code instead of writing it through an ifail argument, so the code is
  // passed out of the lambda.
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_SURF_create_blend(gc_tagOf(s1), r1, gc_tagOf(s2), r2, a, b, &options, &blend);
  });
  return code == KERR_ok ? gc_wrap<gcSurface_w>(blend) : nullptr;
}
