#include "kernel/src/body/MassIntegral.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp_Cinert.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Sinert.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <gp_Mat.hxx>
#include <queue>

#include "kernel/src/curve/IntersectionCurve.h"

namespace noxk {

namespace {

// A Gauss-Kronrod pair on [-1, 1]: the Kronrod nodes with their weights,
// and the weights of the embedded Gauss rule on the same nodes (0 where a
// node is Kronrod's only).
struct Rule {
  int n;
  const double* x;
  const double* wk;
  const double* wg;
};

// 7-point Kronrod with the 3-point Gauss rule inside. B-surfaces and their
// trims are piecewise polynomial or rational of low degree between knots,
// where this small rule on each span is already far inside any accuracy
// asked; the refinement adds spans where it is not.
constexpr double kX7[7] = {-0.960491268708020283423507092629080, -0.774596669241483377035853079956480,
                           -0.434243749346802558002071502844628, 0.0,
                           0.434243749346802558002071502844628,  0.774596669241483377035853079956480,
                           0.960491268708020283423507092629080};
constexpr double kWk7[7] = {0.104656226026467265193823857192073, 0.268488089868333440728569280666710,
                            0.401397414775962222905051818618432, 0.450916538658474142345110087045571,
                            0.401397414775962222905051818618432, 0.268488089868333440728569280666710,
                            0.104656226026467265193823857192073};
constexpr double kWg7[7] = {0.0, 0.555555555555555555555555555555556, 0.0,
                            0.888888888888888888888888888888889, 0.0,
                            0.555555555555555555555555555555556, 0.0};
constexpr Rule kRule{7, kX7, kWk7, kWg7};

// Node j of the rule on [c - h, c + h], with its Kronrod and Gauss weights.
struct Node {
  double x, wk, wg;
};
Node node(int j, double c, double h) {
  return {c + h * kRule.x[j], kRule.wk[j], kRule.wg[j]};
}

// The error of a Kronrod sum from its difference d to the embedded Gauss
// sum, with a the sum of the absolute terms. d is the Gauss rule's error;
// Kronrod's rule is exact to twice the degree, so once d is small against a
// (the rules are in their asymptotic range) its own error is of the order of
// d^2 / a. kSharpen keeps a wide margin on that; far from it (d / a above
// 1 / kSharpen) d itself is taken.
constexpr double kSharpen = 1000;
double estimate(double d, double a) {
  if (!(a > 0)) return d;
  return d * std::min(1.0, kSharpen * d / a);
}

// Mass, first moments (x, y, z) and second moments (xx, yy, zz, xy, yz, xz).
using Vals = std::array<double, 10>;

// Inner subdivisions and bisections stop here: below these a panel's error
// is what it is (a kink the rule cannot see through, or round-off).
constexpr int kMaxLevel = 12;
constexpr double kMinWidth = 1e-12;

int componentsFor(MassLevel level) {
  return level == MassLevel::amount ? 1 : level == MassLevel::centre ? 4 : 10;
}

// The integrand's moments at a point r (relative to the group's location)
// with weight w: w, w r, w r r.
void moments(const gp_XYZ& r, double w, double first, double second, int n, Vals& out) {
  out[0] = w;
  if (n == 1) return;
  out[1] = w * first * r.X();
  out[2] = w * first * r.Y();
  out[3] = w * first * r.Z();
  if (n == 4) return;
  const double w2 = w * second;
  out[4] = w2 * r.X() * r.X();
  out[5] = w2 * r.Y() * r.Y();
  out[6] = w2 * r.Z() * r.Z();
  out[7] = w2 * r.X() * r.Y();
  out[8] = w2 * r.Y() * r.Z();
  out[9] = w2 * r.X() * r.Z();
}

// The parameter breaks of a curve or surface direction where its derivatives
// jump (B-spline knots); integration spans must not straddle them.
template <class Adaptor, class Count, class Fill>
std::vector<double> breaks(const Adaptor& a, Count count, Fill fill) {
  std::vector<double> out;
  try {
    const int n = count(a);
    if (n > 1) {
      TColStd_Array1OfReal t(1, n + 1);
      fill(a, t);
      for (int i = 2; i <= n; ++i) out.push_back(t(i));
    }
  } catch (const Standard_Failure&) {
    out.clear();  // no breaks known: the refinement finds the kinks itself
  }
  return out;
}

// A curve's breaks: a B-spline's knots (the adaptor's intervals miss them on
// periodic curves), else its intervals.
// The B-spline behind an adaptor: its own for a B-spline, and for an edge
// on an intersection curve (which OCCT's adaptors call a general curve) the
// approximation that it is.
Handle(Geom2d_BSplineCurve) knotted(const Geom2dAdaptor_Curve& c) {
  return c.GetType() == GeomAbs_BSplineCurve ? c.BSpline() : nullptr;
}
Handle(Geom_BSplineCurve) knotted(const BRepAdaptor_Curve& c) {
  if (c.GetType() == GeomAbs_BSplineCurve) return c.BSpline();
  if (c.GetType() != GeomAbs_OtherCurve || c.IsCurveOnSurface()) return nullptr;
  const Handle(Geom_Curve)& g = c.Curve().Curve();
  return isIntersectionCurve(g) ? Handle(Geom_BSplineCurve)::DownCast(g) : nullptr;
}

template <class Adaptor>
std::vector<double> curveBreaks(const Adaptor& c) {
  if (const auto b = knotted(c)) {
    std::vector<double> out;
    for (int i = 2; i < b->NbKnots(); ++i) out.push_back(b->Knot(i));
    return out;
  }
  return breaks(
      c, [](const Adaptor& x) { return x.NbIntervals(GeomAbs_C2); },
      [](const Adaptor& x, TColStd_Array1OfReal& t) { x.Intervals(t, GeomAbs_C2); });
}

}  // namespace

MassProps::MassProps(const gp_Pnt& location, double mass, const double s[3], const double q[6]) {
  loc = location;
  dim = mass;
  g = std::abs(mass) > 1e-300 ? gp_Pnt(s[0] / mass, s[1] / mass, s[2] / mass) : gp_Pnt(0, 0, 0);
  // OCCT keeps the inertia about loc with the products negated.
  inertia = gp_Mat(q[1] + q[2], -q[3], -q[5], -q[3], q[0] + q[2], -q[4], -q[5], -q[4], q[0] + q[1]);
}

struct MassIntegral::Impl {
  struct Group {
    gp_Pnt loc;
    GProp_GProps exact;  // what BRepGProp's fixed rules gave, exactly enough
    Vals sum{}, err{};   // the refined panels' values and error estimates
    double radius = 0;   // the farthest evaluated point from loc
  };
  struct Surface {
    BRepAdaptor_Surface surf;
    bool reversed = false;
    bool volume = true;
    bool alongV = false;           // the inner integrals run along v, not u
    std::vector<double> ibreaks;   // breaks along the inner direction
    int group = 0;
  };
  struct Boundary {
    Geom2dAdaptor_Curve curve;
    int surface = 0;
    double w0 = 0;  // where its inner integrals start
  };
  struct Edge {
    BRepAdaptor_Curve curve;
    int group = 0;
  };
  struct Panel {
    bool strip = true;  // a strip under a face boundary piece, else an edge piece
    int source = 0;
    double a = 0, b = 0;
    int level = 0;  // inner spans split into 2^level parts
    long cost = 0;  // evaluations its last evaluation took
    Vals val{}, outerErr{}, innerErr{};
  };

