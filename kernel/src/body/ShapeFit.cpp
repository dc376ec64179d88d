#include "kernel/src/body/ShapeFit.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <BRepLib_ValidateEdge.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <BOPTools_AlgoTools.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <IntTools_Context.hxx>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kernel/api/nox_test_hooks.h"

namespace noxk {

namespace {

std::atomic<bool> g_fitChecked{true};

// An edge use's 3D curve is compared with its curve on the face at its
// middle; its ends are held by its vertices, which must lie on both. OCCT's
// own check takes many more points; moved numbers put a vertex off its
// edges or a curve off its face as a whole, so these find it.

// OCCT's analyzer lets geometry stray a little beyond the stated tolerance
// (curves are compared at sampled points, tolerances are rounded when
// stored); the same margin keeps sound bodies sound here.
constexpr double kSlack = 1.05;

double allowed(double tolerance) { return kSlack * tolerance + Precision::Confusion(); }

// OCCT's edge and vertex checks hold a vertex to its edge's curve, and the
// curve on a face to the 3D curve, within the tolerance itself (the larger
// of the vertex's and the edge's for a vertex): the body check reports
// anything further off (13803), so receive holds them as close. The margin
// only absorbs rounding.
double held(double tolerance) { return tolerance * (1 + 1e-12) + 1e-15; }

// A vertex use of an edge with the edge parameter it sits at: the start of
// the range for the forward use, the end for the reversed one (how OCCT
// stores an edge's vertices; a vertex inside the edge is left alone). The
// point is placed where the edge is; no located copy of the vertex is made.
struct End {
  gp_Pnt point;
  double tolerance;
  double t;
  const TopoDS_TShape* vertex;  // found again only when at fault
  bool first;                   // the vertex at the start of the edge's range
};

// The vertex of the edge, placed where the edge is.
TopoDS_Shape vertexOf(const TopoDS_Edge& e, const TopoDS_TShape* vertex) {
  for (TopoDS_Iterator v(e); v.More(); v.Next())
    if (v.Value().TShape().get() == vertex) return v.Value();
  return TopoDS_Shape();
}

int endsOf(const TopoDS_Edge& e, double first, double last, End ends[2]) {
  int n = 0;
  const bool placed = !e.Location().IsIdentity();
  for (TopoDS_Iterator v(e, false, false); v.More() && n < 2; v.Next()) {
    const TopoDS_Shape& vx = v.Value();
    if (vx.ShapeType() != TopAbs_VERTEX) continue;
    const TopAbs_Orientation o = vx.Orientation();
    if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) continue;
    const TopoDS_Vertex& vertex = TopoDS::Vertex(vx);
    ends[n].point = BRep_Tool::Pnt(vertex);
    if (placed) ends[n].point.Transform(e.Location().Transformation());
    ends[n].tolerance = BRep_Tool::Tolerance(vertex);
    ends[n].t = o == TopAbs_FORWARD ? first : last;
    ends[n].vertex = vx.TShape().get();
    ends[n].first = o == TopAbs_FORWARD;
    ++n;
  }
  return n;
}

// The ends found once for an edge use serve both its own checks and its
// checks on the face, each at the ends of its own range.
void placeAt(End ends[2], int n, double first, double last) {
  for (int i = 0; i < n; ++i) ends[i].t = ends[i].first ? first : last;
}

int endsGiven(const TopoDS_Edge& e, double first, double last, const End* given, int n,
              End ends[2]) {
  if (!given) return endsOf(e, first, last, ends);
  std::copy(given, given + n, ends);
  placeAt(ends, n, first, last);
  return n;
}

const Handle(Geom_Curve) kNoCurve;

// The edge's 3D curve as the edge holds it (no copy of the handle: the
// checks run per edge use, and the reference counting showed).
struct Curve3d {
  const Handle(Geom_Curve)& curve = kNoCurve;
  gp_Trsf place;
  double first = 0, last = 0;
  gp_Pnt at(double t) const { return curve->Value(t).Transformed(place); }
};

Curve3d curveOf(const TopoDS_Edge& e) {
  TopLoc_Location loc;
  double first = 0, last = 0;
  const Handle(Geom_Curve)& curve = BRep_Tool::Curve(e, loc, first, last);
  return Curve3d{curve, loc.Transformation(), first, last};
}

// OCCT's Booleans and the body check take an edge as too small when, once
// the balls of its vertices' tolerances are cut off it, less than twice its
// own tolerance remains: an edge swallowed by its vertices, such as a file
// whose vertex tolerances were inflated holds. The exact measure
// (BOPTools_AlgoTools::IsMicroEdge: where the curve leaves each ball, and
// the length between) costs a walk along the curve; an edge that plainly
// reaches out of both balls is passed on its vertices (far enough apart)
// or, a closed edge, on two more points: its third points must lie outside
// both balls and apart by more than twice the edge's tolerance, each by a
// tenth more than needed.
class LengthCheck {
 public:
  // `gap`: how far each end's vertex lies from the curve there.
  bool tooSmall(const TopoDS_Edge& e, const Curve3d& c, const End ends[2], const double gap[2],
                int n) {
    if (n == 2 && plainlyLong(e, c, ends, gap)) return false;
    if (context_.IsNull()) context_ = new IntTools_Context;
    return BOPTools_AlgoTools::IsMicroEdge(e, context_);
  }

