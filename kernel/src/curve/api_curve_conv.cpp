// Exact B-curves of lines, circles, ellipses and B-curve pieces (CRCUPC).
// Conics are laid out by hand rather than through GeomConvert so that the
// layout callers rebuild on stays fixed whatever the converter's choices.
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/BcurveRecord.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

#include <BSplCLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <gp_Lin.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <cmath>
#include <vector>

using noxk::CurvePayload;
using noxk::Session;

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
// Pieces shorter than this (in parameter) are no curve.
constexpr double kShortest = 1e-9;

// A conic's frame: the point of unit-circle coordinates (x, y) rotated by
// the start angle.
struct ConicFrame {
  // The start angle is kept as its cosine and sine, because each pole of the arc is turned by it.
  gp_Pnt centre;
  gp_Vec xAxis, yAxis;  // scaled by the semi-axes
  double c0, s0;        // start angle
  // The turn is made on the unit circle and the semi-axes are applied afterwards. In that order
  // the angle is the ellipse's own parameter; turning after scaling would tilt the ellipse. With a
  // start angle of a quarter turn, (1, 0) becomes u = 0, v = 1, the tip of the Y axis. Poles off
  // the circle, such as (1, 2), are mapped the same way, since an affine map of the poles maps the
  // curve.
  gp_Pnt at(double x, double y) const {
    const double u = x * c0 - y * s0, v = x * s0 + y * c0;
    return centre.Translated(xAxis * u + yAxis * v);
  }
};

// The points and weights must have equal length, and so must the knots and multiplicities, as each
// loop runs over one and indexes both. Weights are always passed, but when they are all equal, as
// for a line, the curve that results does not count as rational.
Handle(Geom_BSplineCurve) fromData(const std::vector<gp_Pnt>& pts, const std::vector<double>& w,
                                   const std::vector<double>& knots, const std::vector<int>& mults,
                                   int degree, bool periodic) {
  TColgp_Array1OfPnt p(1, static_cast<int>(pts.size()));
  TColStd_Array1OfReal wt(1, static_cast<int>(w.size()));
  for (std::size_t i = 0; i < pts.size(); ++i) {
    p.SetValue(static_cast<int>(i) + 1, pts[i]);
    wt.SetValue(static_cast<int>(i) + 1, w[i]);
  }
  TColStd_Array1OfReal k(1, static_cast<int>(knots.size()));
  TColStd_Array1OfInteger m(1, static_cast<int>(mults.size()));
  for (std::size_t i = 0; i < knots.size(); ++i) {
    k.SetValue(static_cast<int>(i) + 1, knots[i]);
    m.SetValue(static_cast<int>(i) + 1, mults[i]);
  }
  return new Geom_BSplineCurve(p, wt, k, m, degree, periodic);
}

// Two half turns as rational cubics from the frame's start point.
Handle(Geom_BSplineCurve) fullConic(const ConicFrame& f) {
  // At the middle of the first half the Bernstein factors 1, 3, 3, 1 times the weights 1, 1/3,
  // 1/3, 1 are all 1. The height is then (0 + 2 + 2 + 0) / 4 = 1 and x is 0, the top of the unit
  // circle.
  const double t = 1.0 / 3.0;
  // Six poles are enough: the curve is periodic, so the seventh would be the first again. The
  // count equals the multiplicities without the last knot, 3 + 3.
  std::vector<gp_Pnt> p = {f.at(1, 0), f.at(1, 2), f.at(-1, 2), f.at(-1, 0), f.at(-1, -2), f.at(1, -2)};
  return fromData(p, {1, t, t, 1, t, t}, {0, 0.5, 1}, {3, 3, 3}, 3, true);
}