  double eps;
  long budget;
  int n;  // components integrated
  long evaluations = 0;
  std::vector<Group> groups;
  std::vector<Surface> surfaces;
  std::vector<Boundary> boundaries;
  std::vector<Edge> edges;
  std::vector<Panel> panels;
  std::vector<double> cuts_;  // scratch of inner()

  Impl(double e, long b, MassLevel level) : eps(e), budget(b), n(componentsFor(level)) {}

  // Queues the face's boundary panels for the adaptive rule.
  void addSurface(int group, const TopoDS_Face& face, bool vol);

  // The inner integral along u from the surface's start to u at v, by the
  // Kronrod rule on each span (k), with its error estimate (e).
  // w is the inner coordinate's end, x the other coordinate.
  void inner(const Surface& s, double u0, double u, double x, int level, Vals& k, Vals& e) {
    k.fill(0);
    e.fill(0);
    Group& grp = groups[static_cast<std::size_t>(s.group)];
    std::vector<double>& cuts = cuts_;
    cuts.assign(1, u0);
    const double lo = std::min(u0, u), hi = std::max(u0, u);
    for (double t : s.ibreaks)
      if (t > lo && t < hi) cuts.push_back(t);
    if (u < u0) std::reverse(cuts.begin() + 1, cuts.end());
    cuts.push_back(u);
    if (u == u0) return;  // a loop's piece at its own start adds nothing
    const int parts = 1 << level;
    gp_Pnt p;
    gp_Vec du, dv;
    Vals m{};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const double step = (cuts[i + 1] - cuts[i]) / parts;
      for (int part = 0; part < parts; ++part) {
        const double a = cuts[i] + part * step;
        const double c = a + 0.5 * step, h = 0.5 * step;
        Vals pk{}, pg{}, pa{};
        for (int j = 0; j < kRule.n; ++j) {
          const Node nd = node(j, c, h);
          if (s.alongV)
            s.surf.D1(x, nd.x, p, du, dv);
          else
            s.surf.D1(nd.x, x, p, du, dv);
          ++evaluations;
          gp_Vec normal = du.Crossed(dv);
          if (s.reversed) normal.Reverse();
          const gp_XYZ r = p.XYZ() - grp.loc.XYZ();
          grp.radius = std::max(grp.radius, r.Modulus());
          // Volume by the divergence theorem: div(r) = 3, div(x r) = 4x,
          // div(x y r) = 5xy; area by the normal's length.
          if (s.volume)
            moments(r, r.Dot(normal.XYZ()) / 3.0, 0.75, 0.6, n, m);
          else
            moments(r, normal.Magnitude(), 1.0, 1.0, n, m);
          for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
            pk[q] += h * nd.wk * m[q];
            pg[q] += h * nd.wg * m[q];
            pa[q] += std::abs(h * nd.wk * m[q]);
          }
        }
        for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
          k[q] += pk[q];
          e[q] += estimate(std::abs(pk[q] - pg[q]), pa[q]);
        }
      }
    }
  }

  void evaluate(Panel& pl) {
    const long start = evaluations;
    evaluateRule(pl);
    pl.cost = evaluations - start;
  }

  void evaluateRule(Panel& pl) {
    const double c = 0.5 * (pl.a + pl.b), h = 0.5 * (pl.b - pl.a);
    Vals k{}, g{}, ie{}, absK{};
    Vals m{};
    if (pl.strip) {
      const Boundary& bd = boundaries[static_cast<std::size_t>(pl.source)];
      const Surface& s = surfaces[static_cast<std::size_t>(bd.surface)];
      gp_Pnt2d p;
      gp_Vec2d d;
      Vals ik, ie0;
      for (int j = 0; j < kRule.n; ++j) {
        const Node nd = node(j, c, h);
        bd.curve.D1(nd.x, p, d);
        // Green's theorem: the face integral is the boundary integral of
        // dv times the inner integral in u; pieces along u add nothing.
        // Along v inside: the integral is minus that of du times the
        // inner integral in v.
        const double f = s.alongV ? -d.X() : d.Y();
        if (f == 0.0) continue;
        if (s.alongV)
          inner(s, bd.w0, p.Y(), p.X(), pl.level, ik, ie0);
        else
          inner(s, bd.w0, p.X(), p.Y(), pl.level, ik, ie0);
        for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
          k[q] += h * nd.wk * f * ik[q];
          g[q] += h * nd.wg * f * ik[q];
          absK[q] += std::abs(h * nd.wk * f * ik[q]);
          ie[q] += std::abs(h * nd.wk * f) * ie0[q];
        }
      }
    } else {
      Edge& e = edges[static_cast<std::size_t>(pl.source)];
      Group& grp = groups[static_cast<std::size_t>(e.group)];
      gp_Pnt p;
      gp_Vec d;
      for (int j = 0; j < kRule.n; ++j) {
        const Node nd = node(j, c, h);
        e.curve.D1(nd.x, p, d);
        ++evaluations;
        const gp_XYZ r = p.XYZ() - grp.loc.XYZ();
        grp.radius = std::max(grp.radius, r.Modulus());
        moments(r, d.Magnitude(), 1.0, 1.0, n, m);
        for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
          k[q] += std::abs(h) * nd.wk * m[q];
          g[q] += std::abs(h) * nd.wg * m[q];
          absK[q] += std::abs(std::abs(h) * nd.wk * m[q]);
        }
      }
    }
    for (std::size_t q = 0; q < 10; ++q) {
      pl.val[q] = k[q];
      pl.outerErr[q] = estimate(std::abs(k[q] - g[q]), absK[q]);
      pl.innerErr[q] = ie[q];
    }
  }

  int groupOf(const Panel& pl) const {
    if (!pl.strip) return edges[static_cast<std::size_t>(pl.source)].group;
    const Boundary& bd = boundaries[static_cast<std::size_t>(pl.source)];
    return surfaces[static_cast<std::size_t>(bd.surface)].group;
  }

  // The tolerance of each component of a group: eps relative to its amount,
  // scaled by its size for the moments.
  Vals tolerance(const Group& g) const {
    const double m = std::max(std::abs(g.exact.Mass() + g.sum[0]), 1e-300);
    const double r = std::max(g.radius, 1e-300);
    Vals t;
    t[0] = eps * m;
    for (std::size_t q = 1; q < 4; ++q) t[q] = eps * m * r;
    for (std::size_t q = 4; q < 10; ++q) t[q] = eps * m * r * r;
    return t;
  }

  // How far a panel's error is over its group's tolerance (largest ratio
  // over the components integrated).
  double badness(const Panel& pl, const Vals& tol, bool* innerWorse) const {
    double outer = 0, in = 0;
    for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
      outer = std::max(outer, pl.outerErr[q] / tol[q]);
      in = std::max(in, pl.innerErr[q] / tol[q]);
    }
    if (innerWorse) *innerWorse = in > outer;
    return outer + in;
  }

  void account(const Panel& pl, double sign) {
    Group& g = groups[static_cast<std::size_t>(groupOf(pl))];
    for (std::size_t q = 0; q < 10; ++q) {
      g.sum[q] += sign * pl.val[q];
      g.err[q] += sign * (pl.outerErr[q] + pl.innerErr[q]);
    }
  }

  bool within(const Group& g) const {
    const Vals tol = tolerance(g);
    for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q)
      if (g.err[q] > tol[q]) return false;
    return true;
  }

  void addPanels(bool strip, int source, std::vector<double> cuts) {
    std::sort(cuts.begin() + 1, cuts.end() - 1);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      if (!(cuts[i + 1] - cuts[i] > kMinWidth)) continue;
      Panel pl;
      pl.strip = strip;
      pl.source = source;
      pl.a = cuts[i];
      pl.b = cuts[i + 1];
      panels.push_back(pl);
    }
  }
};

