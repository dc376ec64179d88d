// OUBSSU: a B-surface of a region of any surface, exact where OCCT has the
// exact form and otherwise approximated within the caller's tolerance.
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_surface.h"
#include "kernel/api/tokens_surface.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/BsurfaceRecord.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// A range end may lie this far (relative, floor 1) outside the box.
constexpr double kRangeSlack = 1e-9;
// A range this close to the period is the whole period.
constexpr double kWholePeriod = 1e-9;
// Approximation settings: cubic-ish pieces continuous in tangent, with
// enough segments for the curved surfaces callers hand over (offsets of
// B-surfaces, blends).
constexpr int kApproxDegree = 7;
constexpr int kApproxSegments = 64;

struct Region {
  double u0, u1, v0, v1;
};

int readRange(const double* r, double lo, double hi, bool periodic, double* a, double* b) {
  if (!std::isfinite(r[0]) || !std::isfinite(r[1]) || !(r[1] > r[0])) return KERR_bad_argument;
  const double slack = kRangeSlack * std::max(1.0, hi - lo);
  if (periodic) {
    if (r[1] - r[0] > hi - lo + slack) return KERR_bad_argument;
  } else if (r[0] < lo - slack || r[1] > hi + slack) {
    return KERR_bad_argument;
  }
  *a = periodic ? r[0] : std::max(r[0], lo);
  *b = periodic ? std::min(r[1], r[0] + (hi - lo)) : std::min(r[1], hi);
  return KERR_ok;
}

// The exact B-surface of the region, or null when OCCT has no exact form.
Handle(Geom_BSplineSurface) exactForm(const Handle(Geom_Surface)& g, const Region& r, bool wholeU,
                                      bool wholeV) {
  if (Handle(Geom_OffsetSurface)::DownCast(g)) return nullptr;  // never exact here
  try {
    Handle(Geom_Surface) piece = g;
    if (!wholeU || !wholeV) {
      if (wholeU) piece = new Geom_RectangularTrimmedSurface(g, r.v0, r.v1, Standard_False);
      else if (wholeV) piece = new Geom_RectangularTrimmedSurface(g, r.u0, r.u1, Standard_True);
      else piece = new Geom_RectangularTrimmedSurface(g, r.u0, r.u1, r.v0, r.v1);
    }
    return GeomConvert::SurfaceToBSplineSurface(piece);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

Handle(Geom_BSplineSurface) approximation(const Handle(Geom_Surface)& g, const Region& r,
                                          double tol) {
  Handle(Geom_Surface) piece = new Geom_RectangularTrimmedSurface(g, r.u0, r.u1, r.v0, r.v1);
  GeomConvert_ApproxSurface approx(piece, tol, GeomAbs_C1, GeomAbs_C1, kApproxDegree,
                                   kApproxDegree, kApproxSegments, 1);
  // An approximation that misses the tolerance is no answer: it would be
  // handed on as if it were the surface.
  if (!approx.HasResult() || !(approx.MaxError() <= tol)) return nullptr;
  return approx.Surface();
}

}  // namespace

extern "C" {

void OUBSSU(const PK_SURF_t* surface, const double* urange, const double* vrange,
            const double* tolerance, const int* ntokens, const int* tokens, PK_ENTITY_t* coords,
            int* dim, int* orderU, int* orderV, int* nU, int* nV, PK_ENTITY_t* knotsU,
            PK_ENTITY_t* knotsV, PK_ENTITY_t* props, int* nprops, int* ifail) {
  NOXK_KI_ENTRY("OUBSSU", ifail, true, [&]() -> int {
    if (!coords || !knotsU || !knotsV || !props) return KERR_null_argument;
    *coords = *knotsU = *knotsV = *props = 0;
    if (!surface || !urange || !vrange || !tolerance || !ntokens || !dim || !orderU ||
        !orderV || !nU || !nV || !nprops)
      return KERR_null_argument;
    if (*ntokens < 0 || (*ntokens > 0 && !tokens)) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* p = noxk::findSurface(s, *surface, &code);
    if (!p) return code;
    if (!std::isfinite(*tolerance) || !(*tolerance > 0.0)) return KERR_bad_argument;
    bool keepU = false, keepV = false;
    for (int i = 0; i < *ntokens; ++i) {
      if (tokens[i] == TOKEN_BSSU_keep_periodic_u) keepU = true;
      else if (tokens[i] == TOKEN_BSSU_keep_periodic_v) keepV = true;
      else return KERR_bad_argument;
    }
    double bu0, bu1, bv0, bv1;
    noxk::surfaceBox(*p, &bu0, &bu1, &bv0, &bv1);
    const bool perU = noxk::isUPeriodicSurface(*p), perV = noxk::isVPeriodicSurface(*p);
    Region r{};
    if (int c = readRange(urange, bu0, bu1, perU, &r.u0, &r.u1)) return c;
    if (int c = readRange(vrange, bv0, bv1, perV, &r.v0, &r.v1)) return c;
    const bool wholeU = keepU && perU && std::abs((r.u1 - r.u0) - (bu1 - bu0)) < kWholePeriod;
    const bool wholeV = keepV && perV && std::abs((r.v1 - r.v0) - (bv1 - bv0)) < kWholePeriod;
    Handle(Geom_BSplineSurface) b = exactForm(p->geom, r, wholeU, wholeV);
    if (b.IsNull()) b = approximation(p->geom, r, *tolerance);
    if (b.IsNull()) return KERR_geometry_failure;
    // A whole period kept periodic: OCCT may hand the closed form clamped.
    if (wholeU && !b->IsUPeriodic() && b->IsUClosed()) b->SetUPeriodic();
    if (wholeV && !b->IsVPeriodic() && b->IsVClosed()) b->SetVPeriodic();
    // And a direction not asked to stay periodic is clamped.
    if (!wholeU && b->IsUPeriodic()) b->SetUNotPeriodic();
    if (!wholeV && b->IsVPeriodic()) b->SetVNotPeriodic();
    noxk::BsurfaceRecord rec;
    if (!noxk::recordFromSurface(b, &rec)) return KERR_geometry_failure;
    std::vector<int> kept;
    if (rec.periodicU) kept.push_back(TOKEN_BSURF_periodic_u);
    if (rec.periodicV) kept.push_back(TOKEN_BSURF_periodic_v);
    noxk::MadeLists made(s, {coords, knotsU, knotsV, props});
    *coords = noxk::newRealList(s, rec.coords, made.tags());
    *knotsU = noxk::newRealList(s, rec.knotsU, made.tags());
    *knotsV = noxk::newRealList(s, rec.knotsV, made.tags());
    *props = noxk::newIntList(s, LIST_TYPE_int, kept, made.tags());
    made.keep();
    *dim = rec.dim;
    *orderU = rec.orderU;
    *orderV = rec.orderV;
    *nU = rec.nU;
    *nV = rec.nV;
    *nprops = static_cast<int>(kept.size());
    return KERR_ok;
  });
}

}  // extern "C"