 private:
  static bool plainlyLong(const TopoDS_Edge& e, const Curve3d& c, const End ends[2],
                          const double gap[2]) {
    const double tolE = BRep_Tool::Tolerance(e), margin = 1.1;
    const int first = ends[0].first ? 0 : 1;
    const End &a = ends[first], &b = ends[1 - first];
    if (!a.first || b.first) return false;
    // The balls as OCCT draws them: at least the edge's tolerance.
    const double ra = std::max(a.tolerance, tolE) + Precision::Confusion();
    const double rb = std::max(b.tolerance, tolE) + Precision::Confusion();
    // OCCT wants the curve to start inside each ball.
    if (gap[first] > ra || gap[1 - first] > rb) return false;
    // Where the curve leaves one ball and enters the other lie at least the
    // distance of the vertices less both radii apart.
    const double needed = margin * 2 * (tolE + Precision::Confusion());
    if (a.point.Distance(b.point) - margin * (ra + rb) > needed) return true;
    const double step = (c.last - c.first) / 3;
    const gp_Pnt q1 = c.at(c.first + step), q2 = c.at(c.last - step);
    for (const gp_Pnt& q : {q1, q2})
      if (q.Distance(a.point) <= margin * ra || q.Distance(b.point) <= margin * rb) return false;
    return q1.Distance(q2) > needed;
  }

  Handle(IntTools_Context) context_;
};

// The edge's vertices against its 3D curve, and its length against their
// tolerances (with `length`). `given`: its ends as endsOf finds them, when
// known.
Misfit checkEnds(const TopoDS_Edge& e, const Curve3d& c, TopoDS_Shape* at,
                 LengthCheck* length = nullptr, const End* given = nullptr, int givenCount = 0) {
  if (c.curve.IsNull()) return Misfit::none;  // degenerate: no 3D curve to be on
  // Curves that share their parametrisation share their range (OCCT's edge
  // check, on any edge).
  if (BRep_Tool::SameParameter(e) && !BRep_Tool::SameRange(e)) {
    if (at) *at = e;
    return Misfit::edgeOffFace;
  }
  End ends[2];
  double gap[2] = {0, 0};
  const int n = endsGiven(e, c.first, c.last, given, givenCount, ends);
  for (int i = 0; i < n; ++i) {
    gap[i] = c.at(ends[i].t).Distance(ends[i].point);
    if (gap[i] > held(std::max(ends[i].tolerance, BRep_Tool::Tolerance(e)))) {
      if (at) *at = vertexOf(e, ends[i].vertex);
      return Misfit::vertexOffEdge;
    }
  }
  if (length && !BRep_Tool::Degenerated(e) && length->tooSmall(e, c, ends, gap, n)) {
    if (at) *at = e;
    return Misfit::edgeTooSmall;
  }
  return Misfit::none;
}

// The edges whose own checks have run: an edge has two uses, and its
// checks hold wherever it is placed. Open addressing on the address of the
// edge's shared data; it grows by doubling.
class EdgesSeen {
 public:
  // False when the edge was there already.
  bool add(const TopoDS_TShape* edge) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    if (!place(slots_, edge)) return false;
    ++count_;
    return true;
  }