MassIntegral::MassIntegral(double eps, long budget, MassLevel level)
    : impl_(new Impl(eps, budget, level)) {}

MassIntegral::~MassIntegral() = default;

int MassIntegral::newGroup(const gp_Pnt& loc) {
  Impl::Group g;
  g.loc = loc;
  g.exact = GProp_GProps(loc);
  impl_->groups.push_back(g);
  return static_cast<int>(impl_->groups.size()) - 1;
}

bool MassIntegral::fixedRuleSuffices(const TopoDS_Face& face) {
  TopLoc_Location l;
  const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, l);
  if (surface.IsNull()) return true;  // nothing to integrate either way
  const GeomAbs_SurfaceType type = GeomAdaptor_Surface(surface).GetType();
  const bool plane = type == GeomAbs_Plane;
  if (!plane && type != GeomAbs_Cylinder && type != GeomAbs_Cone && type != GeomAbs_Sphere &&
      type != GeomAbs_Torus)
    return false;
  // The rule is fixed along the boundary too: exact enough on lines and
  // circles (and on a plane, whose integrand is polynomial, on ellipses).
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    double a = 0, b = 0;
    const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(TopoDS::Edge(ex.Current()), face, a, b);
    if (c.IsNull()) return false;
    const GeomAbs_CurveType k = Geom2dAdaptor_Curve(c).GetType();
    if (k != GeomAbs_Line && k != GeomAbs_Circle && !(plane && k == GeomAbs_Ellipse)) return false;
  }
  return true;
}

