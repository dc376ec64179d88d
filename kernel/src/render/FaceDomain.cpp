/*
 * Classifies surface parameters (u, v) against a face bounded by lines and circles. build() turns
 * the boundary curves into pieces, splitting arcs at their highest and lowest v, and files the
 * piece indices by rows of v. The queries read those pieces, rows and tolerances and change
 * nothing, so build() must have returned true first. inside() counts crossings within one row
 * through uAt() and falls back on near() for points at the rim. crossingsAtU() gets arc angles
 * from anglesAt() and turns them into points with at(), the formula build() also uses for arc
 * ends.
 */
#include "kernel/src/render/FaceDomain.h"

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Circ2d.hxx>

#include <algorithm>
#include <cmath>

namespace noxk {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The row or cell holding x (in units of rows), kept within [0, n): x may be
// huge or not a number for a box of no height.
int indexIn(double x, int n) {
  // The negated test also sends a NaN to 0. The upper bound is tested before the cast because
  // converting a double outside the int range is undefined.
  if (!(x >= 0.0)) return 0;
  if (x >= n) return n - 1;
  return static_cast<int>(x);
}

}  // namespace

gp_Pnt2d FaceDomain::at(const Piece& p, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return gp_Pnt2d(p.cu + p.r * (c * p.xu + s * p.yu), p.cv + p.r * (c * p.xv + s * p.yv));
}

void FaceDomain::anglesAt(const Piece& p, bool alongV, double w, std::vector<double>* ts) {
  // u(t) - cu (or v(t) - cv) = r cos(t - phi).
  const double phi = alongV ? std::atan2(p.yv, p.xv) : std::atan2(p.yu, p.xu);
  // The cosine wanted; beyond 1 in size, the line misses the circle.
  const double x = (w - (alongV ? p.cv : p.cu)) / p.r;
  if (x < -1.0 || x > 1.0) return;
  const double s = std::acos(x);
  for (double base : {phi + s, phi - s}) {
    // Moves the angle by whole turns to the first one not below a0. On an arc from 0 to pi with
    // phi 0 and x 0.5, the base pi/3 stays and is kept, while -pi/3 becomes 5 pi/3 and is dropped.
    // Where the line just touches the circle, both bases name the same point.
    const double t = base + 2 * kPi * std::ceil((p.a0 - base) / (2 * kPi));
    if (t <= p.a1) ts->push_back(t);
  }
}

