// Intersections of two curves (INCUCU, PK_CURVE_intersect_curve).
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurveQuery.h"
#include "kernel/src/core/Memory.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <Extrema_ExtCC.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

using noxk::CurvePayload;
using noxk::CurvePiece;
using noxk::Session;

namespace {

constexpr double kMeet = KCURVE_meet_tolerance;
// Two hits this close are one.
constexpr double kSameHit = 10.0 * KCURVE_meet_tolerance;
// Unit tangents whose cross product is shorter than this touch rather than
// cross.
constexpr double kTangentSine = 1e-6;
constexpr double kParamTol = 1e-9;

struct Hit {
  double ta = 0.0, tb = 0.0;
  gp_Pnt p;
  int kind = TOKEN_INCUCU_simple;
  bool endOfA = false;  // the hit is the end point of a's piece
};

// The parameter of the point of the piece nearest to p, and its distance.
double nearestOnPiece(const CurvePiece& piece, const gp_Pnt& p, double* t) {
  if (piece.t1 - piece.t0 <= kParamTol) {
    *t = piece.t0;
  } else if (noxk::nearestParameterOnPiece(piece.basis, p, piece.t0, piece.t1, t) != KERR_ok) {
    *t = piece.t0;
  }
  return piece.basis->Value(*t).Distance(p);
}

// A parameter of a periodic basis brought into the piece where it can be.
double intoPiece(const CurvePiece& piece, double t) {
  if (!piece.basis->IsPeriodic()) return t;
  const double period = piece.basis->Period();
  while (t < piece.t0 - kParamTol) t += period;
  while (t > piece.t1 + kParamTol) t -= period;
  return t;
}

bool insideBox(const double* box, const gp_Pnt& p) {
  if (!box) return true;
  const double v[3] = {p.X(), p.Y(), p.Z()};
  for (int i = 0; i < 3; ++i)
    if (v[i] < box[i] - kMeet || v[i] > box[i + 3] + kMeet) return false;
  return true;
}

bool tangentAt(const CurvePiece& a, const CurvePiece& b, const Hit& h) {
  gp_Pnt p;
  gp_Vec da, db;
  a.basis->D1(h.ta, p, da);
  b.basis->D1(h.tb, p, db);
  if (da.Magnitude() < gp::Resolution() || db.Magnitude() < gp::Resolution()) return false;
  return da.Normalized().Crossed(db.Normalized()).Magnitude() < kTangentSine;
}

// A stretch of a piece small enough that the extrema of two of them find
// every meeting: a quarter of a polynomial span of a B-curve, or of the
// piece of any other curve; with its box grown by the meeting tolerance.
struct Span {
  double t0 = 0.0, t1 = 0.0;
  Bnd_Box box;
};

std::vector<Span> spansOf(const CurvePiece& piece) {
  std::vector<double> cuts{piece.t0};
  if (auto bs = Handle(Geom_BSplineCurve)::DownCast(piece.basis)) {
    for (int k = 1; k <= bs->NbKnots(); ++k) {
      const double t = intoPiece(piece, bs->Knot(k));
      if (t > piece.t0 + kParamTol && t < piece.t1 - kParamTol) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
  }
  cuts.push_back(piece.t1);
  // Each span quartered, so that a span of a B-curve that bends back and
  // forth (a cubic span crosses a line up to three times) leaves the extrema
  // no two solutions to choose between.
  constexpr int parts = 4;
  constexpr std::size_t kMaxSpans = 256;  // bounds the pairs tried on long B-curves
  std::vector<Span> spans;
  GeomAdaptor_Curve adaptor(piece.basis);
  for (std::size_t i = 0; i + 1 < cuts.size() && spans.size() < kMaxSpans; ++i)
    for (int k = 0; k < parts; ++k) {
      Span sp;
      sp.t0 = cuts[i] + (cuts[i + 1] - cuts[i]) * k / parts;
      sp.t1 = k + 1 == parts ? cuts[i + 1] : cuts[i] + (cuts[i + 1] - cuts[i]) * (k + 1) / parts;
      if (sp.t1 - sp.t0 <= kParamTol) continue;
      BndLib_Add3dCurve::Add(adaptor, sp.t0, sp.t1, kMeet, sp.box);
      spans.push_back(sp);
    }
  if (spans.size() >= kMaxSpans) {
    // Too many spans to pair up: the whole piece as one.
    spans.assign(1, Span{piece.t0, piece.t1, Bnd_Box()});
    BndLib_Add3dCurve::Add(adaptor, piece.t0, piece.t1, kMeet, spans[0].box);
  }
  return spans;
}

// Every place where the two pieces meet, in order along a.
std::vector<Hit> intersect(const CurvePiece& a, const CurvePiece& b) {
  std::vector<Hit> cands;
  auto addFromA = [&](double ta, bool endOfA) {
    Hit h;
    h.ta = ta;
    h.p = a.basis->Value(ta);
    h.endOfA = endOfA;
    if (nearestOnPiece(b, h.p, &h.tb) <= kMeet) cands.push_back(h);
  };
  // The ends of each piece where they lie on the other: meeting at an end,
  // and the bounds of any stretch the two share.
  addFromA(a.t0, false);
  addFromA(a.t1, true);
  for (double tb : {b.t0, b.t1}) {
    Hit h;
    h.tb = tb;
    h.p = b.basis->Value(tb);
    if (nearestOnPiece(a, h.p, &h.ta) <= kMeet) cands.push_back(h);
  }
  // Crossings and touches inside the pieces, span against span: OCCT's
  // extrema of a whole line against a whole B-curve report one local
  // solution where there are several, and spans that cannot meet are
  // skipped on their boxes.
  if (a.t1 - a.t0 > kParamTol && b.t1 - b.t0 > kParamTol) {
    const std::vector<Span> spansA = spansOf(a), spansB = spansOf(b);
    for (const Span& sa : spansA)
      for (const Span& sb : spansB) {
        if (sa.box.IsOut(sb.box)) continue;
        GeomAPI_ExtremaCurveCurve ext(a.basis, b.basis, sa.t0, sa.t1, sb.t0, sb.t1);
        if (ext.Extrema().IsParallel()) continue;  // a shared stretch: its ends are found above
        for (int i = 1; i <= ext.NbExtrema(); ++i) {
          if (ext.Distance(i) > kMeet) continue;
          Hit h;
          ext.Parameters(i, h.ta, h.tb);
          h.ta = intoPiece(a, h.ta);
          h.tb = intoPiece(b, h.tb);
          if (h.ta < a.t0 - kParamTol || h.ta > a.t1 + kParamTol || h.tb < b.t0 - kParamTol ||
              h.tb > b.t1 + kParamTol)
            continue;
          h.p = a.basis->Value(h.ta);
          cands.push_back(h);
        }
      }
  }
  std::stable_sort(cands.begin(), cands.end(),
                   [](const Hit& x, const Hit& y) { return x.ta < y.ta; });
  // One hit per place; the two ends of a closed piece stay apart for now,
  // as they may bound a stretch the pieces share all round.
  std::vector<Hit> hits;
  for (const Hit& h : cands) {
    bool same = false;
    for (Hit& k : hits) {
      if (k.p.Distance(h.p) > kSameHit) continue;
      if (std::fabs(k.ta - h.ta) > kParamTol && (h.endOfA || k.endOfA)) continue;
      k.endOfA = k.endOfA || h.endOfA;
      same = true;
      break;
    }
    if (!same) hits.push_back(h);
  }
  // Stretches: between neighbouring hits whose middle lies on b too.
  std::vector<bool> stretchAfter(hits.size(), false);
  for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
    if (hits[i + 1].ta - hits[i].ta <= kParamTol) continue;
    double tm = 0.5 * (hits[i].ta + hits[i + 1].ta), tb = 0.0;
    stretchAfter[i] = nearestOnPiece(b, a.basis->Value(tm), &tb) <= kMeet;
  }
  std::vector<Hit> out;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const bool before = i > 0 && stretchAfter[i - 1];
    const bool after = stretchAfter[i];
    Hit h = hits[i];
    if (before && after) continue;  // inside one stretch
    if (after)
      h.kind = TOKEN_INCUCU_coincident_start;
    else if (before)
      h.kind = TOKEN_INCUCU_coincident_end;
    else if (a.closed && h.endOfA && !out.empty() && out.front().p.Distance(h.p) <= kSameHit &&
             out.front().kind != TOKEN_INCUCU_coincident_start)
      continue;  // the seam of a closed piece, met once
    else
      h.kind = tangentAt(a, b, h) ? TOKEN_INCUCU_tangent : TOKEN_INCUCU_simple;
    out.push_back(h);
  }
  return out;
}

}  // namespace