bool MassIntegral::fixedRuleSuffices(const TopoDS_Edge& edge) {
  if (!BRep_Tool::IsGeometric(edge)) return true;
  const GeomAbs_CurveType k = BRepAdaptor_Curve(edge).GetType();
  return k == GeomAbs_Line || k == GeomAbs_Circle;
}

namespace {

// Whether a face's inner integrals are better run along v: the direction in
// which the surface is simplest (lowest degree, fewest spans) takes the
// nested rule, whose work multiplies; the other is refined once, along the
// boundary. Extrusions, cylinders and cones are straight along v.
bool innerAlongV(const BRepAdaptor_Surface& s, std::size_t ubreaks, std::size_t vbreaks) {
  auto score = [](int degree, std::size_t breaks) {
    return 10 * degree + static_cast<int>(std::min<std::size_t>(breaks, 9));
  };
  switch (s.GetType()) {
    case GeomAbs_BSplineSurface: {
      const Handle(Geom_BSplineSurface) b = s.BSpline();
      return score(b->VDegree(), vbreaks) < score(b->UDegree(), ubreaks);
    }
    case GeomAbs_BezierSurface: {
      const Handle(Geom_BezierSurface) b = s.Bezier();
      return score(b->VDegree(), vbreaks) < score(b->UDegree(), ubreaks);
    }
    case GeomAbs_SurfaceOfExtrusion:
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
      return true;
    default:
      return false;
  }
}

}  // namespace