bool FaceDomain::build(const TopoDS_Face& face, double tolU, double tolV) {
  pieces_.clear();
  tolU_ = tolU, tolV_ = tolV;
  const TopoDS_Face fwd = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  BRepTools::UVBounds(fwd, umin, umax, vmin, vmax);
  for (TopExp_Explorer ex(fwd, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    double f = 0.0, l = 0.0;
    Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(e, fwd, f, l);
    if (c.IsNull()) return false;
    // A trimmed curve shares its parameters with its basis curve, so f and l stay valid after
    // unwrapping.
    while (c->IsKind(STANDARD_TYPE(Geom2d_TrimmedCurve)))
      c = Handle(Geom2d_TrimmedCurve)::DownCast(c)->BasisCurve();
    if (c->IsKind(STANDARD_TYPE(Geom2d_Line))) {
      const gp_Pnt2d a = c->Value(f), b = c->Value(l);
      Piece p;
      p.u0 = a.X(), p.v0 = a.Y(), p.u1 = b.X(), p.v1 = b.Y();
      p.lo = std::min(p.v0, p.v1), p.hi = std::max(p.v0, p.v1);
      p.reach = std::max(p.u0, p.u1);
      pieces_.push_back(p);
      continue;
    }
    if (!c->IsKind(STANDARD_TYPE(Geom2d_Circle))) return false;
    const gp_Circ2d circ = Handle(Geom2d_Circle)::DownCast(c)->Circ2d();
    Piece p;
    p.arc = true;
    p.cu = circ.Location().X(), p.cv = circ.Location().Y(), p.r = circ.Radius();
    p.xu = circ.XAxis().Direction().X(), p.xv = circ.XAxis().Direction().Y();
    p.yu = circ.YAxis().Direction().X(), p.yv = circ.YAxis().Direction().Y();
    // v(t) = cv + r cos(t - phi) is monotone between t = phi + k pi.
    const double phi = std::atan2(p.yv, p.xv);
    const double t0 = std::min(f, l), t1 = std::max(f, l);
    // k numbers the last extreme of v at or before t0, and each pass ends at the next one or at
    // t1. A full circle from 0 with phi pi/2 starts at k = -1 and gives the pieces 0 to pi/2, pi/2
    // to 3 pi/2 and 3 pi/2 to 2 pi.
    double k = std::floor((t0 - phi) / kPi);
    for (double a = t0; a < t1; k += 1) {
      const double b = std::min(t1, phi + (k + 1) * kPi);
      if (b > a) {
        Piece q = p;
        q.a0 = a, q.a1 = b;
        const gp_Pnt2d pa = at(q, a), pb = at(q, b);
        q.u0 = pa.X(), q.v0 = pa.Y(), q.u1 = pb.X(), q.v1 = pb.Y();
        q.lo = std::min(q.v0, q.v1), q.hi = std::max(q.v0, q.v1);
        // Between two extremes of v the arc keeps to one side of its centre.
        q.side = at(q, 0.5 * (a + b)).X() >= q.cu ? 1.0 : -1.0;
        // On the right side this is an upper bound, which a short arc may not attain; inside()
        // uses it only to skip pieces, and uAt() settles the rest.
        q.reach = q.side > 0 ? q.cu + q.r : std::max(q.u0, q.u1);
        pieces_.push_back(q);
      }
      a = std::max(a, b);
    }
  }
  const int nrows = std::clamp(static_cast<int>(pieces_.size() / 4), 1, 256);
  // The floor avoids a division by zero for a box of no height.
  rowHeight_ = std::max((vmax - vmin) / nrows, 1e-300);
  rows_.assign(static_cast<std::size_t>(nrows), {});
  auto row = [&](double v) {
    return indexIn((v - vmin) / rowHeight_, nrows);
  };
  // The v range is widened by tolV_ so that near() finds a piece from the point's own row alone.
  // With vmin 0, rows 0.5 high and tolV_ 0.01, a piece from 1.2 to 1.7 goes into rows 2 and 3.
  for (std::size_t i = 0; i < pieces_.size(); ++i)
    for (int r = row(pieces_[i].lo - tolV_); r <= row(pieces_[i].hi + tolV_); ++r)
      rows_[static_cast<std::size_t>(r)].push_back(static_cast<int>(i));
  return true;
}

double FaceDomain::uAt(const Piece& p, double v) {
  // A level segment would divide by zero here; the half-open test in inside() keeps such pieces
  // out, since their lo equals hi.
  if (!p.arc) return p.u0 + (p.u1 - p.u0) * (v - p.v0) / (p.v1 - p.v0);
  const double dv = v - p.cv;
  // Rounding can put dv slightly beyond r at an arc's top or bottom, hence the clamp before the
  // root.
  return p.cu + p.side * std::sqrt(std::max(0.0, p.r * p.r - dv * dv));
}

bool FaceDomain::near(const Piece& p, double u, double v) const {
  if (v < p.lo - tolV_ || v > p.hi + tolV_) return false;
  if (!p.arc) {
    // The segment and the point in units of the tolerances.
    const double ax = p.u0 / tolU_, ay = p.v0 / tolV_, bx = p.u1 / tolU_, by = p.v1 / tolV_;
    // Dividing by the tolerances makes the test a plain distance of at most 1, so both must be
    // above 0.
    const double px = u / tolU_, py = v / tolV_;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double s = len2 > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = px - ax - s * dx, ey = py - ay - s * dy;
    return ex * ex + ey * ey <= 1.0;
  }
  const double tol = std::max(tolU_, tolV_);
  const double du = u - p.cu, dv = v - p.cv;
  // The side test rejects the opposite half of the circle, which has the same v range.
  if (du * p.side >= -tol && std::fabs(std::hypot(du, dv) - p.r) <= tol) return true;
  return std::hypot(u - p.u0, v - p.v0) <= tol || std::hypot(u - p.u1, v - p.v1) <= tol;
}

bool FaceDomain::inside(double u, double v) const {
  // A point left of umin needs no test, as its ray crosses a closed boundary an even number of
  // times.
  if (v < vmin - tolV_ || v > vmax + tolV_ || u > umax + tolU_ || rows_.empty()) return false;
  const int nrows = static_cast<int>(rows_.size());
  const int r = indexIn((v - vmin) / rowHeight_, nrows);
  bool in = false;
  for (int i : rows_[static_cast<std::size_t>(r)]) {
    const Piece& p = pieces_[static_cast<std::size_t>(i)];
    // Half-open in v, so a ray through a joint counts it once.
    if (!(v >= p.lo && v < p.hi) || p.reach < u) continue;
    if (uAt(p, v) > u) in = !in;
  }
  if (in) return true;
  for (int i : rows_[static_cast<std::size_t>(r)])
    if (near(pieces_[static_cast<std::size_t>(i)], u, v)) return true;
  return false;
}

bool FaceDomain::boundaryAlongU(double u0) const {
  for (const Piece& p : pieces_)
    if (!p.arc && std::fabs(p.u0 - u0) <= tolU_ && std::fabs(p.u1 - u0) <= tolU_) return true;
  return false;
}

void FaceDomain::crossingsAtU(double u0, std::vector<double>* vs) const {
  std::vector<double> ts;
  for (const Piece& p : pieces_) {
    if (!p.arc) {
      // Pieces of constant u are skipped, as they have no single crossing; boundaryAlongU()
      // reports them. Both ends count, so a joint on the line is given once by each segment
      // meeting there.
      if (p.u0 == p.u1 || u0 < std::min(p.u0, p.u1) || u0 > std::max(p.u0, p.u1)) continue;
      vs->push_back(p.v0 + (p.v1 - p.v0) * (u0 - p.u0) / (p.u1 - p.u0));
      continue;
    }
    // anglesAt() appends, so the last arc's angles must go first.
    ts.clear();
    anglesAt(p, false, u0, &ts);
    for (double t : ts) vs->push_back(at(p, t).Y());
  }
}

}  // namespace noxk