 private:
  static bool place(std::vector<const TopoDS_TShape*>& slots, const TopoDS_TShape* edge) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = (reinterpret_cast<std::uintptr_t>(edge) >> 4) * 0x9E3779B97F4A7C15ull & mask;
    for (; slots[i]; i = (i + 1) & mask)
      if (slots[i] == edge) return false;
    slots[i] = edge;
    return true;
  }
  void grow() {
    std::vector<const TopoDS_TShape*> bigger(slots_.empty() ? 64 : 2 * slots_.size(), nullptr);
    for (const TopoDS_TShape* e : slots_)
      if (e) place(bigger, e);
    slots_.swap(bigger);
  }

  std::vector<const TopoDS_TShape*> slots_;
  std::size_t count_ = 0;
};

struct FaceGeometry {
  Handle(Geom_Surface) surface;
  TopLoc_Location location;
  gp_Trsf place;
  bool reversed = false;
  gp_Pnt at(const gp_Pnt2d& uv) const {
    return surface->Value(uv.X(), uv.Y()).Transformed(place);
  }
};

FaceGeometry geometryOf(const TopoDS_Face& f) {
  TopLoc_Location loc;
  FaceGeometry g;
  g.surface = BRep_Tool::Surface(f, loc);
  g.location = loc;
  g.place = loc.Transformation();
  g.reversed = f.Orientation() == TopAbs_REVERSED;
  return g;
}

// A curve on a face must lie within the curve's own bounds over the edge's
// range (a periodic one over at most a period), as OCCT's edge check asks.
bool withinBounds(const Handle(Geom2d_Curve)& pc, double f, double l) {
  const Geom2d_Curve* basis = pc.get();
  // Nothing derives from a trimmed curve: its exact type is asked.
  if (basis->DynamicType() == STANDARD_TYPE(Geom2d_TrimmedCurve))
    basis = static_cast<const Geom2d_TrimmedCurve*>(basis)->BasisCurve().get();
  const double eps = Precision::PConfusion();
  if (basis->IsPeriodic()) return l - f <= basis->Period() + eps;
  return f >= pc->FirstParameter() - eps && l <= pc->LastParameter() + eps;
}

// Lines and circles on planes, cylinders, cones, spheres and tori, as the
// kernel's primitives, sweeps and Booleans of them make.
bool elementary(const Handle(Geom_Curve)& c, const Handle(Geom2d_Curve)& pc,
                const Handle(Geom_Surface)& s) {
  const Handle(Standard_Type)&ct = c->DynamicType(), &pt = pc->DynamicType(),
                            &st = s->DynamicType();
  return (ct == STANDARD_TYPE(Geom_Line) || ct == STANDARD_TYPE(Geom_Circle)) &&
         (pt == STANDARD_TYPE(Geom2d_Line) || pt == STANDARD_TYPE(Geom2d_Circle)) &&
         (st == STANDARD_TYPE(Geom_Plane) || st == STANDARD_TYPE(Geom_CylindricalSurface) ||
          st == STANDARD_TYPE(Geom_ConicalSurface) || st == STANDARD_TYPE(Geom_SphericalSurface) ||
          st == STANDARD_TYPE(Geom_ToroidalSurface));
}

