// PK_FACE_attach_surf_fitting: a face bounded by curves alone gets a surface
// fitted to its boundary. The face is rebuilt on the surface with the very
// edges it had (pcurves added), so the history routine keeps every tag.
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_Surface.hxx>
#include <ShapeFix_Edge.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <vector>

#include "kernel/api/pk_face_fit.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/LoopNormal.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// A boundary this close to a plane lies in it (as CRFASU takes it).
constexpr double kPlaneTol = 1e-6;
// The fitted surface must hold every boundary point this closely: a plate
// surface is an approximation, and 1e-5 is well inside what the sheet and
// solid makers accept as a shared edge.
constexpr double kFitTol = 1e-5;
// Points per edge for the normal of the loop and the boundary check.
constexpr int kSamples = 24;

TopoDS_Wire outerWireOf(const TopoDS_Face& face) {
  // A face without a surface has no parameter space to tell loops apart:
  // its first wire is its outer one, as it was built.
  for (TopoDS_Iterator it(face); it.More(); it.Next())
    if (it.Value().ShapeType() == TopAbs_WIRE) return TopoDS::Wire(it.Value());
  return TopoDS_Wire();
}

// Points along the wire in the way it runs.
std::vector<gp_Pnt> wirePoints(const TopoDS_Wire& wire) {
  std::vector<gp_Pnt> pts;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next())
    noxk::sampleOrientedEdge(ex.Current(), kSamples, &pts);
  return pts;
}

Handle(Geom_Surface) untrimmed(Handle(Geom_Surface) g) {
  while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)) g = t->BasisSurface();
  return g;
}

// The plane of the outer loop, else a plate surface through its edges.
Handle(Geom_Surface) fitTo(const TopoDS_Wire& outer) {
  BRepLib_FindSurface plane(outer, kPlaneTol, Standard_True);
  if (plane.Found()) return untrimmed(plane.Surface());
  // Plate through the boundary alone (C0 to each edge); the tolerances ask
  // the approximation for better than the check below demands.
  BRepOffsetAPI_MakeFilling fill(3, 15, 2, Standard_False, 1e-6, kFitTol / 10.0, 1e-2, 0.1, 8,
                                 9);
  int n = 0;
  for (BRepTools_WireExplorer ex(outer); ex.More(); ex.Next(), ++n)
    fill.Add(ex.Current(), GeomAbs_C0);
  if (n < 2) return Handle(Geom_Surface)();
  fill.Build();
  if (!fill.IsDone()) return Handle(Geom_Surface)();
  TopExp_Explorer f(fill.Shape(), TopAbs_FACE);
  if (!f.More()) return Handle(Geom_Surface)();
  return untrimmed(BRep_Tool::Surface(TopoDS::Face(f.Current())));
}

// The surface's normal where the loop's middle drops onto it.
bool normalNear(const Handle(Geom_Surface)& s, const std::vector<gp_Pnt>& pts, gp_Vec* n) {
  gp_XYZ c(0, 0, 0);
  for (const gp_Pnt& p : pts) c += p.XYZ();
  c /= static_cast<double>(pts.size());
  GeomAPI_ProjectPointOnSurf proj(gp_Pnt(c), s);
  if (proj.NbPoints() == 0) return false;
  double u = 0.0, v = 0.0;
  proj.LowerDistanceParameters(u, v);
  GeomLProp_SLProps props(s, u, v, 1, 1e-9);
  if (!props.IsNormalDefined()) return false;
  *n = gp_Vec(props.Normal());
  return true;
}

// Tolerances of the edges and vertices, to put back when the fit is refused.
struct Tolerances {
  std::vector<std::pair<Handle(BRep_TEdge), double>> edges;
  std::vector<std::pair<Handle(BRep_TVertex), double>> vertices;

  explicit Tolerances(const TopoDS_Shape& s) {
    for (TopExp_Explorer e(s, TopAbs_EDGE); e.More(); e.Next()) {
      Handle(BRep_TEdge) t = Handle(BRep_TEdge)::DownCast(e.Current().TShape());
      if (!t.IsNull()) edges.emplace_back(t, t->Tolerance());
    }
    for (TopExp_Explorer v(s, TopAbs_VERTEX); v.More(); v.Next()) {
      Handle(BRep_TVertex) t = Handle(BRep_TVertex)::DownCast(v.Current().TShape());
      if (!t.IsNull()) vertices.emplace_back(t, t->Tolerance());
    }
  }
  void restore() const {
    for (const auto& e : edges) e.first->Tolerance(e.second);
    for (const auto& v : vertices) v.first->Tolerance(v.second);
  }
};

// The face's wires on the surface: a new face of the same edges. The edges
// are shared with the body, so what is added to them here is taken off
// again (undo) when the fit is refused.
class FaceOnSurface {
 public:
  FaceOnSurface(const TopoDS_Face& bare, const Handle(Geom_Surface)& surface)
      : tolerances_(bare) {
    BRep_Builder b;
    b.MakeFace(face_, surface, Precision::Confusion());
    for (TopoDS_Iterator it(bare); it.More(); it.Next()) b.Add(face_, it.Value());
    face_.Orientation(TopAbs_FORWARD);
  }
  FaceOnSurface(const FaceOnSurface&) = delete;
  FaceOnSurface& operator=(const FaceOnSurface&) = delete;