void MassIntegral::Impl::addSurface(int group, const TopoDS_Face& face, bool vol) {
  Surface s;
  s.surf.Initialize(TopoDS::Face(face.Oriented(TopAbs_FORWARD)));
  s.reversed = face.Orientation() == TopAbs_REVERSED;
  s.volume = vol;
  s.group = group;
  std::vector<double> ubreaks, vbreaks;
  if (s.surf.GetType() == GeomAbs_BSplineSurface) {
    // The knots themselves: the adaptor's intervals miss them on periodic
    // surfaces.
    const Handle(Geom_BSplineSurface) b = s.surf.BSpline();
    for (int i = 2; i < b->NbUKnots(); ++i) ubreaks.push_back(b->UKnot(i));
    for (int i = 2; i < b->NbVKnots(); ++i) vbreaks.push_back(b->VKnot(i));
  } else if (s.surf.GetType() == GeomAbs_Cylinder || s.surf.GetType() == GeomAbs_Cone ||
             s.surf.GetType() == GeomAbs_Sphere || s.surf.GetType() == GeomAbs_Torus ||
             s.surf.GetType() == GeomAbs_SurfaceOfRevolution) {
    // Angles: spans of an eighth of a turn keep the small rule accurate on
    // the sines and cosines (loops may run past one period either side).
    const bool vAngle = s.surf.GetType() == GeomAbs_Sphere || s.surf.GetType() == GeomAbs_Torus;
    for (int i = -16; i <= 32; ++i) {
      ubreaks.push_back(i * M_PI / 4);
      if (vAngle) vbreaks.push_back(i * M_PI / 4);
    }
  } else {
    ubreaks = breaks(
        s.surf, [](const BRepAdaptor_Surface& a) { return a.NbUIntervals(GeomAbs_C2); },
        [](const BRepAdaptor_Surface& a, TColStd_Array1OfReal& t) { a.UIntervals(t, GeomAbs_C2); });
    vbreaks = breaks(
        s.surf, [](const BRepAdaptor_Surface& a) { return a.NbVIntervals(GeomAbs_C2); },
        [](const BRepAdaptor_Surface& a, TColStd_Array1OfReal& t) { a.VIntervals(t, GeomAbs_C2); });
  }
  s.alongV = innerAlongV(s.surf, ubreaks.size(), vbreaks.size());
  s.ibreaks = s.alongV ? vbreaks : ubreaks;
  // Any constant start of the inner integrals gives the same integral over
  // a boundary that closes in the parameter plane: per loop, its own lowest
  // u. A short inner integral matters: far from its start a hole's share is
  // the small difference of large values, and their rule error would be
  // multiplied by that distance. A loop that does not close there (not seen
  // from OCCT's faces, whose seams close every wire) takes the face's.
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  std::vector<Boundary> bounds;
  std::vector<std::pair<double, double>> ranges;
  std::vector<std::size_t> openLoops;  // bounds of loops that do not close
  bool firstOfFace = true;
  double faceU0 = 0;
  for (TopExp_Explorer w(forward, TopAbs_WIRE); w.More(); w.Next()) {
    const std::size_t loopStart = bounds.size();
    double loopU0 = 0;
    bool firstOfLoop = true;
    std::vector<double> starts, ends;  // v at each piece's ends
    for (TopExp_Explorer ex(w.Current(), TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
      // An edge inside or outside the face bounds nothing.
      if (e.Orientation() != TopAbs_FORWARD && e.Orientation() != TopAbs_REVERSED) continue;
      double a = 0, b = 0;
      Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(e, forward, a, b);
      if (c.IsNull()) throw Standard_Failure("a face edge has no curve on the face");
      if (e.Orientation() == TopAbs_REVERSED) {
        const double x = a;
        a = c->ReversedParameter(b);
        b = c->ReversedParameter(x);
        c = c->Reversed();
      }
      Boundary bd;
      bd.curve.Load(c, a, b);
      bd.surface = static_cast<int>(surfaces.size());
      for (double t : {a, 0.5 * (a + b), b}) {
        const gp_Pnt2d q = bd.curve.Value(t);
        const double u = s.alongV ? q.Y() : q.X();
        loopU0 = firstOfLoop ? u : std::min(loopU0, u);
        faceU0 = firstOfFace ? u : std::min(faceU0, u);
        firstOfLoop = firstOfFace = false;
      }
      starts.push_back(s.alongV ? bd.curve.Value(a).X() : bd.curve.Value(a).Y());
      ends.push_back(s.alongV ? bd.curve.Value(b).X() : bd.curve.Value(b).Y());
      bounds.push_back(bd);
      ranges.emplace_back(a, b);
    }
    // Closed in v when the pieces' start and end heights pair up (the
    // change of start then cancels round the loop).
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());
    bool closes = true;
    for (std::size_t i = 0; i < starts.size(); ++i)
      closes = closes && std::abs(starts[i] - ends[i]) <= 1e-9 * (1 + std::abs(starts[i]));
    for (std::size_t i = loopStart; i < bounds.size(); ++i) {
      bounds[i].w0 = loopU0;
      if (!closes) openLoops.push_back(i);
    }
  }
  for (std::size_t i : openLoops) bounds[i].w0 = faceU0;
  if (bounds.empty()) {
    // A face without loops is its whole surface: its parameter rectangle,
    // anticlockwise. Unbounded surfaces have no such face.
    const double u1 = s.surf.FirstUParameter(), u2 = s.surf.LastUParameter();
    const double v1 = s.surf.FirstVParameter(), v2 = s.surf.LastVParameter();
    if (Precision::IsInfinite(u1) || Precision::IsInfinite(u2) || Precision::IsInfinite(v1) ||
        Precision::IsInfinite(v2))
      throw Standard_Failure("an unbounded face has no measure");
    const gp_Pnt2d corner[5] = {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}, {u1, v1}};
    for (int i = 0; i < 4; ++i) {
      const double len = corner[i].Distance(corner[i + 1]);
      if (!(len > 0)) continue;
      Boundary bd;
      bd.curve.Load(new Geom2d_Line(corner[i], gp_Dir2d(gp_Vec2d(corner[i], corner[i + 1]))), 0,
                    len);
      bd.surface = static_cast<int>(surfaces.size());
      bd.w0 = s.alongV ? v1 : u1;
      bounds.push_back(bd);
      ranges.emplace_back(0, len);
    }
  }
  surfaces.push_back(s);
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const Boundary& bd = bounds[i];
    const double a = ranges[i].first, b = ranges[i].second;
    std::vector<double> cuts{a};
    for (double t : curveBreaks(bd.curve))
      if (t > a && t < b) cuts.push_back(t);
    // Along a straight boundary the surface's knots are crossed at known
    // parameters; starting with panels cut there saves the refinement from
    // finding each kink.
    if (bd.curve.GetType() == GeomAbs_Line) {
      const gp_Pnt2d p0 = bd.curve.Value(a), p1 = bd.curve.Value(b);
      auto cross = [&](double from, double to, const std::vector<double>& knots) {
        if (std::abs(to - from) < 1e-15) return;
        for (double k : knots) {
          const double f = (k - from) / (to - from);
          if (f > 1e-9 && f < 1 - 1e-9) cuts.push_back(a + f * (b - a));
        }
      };
      cross(p0.X(), p1.X(), ubreaks);
      cross(p0.Y(), p1.Y(), vbreaks);
    }
    cuts.push_back(b);
    const int source = static_cast<int>(boundaries.size());
    boundaries.push_back(bd);
    addPanels(true, source, cuts);
  }
}