// The curve of an edge use on a face, as stored, with its range: what
// BRep_Tool::CurveOnSurface finds, without copying the use (a seam's two
// curves are told apart by the use's sense, which a reversed face turns
// round) or the curve. Null when none is stored.
const Handle(Geom2d_Curve)* curveOnFace(const TopoDS_Edge& e, const FaceGeometry& g, double& first,
                                        double& last) {
  const auto* t = static_cast<const BRep_TEdge*>(e.TShape().get());
  const TopLoc_Location loc = g.location.Predivided(e.Location());
  TopAbs_Orientation o = e.Orientation();
  if (g.reversed) o = TopAbs::Reverse(o);
  for (const Handle(BRep_CurveRepresentation)& cr : t->Curves()) {
    if (!cr->IsCurveOnSurface(g.surface, loc)) continue;
    const auto* gc = static_cast<const BRep_GCurve*>(cr.get());
    gc->Range(first, last);
    return gc->IsCurveOnClosedSurface() && o == TopAbs_REVERSED ? &gc->PCurve2() : &gc->PCurve();
  }
  return nullptr;
}

// Where a use of an edge in a loop starts and ends on its face's surface:
// the vertex and the point of the curve on the face there.
struct UseEnds {
  const TopoDS_TShape* vertex[2] = {nullptr, nullptr};  // start, end
  gp_Pnt2d uv[2];
  double tolerance[2] = {0, 0};
  bool known = false;
};

// One use of an edge in a face: its vertices on the face (the surface at the
// ends of the edge's curve on it) and, for an edge whose curves share their
// parametrisation, the 3D curve on the face at the ends and the middle. An
// edge whose curves are parametrised apart is left to the full check. Where
// the use starts and ends on the face goes into *uses when given.
Misfit checkUse(const TopoDS_Edge& e, const TopoDS_Face& f, const FaceGeometry& g,
                const Curve3d& c, TopoDS_Shape* at, UseEnds* uses = nullptr,
                const End* given = nullptr, int givenCount = 0) {
  double pf = 0, pl = 0;
  const Handle(Geom2d_Curve)* stored = curveOnFace(e, g, pf, pl);
  Handle(Geom2d_Curve) made;
  if (!stored) {
    // None stored: OCCT makes one on a plane (as its checks then use).
    TopoDS_Edge use = e;
    if (g.reversed) use.Reverse();
    made = BRep_Tool::CurveOnSurface(use, g.surface, g.location, pf, pl);
    stored = &made;
  }
  const Handle(Geom2d_Curve)& pc = *stored;
  if (pc.IsNull()) return Misfit::none;
  End ends[2];
  const int n = endsGiven(e, pf, pl, given, givenCount, ends);
  // A use along the edge starts at the vertex at the start of its range.
  const bool along = e.Orientation() == TopAbs_FORWARD;
  for (int i = 0; i < n; ++i) {
    const gp_Pnt2d uv = pc->Value(ends[i].t);
    if (g.at(uv).Distance(ends[i].point) > allowed(ends[i].tolerance)) {
      if (at) *at = vertexOf(e, ends[i].vertex);
      return Misfit::vertexOffFace;
    }
    if (uses) {
      const int k = ends[i].first == along ? 0 : 1;
      uses->vertex[k] = ends[i].vertex;
      uses->uv[k] = uv;
      uses->tolerance[k] = ends[i].tolerance;
    }
  }
  if (uses) uses->known = n == 2 && uses->vertex[0] && uses->vertex[1];
  if (c.curve.IsNull() || BRep_Tool::Degenerated(e)) return Misfit::none;
  // The edge's own tolerance, as OCCT's edge check takes it (a face's
  // tolerance is not the edge's).
  const double tol = held(BRep_Tool::Tolerance(e));
  auto off = [&] {
    if (at) *at = e;
    return Misfit::edgeOffFace;
  };
  // OCCT's algorithms evaluate an edge's curve on a face at the parameters
  // of its 3D curve, and its edge check reports any edge on a face whose
  // curves do not say they share range and parametrisation (13803). The
  // kernel's makers and Booleans give only such edges; a file that says
  // otherwise was changed.
  if (!BRep_Tool::SameParameter(e) || !BRep_Tool::SameRange(e)) return off();
  // They must share the range they say they share, as closely as OCCT's
  // check holds them.
  const double pTol = Precision::PConfusion();
  if (std::abs(pf - c.first) > pTol || std::abs(pl - c.last) > pTol) return off();
  // The curve on the face within the curve's own bounds.
  if (!withinBounds(pc, pf, pl)) return off();
  // A line or circle on an elementary surface, against a line or circle
  // on the face, fits where it fits at its ends and its quarters (a circle
  // turned the other way meets its face at the ends and the middle; a line
  // on a cylinder winding whole turns meets a line along it there too).
  // Anything else (free-form curves, surfaces) is held to OCCT's own
  // sampling.
  if (!elementary(c.curve, pc, g.surface)) {
    // Both where the body has them: the curve and the surface each moved
    // by its place.
    Handle(Geom_Surface) surface = g.surface;
    if (!g.location.IsIdentity())
      surface = Handle(Geom_Surface)::DownCast(g.surface->Transformed(g.place));
    Handle(Geom_Curve) curve = c.curve;
    if (c.place.Form() != gp_Identity)
      curve = Handle(Geom_Curve)::DownCast(c.curve->Transformed(c.place));
    Handle(Adaptor3d_CurveOnSurface) onFace = new Adaptor3d_CurveOnSurface(
        new Geom2dAdaptor_Curve(pc, pf, pl), new GeomAdaptor_Surface(surface));
    BRepLib_ValidateEdge validate(new GeomAdaptor_Curve(curve, c.first, c.last), onFace,
                                  Standard_True);
    validate.SetExitIfToleranceExceeded(tol);
    validate.Process();
    return validate.IsDone() && validate.CheckTolerance(tol) ? Misfit::none : off();
  }
  // A line on a plane against a line on it: both are straight in space and
  // evenly parametrised, so their distance is greatest at an end of the
  // range.
  if (c.curve->DynamicType() == STANDARD_TYPE(Geom_Line) &&
      pc->DynamicType() == STANDARD_TYPE(Geom2d_Line) &&
      g.surface->DynamicType() == STANDARD_TYPE(Geom_Plane)) {
    for (double t : {c.first, c.last})
      if (c.at(t).Distance(g.at(pc->Value(t))) > tol) return off();
    return Misfit::none;
  }
  const double quarter = 0.25 * (c.last - c.first);
  for (int k = 1; k <= 3; ++k) {
    const double t = c.first + k * quarter;
    if (c.at(t).Distance(g.at(pc->Value(t))) > tol) return off();
  }
  return Misfit::none;
}