  const TopoDS_Face& face() const { return face_; }

  // Pcurves by projection; false when an edge cannot be put on the surface.
  bool addPcurves() {
    ShapeFix_Edge fix;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(face_, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
      const TopoDS_Edge& e = TopoDS::Edge(edges(i));
      touched_.push_back(e);
      // Nothing to add (a plane's pcurves come from the plane itself) is no
      // failure: only a projection that fails is.
      fix.FixAddPCurve(e, face_, Standard_False, kFitTol);
      if (fix.Status(ShapeExtend_FAIL)) return false;
      double f = 0.0, l = 0.0;
      if (BRep_Tool::CurveOnSurface(e, face_, f, l).IsNull()) return false;
    }
    return true;
  }

  // The largest distance of a boundary point from the surface.
  double deviation() const {
    const Handle(Geom_Surface) s = BRep_Tool::Surface(face_);
    double worst = 0.0;
    for (TopExp_Explorer e(face_, TopAbs_EDGE); e.More(); e.Next()) {
      double f = 0.0, l = 0.0;
      Handle(Geom_Curve) g = BRep_Tool::Curve(TopoDS::Edge(e.Current()), f, l);
      if (g.IsNull()) return Precision::Infinite();
      for (int i = 0; i <= kSamples; ++i) {
        GeomAPI_ProjectPointOnSurf proj(g->Value(f + (l - f) * i / kSamples), s);
        if (proj.NbPoints() == 0) return Precision::Infinite();
        worst = std::max(worst, proj.LowerDistance());
      }
    }
    return worst;
  }

  // Takes the pcurves off the body's edges again and puts their
  // tolerances back.
  void undo() {
    BRep_Builder b;
    for (const TopoDS_Edge& e : touched_)
      b.UpdateEdge(e, Handle(Geom2d_Curve)(), face_, BRep_Tool::Tolerance(e));
    tolerances_.restore();
  }

 private:
  TopoDS_Face face_;
  Tolerances tolerances_;
  std::vector<TopoDS_Edge> touched_;
};

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_attach_surf_fitting(PK_ENTITY_t face, PK_LOGICAL_t local_check,
                                            int* check_result) {
  NOXK_PK_ENTRY("PK_FACE_attach_surf_fitting", true, [&]() -> int {
    if (!check_result) return KERR_null_argument;
    *check_result = FIT_check_off_boundary;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(face);
    if (!e) return KERR_bad_tag;
    if (e->cls != PK_CLASS_face) return KERR_wrong_class;
    noxk::SubRef ref;
    if (!noxk::findSubEntity(s, face, &ref)) return KERR_bad_tag;
    const TopoDS_Face bare = TopoDS::Face(ref.key->shape);
    if (!BRep_Tool::Surface(bare).IsNull()) {
      *check_result = FIT_check_ok;
      return KERR_ok;
    }
    const TopoDS_Wire outer = outerWireOf(bare);
    if (outer.IsNull()) return KERR_geometry_failure;
    const std::vector<gp_Pnt> pts = wirePoints(outer);
    if (pts.size() < 3) return KERR_geometry_failure;
    // A boundary that folds over itself can make the plate solver throw:
    // that is a boundary no surface holds, not a fault of the call.
    Handle(Geom_Surface) surface;
    gp_Vec n;
    try {
      surface = fitTo(outer);
      if (surface.IsNull() || !normalNear(surface, pts, &n)) return KERR_ok;
    } catch (const Standard_Failure&) {
      return KERR_ok;
    }
    // The face's normal is the loop's, as a scribed face's is: turn the
    // surface over when its own normal runs the other way.
    if (n.Dot(noxk::newellNormal(pts)) < 0.0) surface = surface->UReversed();

    FaceOnSurface made(bare, surface);
    int verdict = FIT_check_ok;
    try {
      if (!made.addPcurves() || made.deviation() > kFitTol) {
        verdict = FIT_check_off_boundary;
      } else {
        BRepLib::SameParameter(made.face(), kFitTol, Standard_True);
        if (local_check && !BRepCheck_Analyzer(made.face()).IsValid())
          verdict = FIT_check_bad_face;
      }
    } catch (const Standard_Failure&) {
      verdict = FIT_check_off_boundary;
    }
    if (verdict != FIT_check_ok) {
      made.undo();
      *check_result = verdict;
      return KERR_ok;
    }
    BRepTools_ReShape reshape;
    // The new face was built from the wires as the body's face runs them,
    // so it stands in for the face in that orientation.
    reshape.Replace(bare, made.face());
    noxk::Remodel plan;
    plan.inputs.assign(1, ref.bodyTag);
    plan.pieces.push_back(reshape.Apply(ref.body->shape));
    plan.history = reshape.History();
    try {
      noxk::remodel(s, plan, nullptr);
    } catch (...) {
      made.undo();
      throw;
    }
    *check_result = FIT_check_ok;
    return KERR_ok;
  });
}

}  // extern "C"