// The arc over theta from the frame's start: two halves, each the rational
// quadratic arc raised to a cubic.
Handle(Geom_BSplineCurve) openArc(const ConicFrame& f, double theta) {
  // Here h is the angle of one half, om the middle weight of its quadratic arc and w the inner
  // weight of the cubic. Cutting in two keeps h / 2 below a quarter turn for an arc of less than a
  // full turn, so om stays positive. For a half turn h is a quarter turn, om = 0.7071, e = 1.4142
  // and w = 0.8047.
  const double h = theta / 2, om = std::cos(h / 2), e = 1.0 / om, w = (1 + 2 * om) / 3;
  std::vector<gp_Pnt> p;
  std::vector<double> wt;
  for (int half = 0; half < 2; ++half) {
    const double s = half * h;
    const double q0[2] = {std::cos(s), std::sin(s)};
    // The middle pole of the quadratic is where the tangents at both ends meet, at distance 1 / om
    // from the centre.
    const double q1[2] = {e * std::cos(s + h / 2), e * std::sin(s + h / 2)};
    const double q2[2] = {std::cos(s + h), std::sin(s + h)};
    // The first pole is added once only, as the second half starts at the last pole of the first.
    // That gives 1 + 3 + 3 = 7 poles, matching the multiplicities 4, 3, 4 less the order of 4.
    if (half == 0) {
      p.push_back(f.at(q0[0], q0[1]));
      wt.push_back(1);
    }
    // Raising the degree mixes the homogeneous poles as (q0 + 2 om q1) / 3, with weight (1 + 2 om)
    // / 3. Dividing one by the other leaves d as the divisor.
    const double d = 1 + 2 * om;
    p.push_back(f.at((q0[0] + 2 * om * q1[0]) / d, (q0[1] + 2 * om * q1[1]) / d));
    p.push_back(f.at((q2[0] + 2 * om * q1[0]) / d, (q2[1] + 2 * om * q1[1]) / d));
    p.push_back(f.at(q2[0], q2[1]));
    wt.insert(wt.end(), {w, w, 1});
  }
  return fromData(p, wt, {0, 0.5, 1}, {4, 3, 4}, 3, false);
}

// Lays out the arc from t0 to t1 in the direction of rising angle. The end is first moved by whole
// turns until it lies after t0 by at most one turn: t0 = 3 and t1 = 1 give t1 = 7.283 and an arc
// of 4.283. Equal angles mean the full conic, not an empty arc, and an arc within kShortest of a
// full turn is made periodic by fullConic.
int conicPiece(const gp_Ax2& pos, double a, double b, double t0, double t1,
               Handle(Geom_BSplineCurve)* out) {
  ConicFrame f{pos.Location(), gp_Vec(pos.XDirection()) * a, gp_Vec(pos.YDirection()) * b,
               std::cos(t0), std::sin(t0)};
  while (t1 <= t0 + kShortest) t1 += kTwoPi;
  while (t1 > t0 + kTwoPi + kShortest) t1 -= kTwoPi;
  *out = t1 - t0 >= kTwoPi - kShortest ? fullConic(f) : openArc(f, t1 - t0);
  return KERR_ok;
}

int bsplinePiece(const Handle(Geom_BSplineCurve)& src, double t0, double t1,
                 Handle(Geom_BSplineCurve)* out) {
  // Segment and SetKnots change the curve in place, so a copy is cut and the source stays as it
  // was.
  Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(src->Copy());
  // On a periodic curve an end at or before the start is read as lying past the seam and is moved
  // on by whole periods. An open curve has no such reading, so the same input is an error.
  if (b->IsPeriodic()) {
    const double period = b->LastParameter() - b->FirstParameter();
    while (t1 <= t0 + kShortest) t1 += period;
  } else if (t1 <= t0 + kShortest) {
    return KERR_bad_argument;
  }
  // An open curve asked for in full is not cut. A periodic one never counts as whole: it goes
  // through Segment even for a full period and comes out open.
  const bool whole = !b->IsPeriodic() && std::fabs(t0 - b->FirstParameter()) < kShortest &&
                     std::fabs(t1 - b->LastParameter()) < kShortest;
  if (!whole) b->Segment(t0, t1);
  // The knots are mapped linearly onto 0 to 1, the range of the line and conic layouts too: 2, 3,
  // 6 become 0, 0.25, 1. The poles are unaffected.
  TColStd_Array1OfReal k(1, b->NbKnots());
  b->Knots(k);
  BSplCLib::Reparametrize(0.0, 1.0, k);
  b->SetKnots(k);
  *out = b;
  return KERR_ok;
}