// Whether two points of a face's surface count as one where a loop passes
// from one edge to the next: OCCT's loop check takes them so when they are
// within a hundredth of the surface's range in each direction, or within
// twice the parameter step of the vertex's tolerance (the larger of the
// surface's resolution and the tolerance over the first derivatives
// midway). On a periodic surface, points a period apart are not one.
class LoopJoin {
 public:
  explicit LoopJoin(const FaceGeometry& g) : g_(g) {
    g.surface->Bounds(u1_, u2_, v1_, v2_);
  }
  bool meet(const gp_Pnt2d& p, const gp_Pnt2d& q, double tolerance) {
    const double du = std::abs(p.X() - q.X()), dv = std::abs(p.Y() - q.Y());
    if (du < 0.01 * (u2_ - u1_) && dv < 0.01 * (v2_ - v1_)) return true;
    if (!adaptor_) adaptor_.reset(new GeomAdaptor_Surface(g_.surface));
    double ru = adaptor_->UResolution(tolerance), rv = adaptor_->VResolution(tolerance);
    gp_Pnt point;
    gp_Vec su, sv;
    adaptor_->D1(0.5 * (p.X() + q.X()), 0.5 * (p.Y() + q.Y()), point, su, sv);
    if (su.Magnitude() > Precision::Confusion()) ru = std::max(ru, tolerance / su.Magnitude());
    if (sv.Magnitude() > Precision::Confusion()) rv = std::max(rv, tolerance / sv.Magnitude());
    return std::max(du, dv) < 2 * std::max(ru, rv);
  }

 private:
  const FaceGeometry& g_;
  double u1_ = 0, u2_ = 0, v1_ = 0, v2_ = 0;
  std::unique_ptr<GeomAdaptor_Surface> adaptor_;
};

