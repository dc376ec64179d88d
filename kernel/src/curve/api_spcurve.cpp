// SP-curves from parameter-space data (CRSPCU) and their data (OUSPCU).
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/SpcurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <cmath>
#include <vector>

using noxk::Session;

namespace {

// More control points than this are no parameter-space curve a caller
// hands over; the bound keeps the view's approximation bounded work.
constexpr int kMaxPoles = 100000;

}  // namespace

extern "C" {

// Turns the caller's B-curve data into one parameter-space curve, cuts it up when split is
// nonzero, and makes one SP-curve entity per piece. The tags come back in a single list, even when
// there is only one.
void CRSPCU(const PK_ENTITY_t* surface, const int* dim, const int* order, const int* count,
            const double* coords, const double* knots, const int* periodic, const int* split,
            PK_ENTITY_t* curves, int* ncurves, int* ifail) {
  NOXK_KI_ENTRY("CRSPCU", ifail, true, [&]() -> int {
    if (!curves || !ncurves) return KERR_null_argument;
    *curves = 0;
    *ncurves = 0;
    if (!surface || !dim || !order || !count || !coords || !knots || !periodic || !split)
      return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* sp = noxk::findSurface(s, *surface, &code);
    if (!sp) return code;
    // These numbers size the reads from coords and knots below, so they must be in range before
    // either array is touched.
    if ((*dim != 2 && *dim != 3) || *order < 2 || *order > KBCURVE_max_order || *count < 2 ||
        *count > kMaxPoles)
      return KERR_bad_argument;
    noxk::BcurveRecord r;
    r.dim = *dim;
    r.order = *order;
    r.count = *count;
    r.periodic = *periodic != 0;
    r.coords.assign(coords, coords + static_cast<std::size_t>(*count) * *dim);
    // A periodic curve takes count + 1 knots, any other count + order: 7 control points of order 4
    // need 8 knots or 11. The caller's array must be at least that long.
    const int nk = r.periodic ? *count + 1 : *count + *order;
    r.knots.assign(knots, knots + nk);
    for (double v : r.coords)
      if (!std::isfinite(v)) return KERR_bad_argument;
    Handle(Geom2d_BSplineCurve) uv = noxk::uvFromRecord(r, &code);
    if (uv.IsNull()) return code;
    std::vector<Handle(Geom2d_BSplineCurve)> pieces;
    if (*split) pieces = noxk::uvPieces(uv);
    else pieces.push_back(uv);
    // Each tag goes into made as soon as its entity exists, so the early return inside the loop
    // still has the earlier pieces on record.
    noxk::MadeLists made(s, {curves});
    std::vector<int> tags;
    for (const auto& piece : pieces) {
      // Each piece gets a surface copy of its own, shared neither with the caller's surface entity
      // nor with the other pieces.
      auto own = Handle(Geom_Surface)::DownCast(sp->geom->Copy());
      const int tag = noxk::newSpcurveEntity(s, piece, own, &code);
      if (tag == 0) return code;
      made.tags()->push_back(tag);
      tags.push_back(tag);
    }
    *curves = noxk::newIntList(s, LIST_TYPE_tag, tags, made.tags());
    *ncurves = static_cast<int>(tags.size());
    // Comes after the list is built, the last step that can fail; moving it earlier would give up
    // the record of the new entities too soon.
    made.keep();
    return KERR_ok;
  });
}

void OUSPCU(const PK_ENTITY_t* curve, int* coords, int* dim, int* order, int* count, int* knots,
            int* periodic, int* ifail) {
  NOXK_KI_ENTRY("OUSPCU", ifail, true, [&]() -> int {
    // The two list outputs are tested ahead of the rest so that they can be zeroed before any
    // other argument is refused.
    if (!coords || !knots) return KERR_null_argument;
    *coords = *knots = 0;
    if (!curve || !dim || !order || !count || !periodic) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SpcurvePayload* c = noxk::findSpcurve(s, *curve, &code);
    if (!c) return code;
    const noxk::BcurveRecord r = noxk::recordFromUv(c->uv);
    noxk::MadeLists made(s, {coords, knots});
    *coords = noxk::newRealList(s, r.coords, made.tags());
    *knots = noxk::newRealList(s, r.knots, made.tags());
    // The plain numbers are written only after both lists exist, so a failed call leaves them
    // untouched.
    made.keep();
    *dim = r.dim;
    *order = r.order;
    *count = r.count;
    *periodic = r.periodic ? 1 : 0;
    return KERR_ok;
  });
}

}  // extern "C"