extern "C" {

void INCUCU(const PK_ENTITY_t* a, const double* ends_a, const PK_ENTITY_t* b,
            const double* ends_b, const int* option, const double* box, PK_ENTITY_t* points,
            PK_ENTITY_t* params_a, PK_ENTITY_t* params_b, PK_ENTITY_t* kinds, int* count,
            int* ifail) {
  (void)option;
  NOXK_KI_ENTRY("INCUCU", ifail, true, [&]() -> int {
    if (!points || !params_a || !params_b || !kinds || !count) return KERR_null_argument;
    *points = *params_a = *params_b = *kinds = 0;
    *count = 0;
    if (!a || !b) return KERR_null_argument;
    if (box) {
      for (int i = 0; i < 6; ++i)
        if (!std::isfinite(box[i])) return KERR_bad_argument;
      for (int i = 0; i < 3; ++i)
        if (box[i] > box[i + 3]) return KERR_bad_argument;
    }
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* ca = noxk::findCurve(s, *a, &code);
    if (!ca) return code;
    CurvePayload* cb = noxk::findCurve(s, *b, &code);
    if (!cb) return code;
    CurvePiece pa, pb;
    code = noxk::curvePiece(*ca, ends_a, &pa);
    if (code == KERR_ok) code = noxk::curvePiece(*cb, ends_b, &pb);
    if (code != KERR_ok) return code;

    std::vector<Hit> hits = intersect(pa, pb);
    noxk::HitLists out;
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const Hit& h = hits[i];
      if (h.kind == TOKEN_INCUCU_coincident_start) {
        // A stretch stays whole or goes: both ends inside the box.
        if (i + 1 >= hits.size() || !insideBox(box, h.p) || !insideBox(box, hits[i + 1].p)) {
          ++i;
          continue;
        }
      } else if (!insideBox(box, h.p)) {
        continue;
      }
      out.points.insert(out.points.end(), {h.p.X(), h.p.Y(), h.p.Z()});
      out.first.push_back(h.ta);
      out.second.push_back(h.tb);
      out.kinds.push_back(h.kind);
    }
    noxk::handOutHits(s, out, points, params_a, params_b, kinds, count);
    return KERR_ok;
  });
}

}  // extern "C"

