#include "kernel/src/body/ShapeFit.h"

#include <BRep_Tool.hxx>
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

#include <algorithm>
#include <atomic>

#include "kernel/api/nox_test_hooks.h"

namespace noxk {

namespace {

std::atomic<bool> g_fitChecked{true};

// Points of an edge use compared with its curve on a face: the ends and
// these interior ones. OCCT's own check takes more; moved numbers put a
// curve off its face along its whole length, so a few find it.
constexpr int kInteriorSamples = 3;

// OCCT's analyzer lets geometry stray a little beyond the stated tolerance
// (curves are compared at sampled points, tolerances are rounded when
// stored); the same margin keeps sound bodies sound here.
constexpr double kSlack = 1.05;

double allowed(double tolerance) { return kSlack * tolerance + Precision::Confusion(); }

// The vertex against the edge's 3D curve at its parameter on the edge.
bool vertexOnEdge(const TopoDS_Vertex& v, const TopoDS_Edge& e) {
  TopLoc_Location loc;
  double first = 0, last = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, first, last);
  if (c.IsNull()) return true;  // degenerate: no 3D curve to be on
  gp_Pnt on = c->Value(BRep_Tool::Parameter(v, e)).Transformed(loc.Transformation());
  return on.Distance(BRep_Tool::Pnt(v)) <= allowed(BRep_Tool::Tolerance(v));
}

struct FaceGeometry {
  Handle(Geom_Surface) surface;
  gp_Trsf place;
};

gp_Pnt onSurface(const FaceGeometry& g, const gp_Pnt2d& uv) {
  return g.surface->Value(uv.X(), uv.Y()).Transformed(g.place);
}

// The vertex against the surface at its end of the edge's curve on the face.
bool vertexOnFace(const TopoDS_Vertex& v, const TopoDS_Edge& e, const TopoDS_Face& f,
                  const FaceGeometry& g) {
  double first = 0, last = 0;
  Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, first, last);
  if (pc.IsNull()) return true;
  const double t = BRep_Tool::Parameter(v, e, f);
  return onSurface(g, pc->Value(t)).Distance(BRep_Tool::Pnt(v)) <=
         allowed(BRep_Tool::Tolerance(v));
}

// The edge's 3D curve against its curve on the face at a few parameters.
// An edge whose curves are not parametrised alike (not same-parameter) is
// left to the full check.
bool edgeOnFace(const TopoDS_Edge& e, const TopoDS_Face& f, const FaceGeometry& g) {
  if (BRep_Tool::Degenerated(e) || !BRep_Tool::SameParameter(e)) return true;
  TopLoc_Location loc;
  double first = 0, last = 0, pf = 0, pl = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, first, last);
  Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, pf, pl);
  if (c.IsNull() || pc.IsNull()) return true;
  const double tol = allowed(std::max(BRep_Tool::Tolerance(e), BRep_Tool::Tolerance(f)));
  const gp_Trsf place = loc.Transformation();
  for (int i = 0; i <= kInteriorSamples + 1; ++i) {
    const double t = first + (last - first) * i / (kInteriorSamples + 1);
    if (c->Value(t).Transformed(place).Distance(onSurface(g, pc->Value(t))) > tol) return false;
  }
  return true;
}

FaceGeometry geometryOf(const TopoDS_Face& f) {
  TopLoc_Location loc;
  FaceGeometry g;
  g.surface = BRep_Tool::Surface(f, loc);
  g.place = loc.Transformation();
  return g;
}

// Every edge use of the face with its vertices, to the visitor; stops when
// the visitor answers false.
template <class Visit>
bool eachUse(const TopoDS_Face& f, Visit&& visit) {
  for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    if (!visit(e)) return false;
  }
  return true;
}

}  // namespace

bool fitChecked() { return g_fitChecked.load(std::memory_order_relaxed); }

Misfit findMisfit(const TopoDS_Shape& shape, TopoDS_Shape* at) {
  auto blame = [at](const TopoDS_Shape& s, Misfit m) {
    if (at) *at = s;
    return m;
  };
  TopTools_MapOfShape edgesSeen;
  for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    if (!edgesSeen.Add(e)) continue;
    for (TopoDS_Iterator v(e); v.More(); v.Next())
      if (v.Value().ShapeType() == TopAbs_VERTEX && !vertexOnEdge(TopoDS::Vertex(v.Value()), e))
        return blame(v.Value(), Misfit::vertexOffEdge);
  }
  for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next()) {
    const TopoDS_Face& f = TopoDS::Face(fx.Current());
    const FaceGeometry g = geometryOf(f);
    Misfit m = Misfit::none;
    eachUse(f, [&](const TopoDS_Edge& e) {
      if (!edgeOnFace(e, f, g)) {
        m = blame(e, Misfit::edgeOffFace);
        return false;
      }
      for (TopoDS_Iterator v(e); v.More(); v.Next())
        if (v.Value().ShapeType() == TopAbs_VERTEX &&
            !vertexOnFace(TopoDS::Vertex(v.Value()), e, f, g)) {
          m = blame(v.Value(), Misfit::vertexOffFace);
          return false;
        }
      return true;
    });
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
    eachUse(f, [&](const TopoDS_Edge& e) {
      for (TopoDS_Iterator v(e); v.More(); v.Next())
        if (v.Value().ShapeType() == TopAbs_VERTEX && !seen.Contains(v.Value()) &&
            !vertexOnFace(TopoDS::Vertex(v.Value()), e, f, g)) {
          seen.Add(v.Value());
          off.push_back(v.Value());
        }
      return true;
    });
  }
  return off;
}

}  // namespace noxk

extern "C" void NOXK_test_receive_unfitted(int on) { noxk::g_fitChecked = on == 0; }
