// INCUSU: where a piece of a curve meets a surface (the whole, unbounded
// surface: faces' bounds play no part), within a box, in order along the
// curve.
#include <GeomAPI_IntCS.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/CurveQuery.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// Hits this far outside the box still count: the box's own rounding.
constexpr double kBoxSlack = 1e-7;
// A curve whose unit tangent is this close to the surface's tangent plane
// touches rather than crosses it.
constexpr double kTangentSine = 1e-6;
// Hits closer than this along the curve are one.
constexpr double kSameHit = 1e-9;

struct Hit {
  double t = 0.0, u = 0.0, v = 0.0;
  gp_Pnt p;
  int kind = TOKEN_INCUCU_simple;
};

bool inBox(const double* box, const gp_Pnt& p) {
  if (!box) return true;
  const double c[3] = {p.X(), p.Y(), p.Z()};
  for (int i = 0; i < 3; ++i)
    if (c[i] < box[i] - kBoxSlack || c[i] > box[i + 3] + kBoxSlack) return false;
  return true;
}

}  // namespace

extern "C" {

void INCUSU(const PK_ENTITY_t* curve, const double* start, const double* end,
            const PK_ENTITY_t* surface, const double* box, PK_ENTITY_t* points,
            PK_ENTITY_t* curveParams, PK_ENTITY_t* surfaceParams, PK_ENTITY_t* kinds, int* count,
            int* ifail) {
  NOXK_KI_ENTRY("INCUSU", ifail, true, [&]() -> int {
    if (!points || !curveParams || !surfaceParams || !kinds || !count) return KERR_null_argument;
    *points = *curveParams = *surfaceParams = *kinds = 0;
    *count = 0;
    if (!curve || !surface) return KERR_null_argument;
    if (box)
      for (int i = 0; i < 6; ++i)
        if (!std::isfinite(box[i]) || (i < 3 && box[i] > box[i + 3])) return KERR_bad_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    noxk::SurfacePayload* sp = noxk::findSurface(s, *surface, &code);
    if (!sp) return code;
    double ends[6];
    const bool bounded = start && end;
    if (bounded) std::copy(start, start + 3, ends), std::copy(end, end + 3, ends + 3);
    noxk::CurvePiece piece;
    if ((code = noxk::curvePiece(*c, bounded ? ends : nullptr, &piece)) != KERR_ok) return code;

    Handle(Geom_TrimmedCurve) trimmed =
        new Geom_TrimmedCurve(piece.basis, piece.t0, piece.t1, Standard_True, Standard_False);
    GeomAPI_IntCS inter(trimmed, sp->geom);
    if (!inter.IsDone()) return KERR_geometry_failure;
    std::vector<Hit> hits;
    for (int i = 1; i <= inter.NbPoints(); ++i) {
      Hit h;
      inter.Parameters(i, h.u, h.v, h.t);
      h.p = inter.Point(i);
      if (!inBox(box, h.p)) continue;
      gp_Pnt on;
      gp_Vec d;
      piece.basis->D1(h.t, on, d);
      GeomLProp_SLProps props(sp->geom, h.u, h.v, 1, Precision::Confusion());
      if (props.IsNormalDefined() && d.Magnitude() > gp::Resolution() &&
          std::fabs(d.Normalized().Dot(gp_Vec(props.Normal()))) < kTangentSine)
        h.kind = TOKEN_INCUCU_tangent;
      hits.push_back(h);
    }
    // In order along the curve as the caller runs it.
    std::sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
      return piece.reversed ? a.t > b.t : a.t < b.t;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const Hit& a, const Hit& b) { return std::fabs(a.t - b.t) < kSameHit; }),
               hits.end());
    std::vector<double> xyz, ts, uvs;
    std::vector<int> kindsOut;
    for (const Hit& h : hits) {
      xyz.insert(xyz.end(), {h.p.X(), h.p.Y(), h.p.Z()});
      ts.push_back(h.t);
      uvs.insert(uvs.end(), {h.u, h.v});
      kindsOut.push_back(h.kind);
    }
    std::vector<int> made;
    try {
      *points = noxk::newRealList(s, xyz, &made);
      *curveParams = noxk::newRealList(s, ts, &made);
      *surfaceParams = noxk::newRealList(s, uvs, &made);
      *kinds = noxk::newIntList(s, LIST_TYPE_int, kindsOut, &made);
    } catch (...) {
      for (int t : made) s.entities().destroy(s, t);
      *points = *curveParams = *surfaceParams = *kinds = 0;
      throw;
    }
    *count = static_cast<int>(hits.size());
    return KERR_ok;
  });
}

}  // extern "C"