// A loop closes on its face, not only in space: where a use ends, another
// use of the loop starts at the same vertex and the same point of the
// surface (the structural checks have matched the counts). A curve on a
// face moved by a period of its surface still meets its neighbours in
// space, and the face's boundary then no longer bounds anything. Uses
// whose ends are not known (no curve on the face) leave the loop alone.
bool loopCloses(std::vector<UseEnds>& uses, LoopJoin& join) {
  for (const UseEnds& u : uses)
    if (!u.known) return true;
  // Starts by vertex: each end looks among the starts at its vertex.
  std::vector<const UseEnds*> starts;
  starts.reserve(uses.size());
  for (const UseEnds& u : uses) starts.push_back(&u);
  auto byVertex = [](const UseEnds* a, const UseEnds* b) {
    return std::less<const TopoDS_TShape*>()(a->vertex[0], b->vertex[0]);
  };
  std::sort(starts.begin(), starts.end(), byVertex);
  for (const UseEnds& u : uses) {
    UseEnds key;
    key.vertex[0] = u.vertex[1];
    auto it = std::lower_bound(starts.begin(), starts.end(), &key, byVertex);
    bool met = false;
    for (; !met && it != starts.end() && (*it)->vertex[0] == u.vertex[1]; ++it)
      met = join.meet(u.uv[1], (*it)->uv[0], std::max(u.tolerance[1], (*it)->tolerance[0]));
    if (!met) return false;
  }
  return true;
}

}  // namespace

bool fitChecked() { return g_fitChecked.load(std::memory_order_relaxed); }

Misfit findMisfit(const TopoDS_Shape& shape, TopoDS_Shape* at) {
  LengthCheck length;
  EdgesSeen seen;
  std::vector<UseEnds> uses;
  for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next()) {
    const TopoDS_Face& f = TopoDS::Face(fx.Current());
    const FaceGeometry g = geometryOf(f);
    LoopJoin join(g);
    // A face holds loops, a loop edges (the structural checks made sure).
    for (TopoDS_Iterator w(f); w.More(); w.Next()) {
      if (w.Value().ShapeType() != TopAbs_WIRE) continue;
      uses.clear();
      for (TopoDS_Iterator ex(w.Value()); ex.More(); ex.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(ex.Value());
        const Curve3d c = curveOf(e);
        const TopAbs_Orientation o = e.Orientation();
        const bool inLoop = o == TopAbs_FORWARD || o == TopAbs_REVERSED;
        if (inLoop) uses.emplace_back();
        End ends[2];
        const int n = endsOf(e, 0, 0, ends);
        Misfit m = seen.add(e.TShape().get()) ? checkEnds(e, c, at, &length, ends, n)
                                              : Misfit::none;
        if (m == Misfit::none)
          m = checkUse(e, f, g, c, at, inLoop ? &uses.back() : nullptr, ends, n);
        if (m != Misfit::none) return m;
      }
      if (!loopCloses(uses, join)) {
        if (at) *at = w.Value();
        return Misfit::loopOpenOnFace;
      }
    }
  }
  for (TopExp_Explorer ex(shape, TopAbs_EDGE, TopAbs_FACE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    Misfit m = checkEnds(e, curveOf(e), at, &length);
    if (m != Misfit::none) return m;
  }
  return Misfit::none;
}

std::vector<TopoDS_Shape> verticesOffFaces(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Shape> off;
  TopTools_MapOfShape seen;
  for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next()) {
    const TopoDS_Face& f = TopoDS::Face(fx.Current());
    const FaceGeometry g = geometryOf(f);
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
      // Only the ends on the face are asked: no 3D curve.
      TopoDS_Shape v;
      if (checkUse(e, f, g, Curve3d(), &v) == Misfit::vertexOffFace && seen.Add(v))
        off.push_back(v);
    }
  }
  return off;
}

}  // namespace noxk

extern "C" void NOXK_test_receive_unfitted(int on) { noxk::g_fitChecked = on == 0; }
