// B-curves by their record (CRBSPC, OUBSPC) and knot insertion (ADPAPE; a
// surface is passed on to its own insertion).
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/BcurveRecord.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/BsurfaceRecord.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <algorithm>
#include <cmath>
#include <memory>

using noxk::BcurveRecord;
using noxk::CurvePayload;
using noxk::Session;

namespace {

// The knot ADPAPE is given may sit this far outside the range and still be
// the range's end.
constexpr double kRangeSlack = 1e-12;
// Knots closer than this are one knot for insertion.
constexpr double kKnotMerge = 1e-16;
// Tangent directions further apart than this (radians) are a break.
constexpr double kTangentBreak = 1e-8;

// The B-curve payload of an untrimmed B-curve entity, or null with *code.
CurvePayload* findBcurve(Session& s, int tag, int* code, noxk::Entity** e) {
  CurvePayload* c = noxk::findCurve(s, tag, code, e);
  if (!c) return nullptr;
  if (c->trimmed || noxk::asBspline(c->geom).IsNull()) {
    *code = KERR_wrong_class;
    return nullptr;
  }
  return c;
}

}  // namespace

extern "C" {

void CRBSPC(const int* dim, const int* order, const int* count, const double* coords,
            const double* knots, const int* nprops, const int* props, PK_ENTITY_t* curve,
            int* ifail) {
  NOXK_KI_ENTRY("CRBSPC", ifail, true, [&]() -> int {
    if (!curve) return KERR_null_argument;
    *curve = 0;
    if (!dim || !order || !count || !coords || !knots || !nprops) return KERR_null_argument;
    if (*nprops < 0 || (*nprops > 0 && !props)) return KERR_null_argument;
    BcurveRecord r;
    r.dim = *dim;
    r.order = *order;
    r.count = *count;
    for (int i = 0; i < *nprops; ++i) {
      if (props[i] != TOKEN_BCURVE_periodic) return KERR_bad_argument;
      r.periodic = true;
    }
    if ((r.dim != 3 && r.dim != 4) || r.order < 2 || r.order > KBCURVE_max_order ||
        r.count < 2 || r.count > (1 << 20))
      return KERR_bad_argument;
    r.coords.assign(coords, coords + r.count * r.dim);
    r.knots.assign(knots, knots + (r.periodic ? r.count + 1 : r.count + r.order));
    int code = KERR_ok;
    Handle(Geom_BSplineCurve) g = noxk::curveFromRecord(r, &code);
    if (g.IsNull()) return code;
    *curve = noxk::newCurveEntity(Session::get(), g);
    return KERR_ok;
  });
}

void OUBSPC(const PK_ENTITY_t* curve, int* coords, int* dim, int* order, int* count,
            int* knots, int* props, int* nprops, int* ifail) {
  NOXK_KI_ENTRY("OUBSPC", ifail, true, [&]() -> int {
    if (!coords || !knots || !props) return KERR_null_argument;
    *coords = *knots = *props = 0;
    if (!curve || !dim || !order || !count || !nprops) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::Entity* e = nullptr;
    CurvePayload* c = findBcurve(s, *curve, &code, &e);
    if (!c) return code;
    BcurveRecord r;
    noxk::recordFromCurve(c->geom, &r);
    std::vector<int> tokens;
    if (r.periodic) tokens.push_back(TOKEN_BCURVE_periodic);
    noxk::MadeLists made(s);
    const int coordList = noxk::newRealList(s, r.coords, made.tags());
    const int knotList = noxk::newRealList(s, r.knots, made.tags());
    const int propList = noxk::newIntList(s, LIST_TYPE_int, tokens, made.tags());
    made.keep();
    *coords = coordList;
    *knots = knotList;
    *props = propList;
    *dim = r.dim;
    *order = r.order;
    *count = r.count;
    *nprops = static_cast<int>(tokens.size());
    return KERR_ok;
  });
}

void ADPAPE(const PK_ENTITY_t* entity, const double* value, const int* token, int* ifail) {
  NOXK_KI_ENTRY("ADPAPE", ifail, true, [&]() -> int {
    if (!entity || !value || !token) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::Entity* e = nullptr;
    if (noxk::findSurface(s, *entity, &code))
      return noxk::insertSurfaceKnot(s, *entity, *value, *token);
    CurvePayload* c = findBcurve(s, *entity, &code, &e);
    if (!c) return code;
    // An SP-curve's B-spline form is a view of its parameter-space curve;
    // refining the view alone would part the two.
    if (e->cls == PK_CLASS_spcurve) return KERR_wrong_class;
    if (*token != TOKEN_KNOT_curve || !std::isfinite(*value)) return KERR_bad_argument;
    // Attached geometry changes with its body, never on its own.
    if (e->owner != 0) return KERR_bad_argument;
    Handle(Geom_BSplineCurve) b =
        Handle(Geom_BSplineCurve)::DownCast(noxk::asBspline(c->geom)->Copy());
    double lo = b->FirstParameter(), hi = b->LastParameter(), u = *value;
    if (u < lo - kRangeSlack || u > hi + kRangeSlack) return KERR_bad_argument;
    u = std::fmin(std::fmax(u, lo), hi);
    // OCCT caps a knot's multiplicity without a word: a refusal shows as a
    // curve that did not grow.
    const int before = b->NbPoles();
    b->InsertKnot(u, 1, kKnotMerge, Standard_True);
    if (b->NbPoles() == before) return KERR_bcurve_knot_refused;
    noxk::replaceCurveGeometry(s, *e, *c, b);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_BCURVE_find_g1_discontinuity(PK_CURVE_t bcurve, int* n_params,
                                                 double** params) {
  NOXK_PK_ENTRY("PK_BCURVE_find_g1_discontinuity", true, [&]() -> int {
    if (!n_params || !params) return KERR_null_argument;
    *n_params = 0;
    *params = nullptr;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::Entity* e = nullptr;
    CurvePayload* c = findBcurve(s, bcurve, &code, &e);
    if (!c) return code;
    Handle(Geom_BSplineCurve) b = noxk::asBspline(c->geom);
    // Only knots of multiplicity degree or more can break the tangent.
    std::vector<double> found;
    for (int i = 2; i < b->NbKnots(); ++i) {
      if (b->Multiplicity(i) < b->Degree()) continue;
      gp_Pnt p;
      gp_Vec left, right;
      b->LocalD1(b->Knot(i), i - 1, i, p, left);
      b->LocalD1(b->Knot(i), i, i + 1, p, right);
      if (left.Magnitude() < gp::Resolution() || right.Magnitude() < gp::Resolution() ||
          left.Angle(right) > kTangentBreak)
        found.push_back(b->Knot(i));
    }
    if (found.empty()) return KERR_ok;
    double* out = noxk::newCallerArray<double>(found.size());
    std::copy(found.begin(), found.end(), out);
    *params = out;
    *n_params = static_cast<int>(found.size());
    return KERR_ok;
  });
}

}  // extern "C"
