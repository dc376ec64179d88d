// Kind, deletion, copying and transforming of surfaces; parameter boxes and
// periodicity; axes and linear directions.
#include "geometry/gcSurface_w.h"

#include "geometry/gcExtruSurface_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcOffsetSurface_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/detail/gcSurfaceData.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"

#include <algorithm>
#include <cmath>

namespace {

// The kernel has two tokens for a periodic form; both must count, or forceSpcurveToSurface would
// clamp a parameter that may run past the seam.
bool periodicForm(int token) {
  return token == TOKEN_FORM_periodic || token == TOKEN_FORM_periodic_surf_alt;
}

// A list tag the kernel handed out replaces the list's own.
void takeList(gcIntList_c* list, int tag) {
  // Tag 0 means the kernel made no list, so the caller's list keeps what it held.
  if (tag == 0) return;
  if (!list) {
    // With no list to take it over, the kernel's list would be left without an owner, so it is
    // deleted here.
    gc_detail::deleteEntity(tag);
    return;
  }
  // The conversion gives the address of the list's own tag. The old kernel list is deleted before
  // that tag is overwritten, since nothing would refer to it afterwards.
  int* slot = *list;
  gc_detail::deleteEntity(*slot);
  *slot = tag;
}

}  // namespace

namespace gc_detail {

// OUTSUR fills locals first and *out is written only after the error check, so a failed read
// leaves *out as it was. r1 and r2 stay 0.0 for a kind where the kernel sets no radius.
bool surfaceData(int surface, SurfaceData* out) {
  int type = 0, sense = 1, ifail = KERR_ok;
  double p[3] = {0, 0, 0}, d[3] = {0, 0, 0}, r1 = 0.0, r2 = 0.0;
  gc_kernelCall([&] { OUTSUR(&surface, &type, p, d, &r1, &r2, &sense, &ifail); });
  if (ifail != KERR_ok) return false;
  out->type = type;
  out->point = mgPoint_c(p);
  out->direction = mgVector_c(d);
  out->r1 = r1;
  out->r2 = r2;
  out->sense = sense;
  return true;
}

// For readers that have no way to report failure: they get a default SurfaceData instead of an
// error.
SurfaceData surfaceDataOrNone(int surface) {
  SurfaceData d;
  if (!surfaceData(surface, &d)) d = SurfaceData();
  return d;
}

}  // namespace gc_detail

int gcSurface_w::identity() const {
  return isType(gcEnt_w::surfaceType()) ? gcEnt_w::identity(2) : unknownType();
}

void gcSurface_w::destroy() { gc_detail::deleteEntity(tag()); }

