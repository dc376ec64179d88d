// B-surfaces by their record (CRBSPS, OUBSPS) and knot insertion into them.
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/BsurfaceRecord.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <algorithm>
#include <cmath>
#include <memory>

using noxk::BsurfaceRecord;
using noxk::Session;
using noxk::SurfacePayload;

namespace {

// The knot ADPAPE is given may sit this far outside the range and still be
// the range's end.
constexpr double kRangeSlack = 1e-12;
// Knots closer than this are one knot for insertion.
constexpr double kKnotMerge = 1e-16;

}  // namespace

namespace noxk {

// The insertion is done on a copy that replaces p->geom only at the end, so every error return
// leaves the entity's surface as it was. The surface itself is checked first: a bad tag or a wrong
// class is reported ahead of a bad token or value.
int insertSurfaceKnot(Session& s, int tag, double value, int token) {
  int code = KERR_ok;
  Entity* e = nullptr;
  SurfacePayload* p = findSurface(s, tag, &code, &e);
  if (!p) return code;
  Handle(Geom_BSplineSurface) view = asBsplineSurface(p->geom);
  if (view.IsNull()) return KERR_wrong_class;
  if ((token != TOKEN_KNOT_surf_u && token != TOKEN_KNOT_surf_v) || !std::isfinite(value))
    return KERR_bad_argument;
  // Attached geometry changes with its body, never on its own.
  if (e->owner != 0) return KERR_bad_argument;
  // view is left alone and only this copy is edited, because a refused knot is noticed after the
  // insertion has been tried.
  Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(view->Copy());
  const bool inU = token == TOKEN_KNOT_surf_u;
  double u0, u1, v0, v1;
  b->Bounds(u0, u1, v0, v1);
  const double lo = inU ? u0 : v0, hi = inU ? u1 : v1;
  if (value < lo - kRangeSlack || value > hi + kRangeSlack) return KERR_bad_argument;
  // A value let through by the slack is pulled onto the end: in the range [0, 1], 1 + 5e-13 is
  // accepted and becomes exactly 1.
  value = std::fmin(std::fmax(value, lo), hi);
  // OCCT caps a knot's multiplicity without a word: a refusal shows as a
  // net that did not grow.
  const int before = inU ? b->NbUPoles() : b->NbVPoles();
  // The last argument makes OCCT add to the multiplicity of a knot that already exists. Without
  // it, asking for multiplicity 1 at an existing knot would change nothing.
  if (inU) b->InsertUKnot(value, 1, kKnotMerge, Standard_True);
  else b->InsertVKnot(value, 1, kKnotMerge, Standard_True);
  if ((inU ? b->NbUPoles() : b->NbVPoles()) == before) return KERR_bcurve_knot_refused;
  p->geom = b;
  return KERR_ok;
}

}  // namespace noxk

extern "C" {

// The array lengths are not passed in: they follow from the counts, orders and periodic flags, so
// the caller's arrays must match them.
void CRBSPS(const int* dim, const int* orderU, const int* orderV, const int* nU, const int* nV,
            const double* coords, const double* knotsU, const double* knotsV, const int* nprops,
            const int* props, PK_ENTITY_t* surface, int* ifail) {
  NOXK_KI_ENTRY("CRBSPS", ifail, true, [&]() -> int {
    if (!surface) return KERR_null_argument;
    *surface = 0;
    if (!dim || !orderU || !orderV || !nU || !nV || !coords || !knotsU || !knotsV || !nprops)
      return KERR_null_argument;
    if (*nprops < 0 || (*nprops > 0 && !props)) return KERR_null_argument;
    BsurfaceRecord r;
    r.dim = *dim;
    r.orderU = *orderU;
    r.orderV = *orderV;
    r.nU = *nU;
    r.nV = *nV;
    // A repeated token just sets its flag again, while an unknown one refuses the whole call. The
    // flags must be known before the knots are copied, since they decide how many are read.
    for (int i = 0; i < *nprops; ++i) {
      if (props[i] == TOKEN_BSURF_periodic_u) r.periodicU = true;
      else if (props[i] == TOKEN_BSURF_periodic_v) r.periodicV = true;
      else return KERR_bad_argument;
    }
    // These limits have to hold before the copies below, which read as many doubles as the counts
    // say. An order is the degree plus one, so the least order, 2, is linear.
    if ((r.dim != 3 && r.dim != 4) || r.orderU < 2 || r.orderU > KBCURVE_max_order ||
        r.orderV < 2 || r.orderV > KBCURVE_max_order || r.nU < 2 || r.nV < 2 ||
        r.nU > KBSURF_max_count || r.nV > KBSURF_max_count)
      return KERR_bad_argument;
    // The cast comes first so that the whole product is formed in size_t. A 4 by 3 net with dim 3
    // reads 36 doubles.
    r.coords.assign(coords, coords + static_cast<std::size_t>(r.nU) * r.nV * r.dim);
    // With nU = 4 and orderU = 4, an open direction reads 8 knots and a periodic one 5.
    r.knotsU.assign(knotsU, knotsU + (r.periodicU ? r.nU + 1 : r.nU + r.orderU));
    r.knotsV.assign(knotsV, knotsV + (r.periodicV ? r.nV + 1 : r.nV + r.orderV));
    int code = KERR_ok;
    Handle(Geom_BSplineSurface) g = noxk::surfaceFromRecord(r, &code);
    if (g.IsNull()) return code;
    *surface = noxk::newSurfaceEntity(Session::get(), g);
    return KERR_ok;
  });
}

void OUBSPS(const PK_ENTITY_t* surface, int* coords, int* dim, int* orderU, int* orderV, int* nU,
            int* nV, int* knotsU, int* knotsV, int* props, int* nprops, int* ifail) {
  NOXK_KI_ENTRY("OUBSPS", ifail, true, [&]() -> int {
    // The four list outputs are cleared before the remaining arguments are looked at, so later
    // refusals leave them 0.
    if (!coords || !knotsU || !knotsV || !props) return KERR_null_argument;
    *coords = *knotsU = *knotsV = *props = 0;
    if (!surface || !dim || !orderU || !orderV || !nU || !nV || !nprops)
      return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(s, *surface, &code);
    if (!p) return code;
    BsurfaceRecord r;
    if (!noxk::recordFromSurface(p->geom, &r)) return KERR_wrong_class;
    std::vector<int> tokens;
    if (r.periodicU) tokens.push_back(TOKEN_BSURF_periodic_u);
    if (r.periodicV) tokens.push_back(TOKEN_BSURF_periodic_v);
    noxk::MadeLists made(s);
    // The new tags stay in locals until keep() has run, and only then reach the caller. The
    // property list is requested even when neither direction is periodic, with *nprops then 0.
    const int c = noxk::newRealList(s, r.coords, made.tags());
    const int ku = noxk::newRealList(s, r.knotsU, made.tags());
    const int kv = noxk::newRealList(s, r.knotsV, made.tags());
    const int t = noxk::newIntList(s, LIST_TYPE_int, tokens, made.tags());
    made.keep();
    *coords = c;
    *knotsU = ku;
    *knotsV = kv;
    *props = t;
    *dim = r.dim;
    *orderU = r.orderU;
    *orderV = r.orderV;
    *nU = r.nU;
    *nV = r.nV;
    *nprops = static_cast<int>(tokens.size());
    return KERR_ok;
  });
}

}  // extern "C"
