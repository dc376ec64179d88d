// PK_CURVE_find_self_int: the places where a curve meets itself. The curve's
// range is cut into chords; two chords that are not neighbours and whose
// boxes (grown by the curve's sag over them) meet hold a candidate, which
// the exact extrema of the two pieces confirm or throw out.
#include <Bnd_Box.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"
#include "kernel/src/curve/CurvePayload.h"

namespace {

// Chords per polynomial span, and in all: the work is bounded by the square
// of the most.
constexpr int kChordsPerSpan = 16;
constexpr int kMinChords = 64;
constexpr int kMaxChords = 2048;
// Points of the curve this close are one place.
constexpr double kMeet = KCURVE_meet_tolerance;

Handle(Geom_Curve) basisOf(Handle(Geom_Curve) c) {
  while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(c)) c = tc->BasisCurve();
  return c;
}

struct Chord {
  double t0 = 0.0, t1 = 0.0;
  Bnd_Box box;
};

std::vector<Chord> chordsOf(const Handle(Geom_Curve)& g, double t0, double t1) {
  int spans = 1;
  if (auto bs = Handle(Geom_BSplineCurve)::DownCast(g)) spans = std::max(1, bs->NbKnots() - 1);
  const int n = std::clamp(kChordsPerSpan * spans, kMinChords, kMaxChords);
  std::vector<Chord> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Chord& c = out[static_cast<std::size_t>(i)];
    c.t0 = t0 + (t1 - t0) * i / n;
    c.t1 = t0 + (t1 - t0) * (i + 1) / n;
    const gp_Pnt a = g->Value(c.t0), b = g->Value(c.t1), m = g->Value(0.5 * (c.t0 + c.t1));
    c.box.Add(a);
    c.box.Add(b);
    c.box.Add(m);
    // The curve strays from its chord by about its sag; twice that, and the
    // chord's own length for pieces that turn sharply, bound it.
    const double sag = m.Distance(gp_Pnt(0.5 * (a.XYZ() + b.XYZ())));
    c.box.Enlarge(2.0 * sag + 0.25 * a.Distance(b) + kMeet);
  }
  return out;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_CURVE_find_self_int(PK_CURVE_t curve, int* n, double** params) {
  NOXK_PK_ENTRY("PK_CURVE_find_self_int", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (params) *params = nullptr;
    noxk::Session& s = noxk::Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, curve, &code);
    if (!c) return code;
    const Handle(Geom_Curve) g = basisOf(c->geom);
    // A line never meets itself.
    if (g->IsKind(STANDARD_TYPE(Geom_Line))) return KERR_ok;
    double t0 = 0.0, t1 = 0.0;
    noxk::curveRange(*c, &t0, &t1);
    if (!(t1 > t0)) return KERR_ok;
    // A closed piece's two ends are one point, not a crossing.
    const bool closed = g->Value(t0).Distance(g->Value(t1)) <= kMeet;
    const std::vector<Chord> chords = chordsOf(g, t0, t1);
    const std::size_t m = chords.size();
    std::vector<double> found;  // parameter pairs
    std::vector<gp_Pnt> places;
    for (std::size_t i = 0; i < m; ++i) {
      for (std::size_t j = i + 2; j < m; ++j) {
        if (closed && i == 0 && j == m - 1) continue;
        if (chords[i].box.IsOut(chords[j].box)) continue;
        GeomAPI_ExtremaCurveCurve ex(g, g, chords[i].t0, chords[i].t1, chords[j].t0, chords[j].t1);
        if (ex.NbExtrema() == 0 && !ex.Extrema().IsParallel()) continue;
        double ta = 0.0, tb = 0.0;
        if (ex.NbExtrema() > 0) {
          if (ex.LowerDistance() > kMeet) continue;
          ex.LowerDistanceParameters(ta, tb);
        } else {
          // Pieces running along each other: they meet when their starts do.
          if (std::sqrt(ex.Extrema().SquareDistance(1)) > kMeet) continue;
          ta = chords[i].t0;
          tb = chords[j].t0;
        }
        const gp_Pnt p = g->Value(ta);
        if (closed && (p.Distance(g->Value(t0)) <= kMeet) &&
            (std::fabs(ta - t0) <= 1e-9 || std::fabs(tb - t1) <= 1e-9))
          continue;
        if (std::any_of(places.begin(), places.end(),
                        [&](const gp_Pnt& q) { return q.Distance(p) <= kMeet; }))
          continue;
        places.push_back(p);
        found.push_back(ta);
        found.push_back(tb);
      }
    }
    if (params && !found.empty()) {
      double* out = noxk::newCallerArray<double>(found.size());
      std::copy(found.begin(), found.end(), out);
      *params = out;
    }
    *n = static_cast<int>(places.size());
    return KERR_ok;
  });
}

}  // extern "C"