gcSurface_w* gcSurface_w::copy() const {
  const int surface = tag();
  if (surface == 0) return nullptr;
  int result = 0, ifail = KERR_ok;
  gc_kernelCall([&] { COPYEN(&surface, &result, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcSurface_w>(result) : nullptr;
}

// gc_makeTransf hands over a transform that the caller owns; KernelTemp deletes it on every
// return. A map it refuses, such as one with a scale below 1e-8, ends here before the surface is
// touched.
gcSurface_w& gcSurface_w::operator*=(const mgXform_c& xform) {
  const int surface = tag();
  if (surface == 0) return *this;
  gc_detail::KernelTemp transf;
  if (!gc_makeTransf(&xform, transf.out())) return *this;
  const int t = transf.get();
  int ifail = KERR_ok;
  gc_kernelCall([&] { APPTRA(&surface, &t, &ifail); });
  return *this;
}

int gcSurface_w::parameterization(double urange[2], double vrange[2], int* uform, int* vform,
                                  gcIntList_c* uDegens, int* nuDegens, gcIntList_c* vDegens,
                                  int* nvDegens) const {
  const int surface = tag();
  double ur[2], vr[2];
  int forms[2], ul = 0, vl = 0, nul = 0, nvl = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENSUPA(&surface, ur, vr, forms, &ul, &nul, &vl, &nvl, &ifail); });
  // Nothing has been written to the caller yet, so a kernel error leaves every output and both
  // lists unchanged.
  if (ifail != KERR_ok) return 0;
  if (urange) std::copy(ur, ur + 2, urange);
  if (vrange) std::copy(vr, vr + 2, vrange);
  if (uform) *uform = forms[0];
  if (vform) *vform = forms[1];
  takeList(uDegens, ul);
  takeList(vDegens, vl);
  if (nuDegens) *nuDegens = nul;
  if (nvDegens) *nvDegens = nvl;
  return 1;
}

int gcSurface_w::isPeriodic(int* uPeriodic, int* vPeriodic) const {
  const int surface = tag();
  PK_SURF_params_t params{};
  const bool ok =
      gc_kernelCall([&] { return PK_SURF_ask_params(surface, &params); }) == KERR_ok;
  // Any value other than PK_PARAM_periodic_no_c counts as periodic. The test on ok comes first, so
  // a failed call gives 0 for both parameters.
  const int u = ok && params.periodic[0] != PK_PARAM_periodic_no_c;
  const int v = ok && params.periodic[1] != PK_PARAM_periodic_no_c;
  if (uPeriodic) *uPeriodic = u;
  if (vPeriodic) *vPeriodic = v;
  return u || v;
}

// The box is read even when clamp is 0, so the result then tells only whether the surface has a
// readable box, and pairs is not looked at.
int gcSurface_w::forceSpcurveToSurface(double* pairs, int count, int stride, int clamp) const {
  double ur[2], vr[2];
  int uform = 0, vform = 0;
  if (!parameterization(ur, vr, &uform, &vform, nullptr, nullptr, nullptr, nullptr)) return 0;
  if (!clamp) return 1;
  // Without room for a pair per entry there is nothing sound to clamp.
  if (!pairs || stride < 2 || count < 0) return 0;
  const bool uFree = periodicForm(uform), vFree = periodicForm(vform);
  // count is in doubles, not pairs: count 7 with stride 3 gives two pairs, at pairs[0] and
  // pairs[3], and the seventh double is left alone. The stride test above also keeps this division
  // from meeting zero.
  for (int i = 0; i < count / stride; ++i) {
    double* uv = pairs + static_cast<long>(i) * stride;
    // The box end is the first argument of std::max, so a NaN parameter comes out as the low end
    // instead of passing through.
    if (!uFree) uv[0] = std::min(std::max(ur[0], uv[0]), ur[1]);
    if (!vFree) uv[1] = std::min(std::max(vr[0], uv[1]), vr[1]);
  }
  return 1;
}

// A surface that cannot be read also gives 0, the same answer as one that is not reversed.
int gcSurface_w::oppositeSense() const {
  gc_detail::SurfaceData d;
  return gc_detail::surfaceData(tag(), &d) && d.sense == 0 ? 1 : 0;
}

int gcSurface_w::getAxis(mgPoint_c* point, mgUnitVector_c* dir) const {
  gc_detail::SurfaceData d;
  if (!gc_detail::surfaceData(tag(), &d)) return 0;
  // A plane passes the next test and has its outputs written, yet returns 0 because it has no
  // axis. Callers wanting the plane's data must therefore not rely on the result.
  const bool axial = d.type == cylinderType() || d.type == coneType() || d.type == torusType();
  if (!axial && d.type != planeType()) return 0;
  if (point) *point = d.point;
  if (dir) *dir = mgUnitVector_c(d.direction);
  return axial ? 1 : 0;
}

int gcSurface_w::getLinearDirection(mgUnitVector_c* dir, int allowPlane, int* isPlane) const {
  if (isPlane) *isPlane = 0;
  if (!dir) return 0;
  const int kind = identity();
  if (kind == planeType()) {
    if (!allowPlane) return 0;
    if (isPlane) *isPlane = 1;
    *dir = gc_wrap<gcPlane_w>(tag())->normal();
    return 1;
  }
  if (kind == cylinderType()) {
    gc_detail::SurfaceData d;
    if (!gc_detail::surfaceData(tag(), &d)) return 0;
    *dir = mgUnitVector_c(d.direction);
    return 1;
  }
  if (kind == extruType()) {
    gc_wrap<gcExtruSurface_w>(tag())->getExtruDirection(dir);
    return 1;
  }
  // Offsetting an extrusion along its normal keeps its straight lines parallel, so the base's
  // direction holds for the offset too. Only one level is followed: an offset of an offset, or of
  // a cylinder, gives 0.
  if (kind == offsetType()) {
    gcSurface_w* base = nullptr;
    double distance = 0.0;
    int flag = 0;
    gc_wrap<gcOffsetSurface_w>(tag())->getData(&base, &distance, &flag);
    if (!base || base->identity() != extruType()) return 0;
    gc_wrap<gcExtruSurface_w>(gc_tagOf(base))->getExtruDirection(dir);
    return 1;
  }
  return 0;
}

int gcSurface_w::isCylindricalInDir(const mgUnitVector_c& dir, int allowPlane,
                                    int* isPlane) const {
  int plane = 0;
  mgUnitVector_c v;
  if (!getLinearDirection(&v, allowPlane, &plane)) {
    if (isPlane) *isPlane = 0;
    return 0;
  }
  if (isPlane) *isPlane = plane;
  // The absolute cosine between two unit vectors, so dir and its opposite give the same answer.
  const double x = std::fabs(dir % v);
  // v is the plane's normal here, so the test is reversed: dir lies in the plane when the cosine
  // is near 0. With v = (0,0,1), dir (1,0,0) gives 0 and passes, while dir (0,0,1) gives 1 and
  // fails.
  if (allowPlane && plane) return x < 1e-8 ? 1 : 0;
  // A cosine above 0.99999999 allows an angle of about 1.4e-4 radians between dir and the
  // surface's direction.
  return x > 0.99999999 ? 1 : 0;
}