namespace {

// OCCT's fixed rule over the face (its domain when it has loops), for a
// volume (BRepGProp_Vinert) or an area (BRepGProp_Sinert).
template <class Rule>
Rule fixedRuleOf(const TopoDS_Face& face, const gp_Pnt& loc) {
  BRepGProp_Face bf(face);
  Rule rule;
  rule.SetLocation(loc);
  if (face.NbChildren() == 0) {
    rule.Perform(bf);
  } else {
    BRepGProp_Domain bd(face);
    rule.Perform(bf, bd);
  }
  return rule;
}

}  // namespace

void MassIntegral::addFace(int group, const TopoDS_Face& face, bool volume) {
  Impl& im = *impl_;
  Impl::Group& g = im.groups[static_cast<std::size_t>(group)];
  TopLoc_Location l;
  if (BRep_Tool::Surface(face, l).IsNull()) return;
  if (fixedRuleSuffices(face)) {
    if (volume) g.exact.Add(fixedRuleOf<BRepGProp_Vinert>(face, g.loc));
    else g.exact.Add(fixedRuleOf<BRepGProp_Sinert>(face, g.loc));
    return;
  }
  im.addSurface(group, face, volume);
}

void MassIntegral::addVolume(int group, const TopoDS_Face& face) { addFace(group, face, true); }

