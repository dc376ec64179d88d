#include "kernel/src/body/ShapeFit.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>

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

// A vertex use of an edge with the edge parameter it sits at: the start of
// the range for the forward use, the end for the reversed one (how OCCT
// stores an edge's vertices; a vertex inside the edge is left alone). The
// point is placed where the edge is; no located copy of the vertex is made.
struct End {
  gp_Pnt point;
  double tolerance;
  double t;
  const TopoDS_TShape* vertex;  // found again only when at fault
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
    ++n;
  }
  return n;
}

struct Curve3d {
  Handle(Geom_Curve) curve;
  gp_Trsf place;
  double first = 0, last = 0;
  gp_Pnt at(double t) const { return curve->Value(t).Transformed(place); }
};

Curve3d curveOf(const TopoDS_Edge& e) {
  Curve3d c;
  TopLoc_Location loc;
  c.curve = BRep_Tool::Curve(e, loc, c.first, c.last);
  c.place = loc.Transformation();
  return c;
}

// The edge's vertices against its 3D curve.
Misfit checkEnds(const TopoDS_Edge& e, const Curve3d& c, TopoDS_Shape* at) {
  if (c.curve.IsNull()) return Misfit::none;  // degenerate: no 3D curve to be on
  End ends[2];
  const int n = endsOf(e, c.first, c.last, ends);
  for (int i = 0; i < n; ++i)
    if (c.at(ends[i].t).Distance(ends[i].point) > allowed(ends[i].tolerance)) {
      if (at) *at = vertexOf(e, ends[i].vertex);
      return Misfit::vertexOffEdge;
    }
  return Misfit::none;
}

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

// One use of an edge in a face: its vertices on the face (the surface at the
// ends of the edge's curve on it) and, for an edge whose curves share their
// parametrisation, the 3D curve on the face at the ends and the middle. An
// edge whose curves are parametrised apart is left to the full check.
Misfit checkUse(const TopoDS_Edge& e, const TopoDS_Face& f, const FaceGeometry& g,
                const Curve3d& c, TopoDS_Shape* at) {
  double pf = 0, pl = 0;
  // The face's surface and place are known: the curve on it is looked up
  // directly (a seam's two curves are told apart by the use's sense, which
  // a reversed face turns round).
  Handle(Geom2d_Curve) pc =
      g.reversed ? BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Reversed()), g.surface, g.location, pf, pl)
                 : BRep_Tool::CurveOnSurface(e, g.surface, g.location, pf, pl);
  if (pc.IsNull()) return Misfit::none;
  End ends[2];
  const int n = endsOf(e, pf, pl, ends);
  for (int i = 0; i < n; ++i)
    if (g.at(pc->Value(ends[i].t)).Distance(ends[i].point) > allowed(ends[i].tolerance)) {
      if (at) *at = vertexOf(e, ends[i].vertex);
      return Misfit::vertexOffFace;
    }
  if (c.curve.IsNull() || BRep_Tool::Degenerated(e)) return Misfit::none;
  const double tol = allowed(std::max(BRep_Tool::Tolerance(e), BRep_Tool::Tolerance(f)));
  auto off = [&] {
    if (at) *at = e;
    return Misfit::edgeOffFace;
  };
  // An edge that says its curves share their range must have them share it
  // (OCCT then evaluates one at the other's parameters).
  const double pTol = Precision::PConfusion() * std::max(1.0, std::abs(c.last - c.first));
  if (BRep_Tool::SameRange(e) &&
      (std::abs(pf - c.first) > pTol || std::abs(pl - c.last) > pTol))
    return off();
  // Curves parametrised apart are rare (OCCT's makers and Booleans give
  // same-parameter edges): they are measured the long way.
  if (!BRep_Tool::SameParameter(e)) {
    double deviation = 0.0;
    ShapeAnalysis_Edge().CheckSameParameter(e, f, deviation);
    return deviation > tol ? off() : Misfit::none;
  }
  const double t = 0.5 * (c.first + c.last);
  return c.at(t).Distance(g.at(pc->Value(t))) > tol ? off() : Misfit::none;
}

}  // namespace

bool fitChecked() { return g_fitChecked.load(std::memory_order_relaxed); }

Misfit findMisfit(const TopoDS_Shape& shape, TopoDS_Shape* at) {
  // Every use in a face checks its edge's ends on the 3D curve again (an
  // edge has two uses); that costs less than a map of the edges seen.
  for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next()) {
    const TopoDS_Face& f = TopoDS::Face(fx.Current());
    const FaceGeometry g = geometryOf(f);
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
      const Curve3d c = curveOf(e);
      Misfit m = checkEnds(e, c, at);
      if (m == Misfit::none) m = checkUse(e, f, g, c, at);
      if (m != Misfit::none) return m;
    }
  }
  for (TopExp_Explorer ex(shape, TopAbs_EDGE, TopAbs_FACE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    Misfit m = checkEnds(e, curveOf(e), at);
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