// The exact B-curve of the curve between two of its parameters (the base
// of a trimmed curve is given), in the layouts above; KERR_curve_not_exact
// for a kind that has none.
int exactPiece(const Handle(Geom_Curve)& g, double t0, double t1,
               Handle(Geom_BSplineCurve)* out) {
  if (auto line = Handle(Geom_Line)::DownCast(g)) {
    // A line has no period to wrap by, so the end must lie beyond the start.
    if (t1 - t0 <= kShortest) return KERR_bad_argument;
    *out = fromData({line->Value(t0), line->Value(t1)}, {1, 1}, {0, 1}, {2, 2}, 1, false);
    return KERR_ok;
  }
  if (auto ci = Handle(Geom_Circle)::DownCast(g))
    return conicPiece(ci->Position(), ci->Radius(), ci->Radius(), t0, t1, out);
  if (auto el = Handle(Geom_Ellipse)::DownCast(g))
    return conicPiece(el->Position(), el->MajorRadius(), el->MinorRadius(), t0, t1, out);
  // Lines and conics are tried first so that they get the fixed layouts above; what is left is
  // used only if it has a B-spline form.
  if (auto b = noxk::asBspline(g)) return bsplinePiece(b, t0, t1, out);
  return KERR_curve_not_exact;
}

// Approximations: no more spans than this, of at most this degree (3 when
// cubic is asked).
constexpr int kApproxSpans = 200;
constexpr int kApproxDegree = 8;

// A polynomial B-curve within tol of the curve between t0 and t1.
int approximatePiece(const Handle(Geom_Curve)& g, double t0, double t1, double tol, bool cubic,
                     Handle(Geom_BSplineCurve)* out) {
  if (t1 - t0 <= kShortest) return KERR_bad_argument;
  // The last argument turns off the adjustment to the basis period, so t0 and t1 are used just as
  // given.
  Handle(Geom_TrimmedCurve) piece = new Geom_TrimmedCurve(g, t0, t1, Standard_True, Standard_False);
  // The approximation meets its spans with Hermite conditions, which need
  // a degree of at least 2 x continuity + 1: a cubic can only be C1.
  GeomConvert_ApproxCurve approx(piece, tol, cubic ? GeomAbs_C1 : GeomAbs_C2, kApproxSpans,
                                 cubic ? 3 : kApproxDegree);
  // Having a result does not mean that the tolerance was met, as the fit may stop at its span
  // limit. The error is therefore tested separately, and a curve that is too far off is refused.
  if (!approx.HasResult()) return KERR_geometry_failure;
  if (approx.MaxError() > tol) return KERR_geometry_failure;
  Handle(Geom_BSplineCurve) b = approx.Curve();
  // Brought to 0 to 1 as in bsplinePiece, so that the range does not tell an approximation from an
  // exact piece.
  TColStd_Array1OfReal k(1, b->NbKnots());
  b->Knots(k);
  BSplCLib::Reparametrize(0.0, 1.0, k);
  b->SetKnots(k);
  *out = b;
  return KERR_ok;
}

// Strips trims until a curve of another kind is left, because exactPiece chooses by kind and a
// trimmed circle would not be seen as a circle.
Handle(Geom_Curve) basisOf(const CurvePayload& c) {
  Handle(Geom_Curve) g = c.geom;
  while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(g)) g = tc->BasisCurve();
  return g;
}

