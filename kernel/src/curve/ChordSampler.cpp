#include "kernel/src/curve/ChordSampler.h"

#include "kernel/api/nox_tokens.h"

#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>

namespace noxk {

namespace {

// Intervals at least this many to a span, so that a span's turn and bulge
// are sampled before they are judged.
constexpr int kFirstPieces = 8;
// An interval narrower than this share of the whole is not halved again.
constexpr double kParamResolution = 1e-12;

struct Span {
  double a, b;
  gp_Pnt pa, pb;
  gp_Vec da, db;
};

// The curve's derivatives answer on its basis; a trimmed curve's basis is
// the one to look at for knots.
Handle(Geom_BSplineCurve) bsplineOf(const Handle(Geom_Curve)& c) {
  Handle(Geom_Curve) g = c;
  while (auto t = Handle(Geom_TrimmedCurve)::DownCast(g)) g = t->BasisCurve();
  return Handle(Geom_BSplineCurve)::DownCast(g);
}

// Whether every span of the curve is straight: a line, a B-curve of degree 1.
bool straight(const Handle(Geom_Curve)& c) {
  Handle(Geom_Curve) g = c;
  while (auto t = Handle(Geom_TrimmedCurve)::DownCast(g)) g = t->BasisCurve();
  if (g->IsKind(STANDARD_TYPE(Geom_Line))) return true;
  Handle(Geom_BSplineCurve) bs = Handle(Geom_BSplineCurve)::DownCast(g);
  return !bs.IsNull() && bs->Degree() == 1;
}

// The first breaks: the ends, the knots between them, each curved span cut
// into kFirstPieces; false when even that passes the budget.
bool firstBreaks(const Handle(Geom_Curve)& c, double t0, double t1, int budget,
                 std::vector<double>* out) {
  const int pieces = straight(c) ? 1 : kFirstPieces;
  std::vector<double> knots{t0};
  if (Handle(Geom_BSplineCurve) bs = bsplineOf(c)) {
    const double period = bs->IsPeriodic() ? bs->LastParameter() - bs->FirstParameter() : 0.0;
    for (int i = 1; i <= bs->NbKnots(); ++i) {
      const double k = bs->Knot(i);
      // A periodic curve's knots repeat every period over [t0, t1].
      double first = k;
      if (period > 0.0) first = k + std::ceil((t0 - k) / period) * period;
      for (double v = first; v < t1; v += period > 0.0 ? period : t1 - t0 + 1.0) {
        if (v > t0) knots.push_back(v);
        if (static_cast<int>(knots.size()) * pieces > budget) return false;
        if (period <= 0.0) break;
      }
    }
  }
  knots.push_back(t1);
  std::sort(knots.begin(), knots.end());
  knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
  out->clear();
  for (std::size_t i = 0; i + 1 < knots.size(); ++i)
    for (int k = 0; k < pieces; ++k)
      out->push_back(knots[i] + (knots[i + 1] - knots[i]) * k / pieces);
  out->push_back(t1);
  return static_cast<int>(out->size()) <= budget;
}

double distanceToChord(const gp_Pnt& p, const gp_Pnt& a, const gp_Pnt& b) {
  const gp_Vec ab(a, b);
  if (ab.Magnitude() <= gp::Resolution()) return p.Distance(a);
  return gp_Lin(a, gp_Dir(ab)).Distance(p);
}

}  // namespace

int chordParameters(const Handle(Geom_Curve)& curve, double t0, double t1,
                    const ChordLimits& limits, std::vector<double>* params) {
  params->clear();
  std::vector<double> breaks;
  if (!firstBreaks(curve, t0, t1, limits.maxPoints, &breaks)) return KERR_work_limit;
  const double resolution = kParamResolution * (t1 - t0);

  auto span = [&](double a, double b) {
    Span s{a, b, {}, {}, {}, {}};
    curve->D1(a, s.pa, s.da);
    curve->D1(b, s.pb, s.db);
    return s;
  };
  // Depth first, left half first, so that parameters come out in order.
  std::vector<Span> stack;
  for (std::size_t i = breaks.size() - 1; i > 0; --i) stack.push_back(span(breaks[i - 1], breaks[i]));
  params->push_back(t0);
  while (!stack.empty()) {
    if (params->size() + stack.size() > static_cast<std::size_t>(limits.maxPoints)) {
      params->clear();
      return KERR_work_limit;
    }
    Span s = stack.back();
    stack.pop_back();
    const double m = 0.5 * (s.a + s.b);
    gp_Pnt pm;
    gp_Vec dm;
    curve->D1(m, pm, dm);
    double bulge = distanceToChord(pm, s.pa, s.pb);
    for (double f : {0.25, 0.75})
      bulge = std::max(bulge, distanceToChord(curve->Value(s.a + f * (s.b - s.a)), s.pa, s.pb));
    double turn = 0.0;
    if (s.da.Magnitude() > gp::Resolution() && s.db.Magnitude() > gp::Resolution())
      turn = s.da.Angle(s.db);
    const bool fine = bulge <= limits.deflection && turn <= limits.turn;
    // At the last bits of the parameter the middle is an end: no halving.
    const bool tiny = s.b - s.a <= resolution || !(m > s.a && m < s.b) ||
                      (s.pa.Distance(s.pb) <= limits.shortest && bulge <= limits.deflection);
    if (fine || tiny) {
      params->push_back(s.b);
      continue;
    }
    stack.push_back(Span{m, s.b, pm, s.pb, dm, s.db});
    stack.push_back(Span{s.a, m, s.pa, pm, s.da, dm});
  }
  return KERR_ok;
}

}  // namespace noxk