namespace {

// The piece of the curve over PK_ bounds (null: its interval), in six-letter
// parameters.
int pkPiece(const CurvePayload& c, const double* bounds, CurvePiece* piece) {
  int code = noxk::curvePiece(c, nullptr, piece);
  if (code != KERR_ok || !bounds) return code;
  if (!std::isfinite(bounds[0]) || !std::isfinite(bounds[1]) || bounds[1] < bounds[0])
    return KERR_bad_argument;
  double a = noxk::pkToKiParameter(c, bounds[0]), b = noxk::pkToKiParameter(c, bounds[1]);
  if (a > b) std::swap(a, b);
  if (a < piece->t0 - kParamTol || b > piece->t1 + kParamTol) return KERR_bad_argument;
  piece->closed = piece->closed && a <= piece->t0 + kParamTol && b >= piece->t1 - kParamTol;
  piece->t0 = std::max(a, piece->t0);
  piece->t1 = std::min(b, piece->t1);
  return KERR_ok;
}

template <class T>
T* callerCopy(const std::vector<T>& v) {
  T* out = noxk::newCallerArray<T>(v.size());
  std::copy(v.begin(), v.end(), out);
  return out;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_CURVE_intersect_curve(PK_ENTITY_t curve1, const double* bounds1,
                                         PK_ENTITY_t curve2, const double* bounds2,
                                         const PK_CURVE_intersect_curve_o_t* options, int* n,
                                         double** points, double** params1, double** params2,
                                         int** kinds) {
  NOXK_PK_ENTRY("PK_CURVE_intersect_curve", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    for (double** out : {points, params1, params2})
      if (out) *out = nullptr;
    if (kinds) *kinds = nullptr;
    if (options && options->o_t_version != 1) return KERR_bad_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* ca = noxk::findCurve(s, curve1, &code);
    if (!ca) return code;
    CurvePayload* cb = noxk::findCurve(s, curve2, &code);
    if (!cb) return code;
    Handle(Geom_Plane) plane;
    if (options && options->plane) {
      noxk::SurfacePayload* sp = noxk::findSurface(s, options->plane, &code);
      if (!sp) return code;
      plane = Handle(Geom_Plane)::DownCast(sp->geom);
      if (plane.IsNull()) return KERR_bad_argument;
    }
    CurvePiece pa, pb;
    code = pkPiece(*ca, bounds1, &pa);
    if (code == KERR_ok) code = pkPiece(*cb, bounds2, &pb);
    if (code != KERR_ok) return code;

    struct PkHit {
      double u, v;
      gp_Pnt p;
      int kind;
    };
    std::vector<PkHit> hits;
    for (const Hit& h : intersect(pa, pb)) {
      if (!plane.IsNull() && plane->Pln().Distance(h.p) > kMeet) continue;
      hits.push_back({noxk::pkToKiParameter(*ca, h.ta), noxk::pkToKiParameter(*cb, h.tb), h.p,
                      h.kind});
    }
    // In PK_ order along the first curve, which runs the other way when its
    // PK_ parameters do.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PkHit& x, const PkHit& y) { return x.u < y.u; });
    if (hits.empty()) return KERR_ok;
    std::vector<double> xyz, us, vs;
    std::vector<int> ks;
    for (const PkHit& h : hits) {
      xyz.insert(xyz.end(), {h.p.X(), h.p.Y(), h.p.Z()});
      us.push_back(h.u);
      vs.push_back(h.v);
      ks.push_back(h.kind);
    }
    // All arrays or none: a refused block frees those made before it.
    std::vector<void*> made;
    try {
      if (points) made.push_back(*points = callerCopy(xyz));
      if (params1) made.push_back(*params1 = callerCopy(us));
      if (params2) made.push_back(*params2 = callerCopy(vs));
      if (kinds) made.push_back(*kinds = callerCopy(ks));
    } catch (...) {
      for (void* m : made) noxk::releaseCallerArray(m);
      for (double** out : {points, params1, params2})
        if (out) *out = nullptr;
      if (kinds) *kinds = nullptr;
      throw;
    }
    *n = static_cast<int>(hits.size());
    return KERR_ok;
  });
}

}  // extern "C"