// An infinite tolerance is refused along with NaN, zero and negative values.
bool usableTolerance(double tol) { return std::isfinite(tol) && tol > 0.0; }

}  // namespace

extern "C" {

PK_ERROR_code_t PK_CURVE_make_bcurve(PK_CURVE_t curve, PK_INTERVAL_t interval,
                                     const PK_CURVE_make_bcurve_o_t* options,
                                     PK_BCURVE_t* bcurve, PK_LOGICAL_t* exact) {
  NOXK_PK_ENTRY("PK_CURVE_make_bcurve", true, [&]() -> int {
    if (!bcurve || !options) return KERR_null_argument;
    *bcurve = 0;
    if (options->o_t_version != 1 || !usableTolerance(options->tolerance)) return KERR_bad_argument;
    const double t0 = interval.value[0], t1 = interval.value[1];
    // A reversed or empty interval is refused here, so the wrapping in conicPiece and bsplinePiece
    // is not reached from this call with the end before the start. To cross a seam the caller
    // gives an end beyond it.
    if (!std::isfinite(t0) || !std::isfinite(t1) || t1 - t0 <= kShortest) return KERR_bad_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(s, curve, &code);
    if (!c) return code;
    const Handle(Geom_Curve) g = basisOf(*c);
    Handle(Geom_BSplineCurve) out;
    bool isExact = true;
    code = exactPiece(g, t0, t1, &out);
    // An exact but rational result does not serve a caller who wants polynomials, so it is treated
    // like a curve that has no exact form.
    if (code == KERR_ok && options->polynomial && out->IsRational()) code = KERR_curve_not_exact;
    // Only this code leads to the approximation; any other error is returned below. The cubic
    // option counts only here, so an exact result keeps the degree of its layout.
    if (code == KERR_curve_not_exact) {
      isExact = false;
      code = approximatePiece(g, t0, t1, options->tolerance, options->cubic != 0, &out);
    }
    if (code != KERR_ok) return code;
    *bcurve = noxk::newCurveEntity(s, out);
    if (exact) *exact = isExact ? 1 : 0;
    return *bcurve ? KERR_ok : KERR_internal;
  });
}

void OUBSCU(const PK_ENTITY_t* curve, const double* tolerance, const int* nopts, const int* opts,
            int* dim, int* order, int* count, int* coords, int* knots, int* props, int* nprops,
            int* ifail) {
  NOXK_KI_ENTRY("OUBSCU", ifail, true, [&]() -> int {
    // The three list tags are checked and zeroed together before the rest, so that a later failure
    // leaves none of them stale.
    if (!coords || !knots || !props) return KERR_null_argument;
    *coords = *knots = *props = 0;
    if (!curve || !tolerance || !nopts || !dim || !order || !count || !nprops)
      return KERR_null_argument;
    if (!usableTolerance(*tolerance) || *nopts < 0 || (*nopts > 0 && !opts))
      return KERR_bad_argument;
    // Options may come in any order and may be repeated, but an unknown one is an error and is not
    // skipped.
    bool cubic = false, polynomial = false;
    for (int i = 0; i < *nopts; ++i) {
      if (opts[i] == BSCU_cubic) cubic = true;
      else if (opts[i] == BSCU_polynomial) polynomial = true;
      else return KERR_bad_argument;
    }
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    const Handle(Geom_Curve) g = basisOf(*c);
    double t0 = 0.0, t1 = 0.0;
    noxk::curveRange(*c, &t0, &t1);  // a trimmed curve gives its piece
    Handle(Geom_BSplineCurve) out;
    // An untrimmed B-curve is its own record, periodic or not.
    if (!c->trimmed) out = noxk::asBspline(g);
    if (!out.IsNull() && out->IsPeriodic() && polynomial && out->IsRational()) out.Nullify();
    // Reached by trimmed curves and by kinds that are not B-curves. Their pieces have knots from 0
    // to 1, while a B-curve that is its own record keeps its own knots.
    if (out.IsNull()) {
      code = exactPiece(g, t0, t1, &out);
      // Rational conics and pieces, or curves without an exact form, are
      // approximated when polynomial curves are asked for.
      if (code == KERR_ok && polynomial && out->IsRational()) code = KERR_curve_not_exact;
      if (code == KERR_curve_not_exact) code = approximatePiece(g, t0, t1, *tolerance, cubic, &out);
      if (code != KERR_ok) return code;
    }
    noxk::BcurveRecord r;
    noxk::recordFromCurve(out, &r);
    // The properties list is made even when it is empty, so its tag is set for open curves as
    // well; nprops tells how many tokens it holds.
    std::vector<int> tokens;
    if (r.periodic) tokens.push_back(TOKEN_BCURVE_periodic);
    // The tags of the three lists are gathered as they are made, and keep is called only once all
    // of them exist. The plain numbers are written after that.
    noxk::MadeLists made(s, {coords, knots, props});
    *coords = noxk::newRealList(s, r.coords, made.tags());
    *knots = noxk::newRealList(s, r.knots, made.tags());
    *props = noxk::newIntList(s, LIST_TYPE_int, tokens, made.tags());
    made.keep();
    *dim = r.dim;
    *order = r.order;
    *count = r.count;
    *nprops = static_cast<int>(tokens.size());
    return KERR_ok;
  });
}

void CRCUPC(const PK_ENTITY_t* curve, const double* start, const double* end, const int* option,
            PK_ENTITY_t* bcurve, int* ifail) {
  (void)option;
  NOXK_KI_ENTRY("CRCUPC", ifail, true, [&]() -> int {
    if (!bcurve) return KERR_null_argument;
    *bcurve = 0;
    if (!curve || !start || !end) return KERR_null_argument;
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(start[i]) || !std::isfinite(end[i])) return KERR_bad_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    Handle(Geom_Curve) g = c->geom;
    // The piece is cut from the basis curve, so the end points are located on that and not on the
    // trimmed range.
    if (auto tc = Handle(Geom_TrimmedCurve)::DownCast(g)) g = tc->BasisCurve();
    const gp_Pnt p0(start[0], start[1], start[2]), p1(end[0], end[1], end[2]);
    Handle(Geom_BSplineCurve) out;
    if (auto line = Handle(Geom_Line)::DownCast(g)) {
      const gp_Lin l = line->Lin();
      // The direction has unit length, so the dot product is the line's parameter, and points off
      // the line are dropped onto it. On a line from the origin along X, the points (2, 5, 0) and
      // (6, 0, 0) give 2 and 6 and a piece from (2, 0, 0) to (6, 0, 0).
      const gp_Vec d(l.Direction());
      const double t0 = gp_Vec(l.Location(), p0).Dot(d), t1 = gp_Vec(l.Location(), p1).Dot(d);
      // The end must follow the start along the line's direction; swapped points are an error and
      // do not give a reversed line.
      if (t1 - t0 <= kShortest) return KERR_bad_argument;
      out = fromData({line->Value(t0), line->Value(t1)}, {1, 1}, {0, 1}, {2, 2}, 1, false);
    } else {
      // The points are turned into their nearest parameters, and exactPiece settles their order.
      // On a circle, an end before the start goes round through the seam, and equal points give
      // the full circle.
      double t0 = 0, t1 = 0;
      if ((code = noxk::nearestParameter(g, p0, &t0)) != KERR_ok) return code;
      if ((code = noxk::nearestParameter(g, p1, &t1)) != KERR_ok) return code;
      // This call takes no tolerance, so it does not approximate: a curve without an exact form
      // fails with the code from exactPiece.
      if ((code = exactPiece(g, t0, t1, &out)) != KERR_ok) return code;
    }
    *bcurve = noxk::newCurveEntity(s, out);
    return *bcurve ? KERR_ok : KERR_internal;
  });
}

}  // extern "C"