void MassIntegral::addArea(int group, const TopoDS_Face& face) { addFace(group, face, false); }

void MassIntegral::addLength(int group, const TopoDS_Edge& edge) {
  Impl& im = *impl_;
  Impl::Group& g = im.groups[static_cast<std::size_t>(group)];
  if (!BRep_Tool::IsGeometric(edge)) return;
  if (fixedRuleSuffices(edge)) {
    BRepAdaptor_Curve c(edge);
    BRepGProp_Cinert ci(c, g.loc);
    g.exact.Add(ci);
    return;
  }
  Impl::Edge e;
  e.curve.Initialize(edge);
  e.group = group;
  const double a = e.curve.FirstParameter(), b = e.curve.LastParameter();
  std::vector<double> cuts{a};
  for (double t : curveBreaks(e.curve))
    if (t > a && t < b) cuts.push_back(t);
  cuts.push_back(b);
  const int source = static_cast<int>(im.edges.size());
  im.edges.push_back(e);
  im.addPanels(false, source, cuts);
}

void MassIntegral::run() {
  Impl& im = *impl_;
  for (Impl::Panel& pl : im.panels) {
    im.evaluate(pl);
    im.account(pl, 1.0);
  }
  // Worst first: the panel whose error is largest against its group's
  // tolerance is refined next, by halving it or, when the inner integrals
  // are the larger part of its error, by splitting their spans.
  using Entry = std::pair<double, std::size_t>;
  std::priority_queue<Entry> queue;
  auto push = [&](std::size_t i) {
    const Impl::Panel& pl = im.panels[i];
    const Vals tol = im.tolerance(im.groups[static_cast<std::size_t>(im.groupOf(pl))]);
    queue.push({im.badness(pl, tol, nullptr), i});
  };
  for (std::size_t i = 0; i < im.panels.size(); ++i) push(i);
  auto allWithin = [&]() {
    for (const Impl::Group& g : im.groups)
      if (!im.within(g)) return false;
    return true;
  };
  while (!queue.empty() && !allWithin()) {
    const std::size_t i = queue.top().second;
    queue.pop();
    Impl::Panel pl = im.panels[i];
    const Impl::Group& grp = im.groups[static_cast<std::size_t>(im.groupOf(pl))];
    if (im.within(grp)) continue;  // its group is done: nothing to gain here
    bool innerWorse = false;
    im.badness(pl, im.tolerance(grp), &innerWorse);
    const bool deeper = innerWorse && pl.strip && pl.level < kMaxLevel;
    const bool halve = !deeper && std::abs(pl.b - pl.a) > kMinWidth * std::max(1.0, std::abs(pl.a));
    // Splitting the inner spans doubles a panel's cost; halving it costs
    // its two halves, each about what it cost. A step that would pass the
    // budget is not taken.
    if ((deeper || halve) && im.evaluations + 2 * std::max(pl.cost, 1L) > im.budget) {
      spent_ = true;
      break;
    }
    if (deeper) {
      Impl::Panel finer = pl;
      ++finer.level;
      im.evaluate(finer);
      im.account(pl, -1.0);
      im.account(finer, 1.0);
      im.panels[i] = finer;
      push(i);
    } else if (halve) {
      Impl::Panel left = pl, right = pl;
      left.b = right.a = 0.5 * (pl.a + pl.b);
      im.evaluate(left);
      im.evaluate(right);
      im.account(pl, -1.0);
      im.account(left, 1.0);
      im.account(right, 1.0);
      im.panels[i] = left;
      im.panels.push_back(right);
      push(i);
      push(im.panels.size() - 1);
    }
    // else: the panel cannot be refined further; it keeps its error.
  }
  evaluations_ = im.evaluations;
  achieved_ = 0;
  for (const Impl::Group& g : im.groups) {
    const Vals tol = im.tolerance(g);
    for (std::size_t q = 0; q < static_cast<std::size_t>(im.n); ++q)
      achieved_ = std::max(achieved_, g.err[q] / tol[q] * im.eps);
  }
}

GProp_GProps MassIntegral::result(int group) const {
  const Impl::Group& g = impl_->groups[static_cast<std::size_t>(group)];
  GProp_GProps total(g.loc);
  total.Add(g.exact);
  const double s[3] = {g.sum[1], g.sum[2], g.sum[3]};
  const double q[6] = {g.sum[4], g.sum[5], g.sum[6], g.sum[7], g.sum[8], g.sum[9]};
  if (g.sum[0] != 0.0) total.Add(MassProps(g.loc, g.sum[0], s, q));
  return total;
}

}  // namespace noxk

