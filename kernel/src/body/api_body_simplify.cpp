// SIMPEN: a body's free-form faces and edges given the analytic geometry
// they have (AnalyticForms.h), in place, every tag kept.
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TFace.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Precision.hxx>
#include <ShapeFix_Edge.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <vector>

#include "kernel/src/body/AnalyticForms.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

namespace {

// The accuracy to which free-form geometry must be the analytic form: the
// kernel's point coincidence.
constexpr double kFormTolerance = 1e-6;

struct EdgeChange {
  TopoDS_Edge edge;
  Handle(Geom_Curve) curve;
  double t0 = 0, t1 = 0, tol = 0;
};

// The edge's curve as a line or circle, over the range its vertices give.
bool analyticEdge(const TopoDS_Edge& e, EdgeChange* out) {
  if (BRep_Tool::Degenerated(e)) return false;
  TopLoc_Location loc;
  double f = 0, l = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, f, l);
  double dev = 0;
  Handle(Geom_Curve) form = noxk::analyticCurveOf(c, f, l, kFormTolerance, &dev);
  if (form.IsNull()) return false;
  // The new curve's range between the points the old one had at its ends.
  const gp_Pnt a = c->Value(f), b = c->Value(l);
  GeomAPI_ProjectPointOnCurve pa(a, form), pb(b, form);
  if (pa.NbPoints() == 0 || pb.NbPoints() == 0) return false;
  double t0 = pa.LowerDistanceParameter(), t1 = pb.LowerDistanceParameter();
  if (form->IsPeriodic()) {
    t0 = ElCLib::InPeriod(t0, 0, form->Period());
    t1 = ElCLib::InPeriod(t1, 0, form->Period());
    if (t1 <= t0 + Precision::PConfusion()) t1 += form->Period();
  }
  if (!(t1 > t0)) return false;
  out->edge = e;
  out->curve = form;
  out->curve->Transform(loc.Transformation());
  out->t0 = t0;
  out->t1 = t1;
  out->tol = std::max(BRep_Tool::Tolerance(e), dev);
  return true;
}

// Lays the edge onto its new curve; false (and the edge as it was) when its
// curves on its faces cannot be made to follow.
bool applyEdge(const EdgeChange& c) {
  TopLoc_Location loc;
  double f = 0, l = 0;
  const Handle(Geom_Curve) old = BRep_Tool::Curve(c.edge, loc, f, l);
  const double oldTol = BRep_Tool::Tolerance(c.edge);
  BRep_Builder b;
  b.UpdateEdge(c.edge, c.curve, TopLoc_Location(), c.tol);
  b.Range(c.edge, c.t0, c.t1, Standard_True);
  b.SameRange(c.edge, Standard_False);
  b.SameParameter(c.edge, Standard_False);
  BRepLib::SameParameter(c.edge, c.tol);
  if (BRep_Tool::SameParameter(c.edge) && BRep_Tool::Tolerance(c.edge) <= 10 * c.tol) return true;
  b.UpdateEdge(c.edge, old, loc, oldTol);
  b.Range(c.edge, f, l, Standard_True);
  b.SameParameter(c.edge, Standard_False);
  BRepLib::SameParameter(c.edge, oldTol);
  return false;
}

gp_Dir normalAt(const Handle(Geom_Surface)& s, double u, double v, bool* ok) {
  GeomLProp_SLProps props(s, u, v, 1, Precision::Confusion());
  *ok = props.IsNormalDefined();
  return *ok ? props.Normal() : gp_Dir(0, 0, 1);
}

bool usedBothWays(const TopoDS_Edge& e, const TopoDS_Face& face) {
  bool forward = false, reversed = false;
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
    if (ex.Current().IsSame(e)) {
      forward = forward || ex.Current().Orientation() == TopAbs_FORWARD;
      reversed = reversed || ex.Current().Orientation() == TopAbs_REVERSED;
    }
  return forward && reversed;
}

// Of a seam's two curves on the face, the one for the edge's forward use
// must have the face to its left: on the low side of a seam in u it runs
// down in v, on the low side of a seam in v it runs up in u. Laying the
// edge onto the surface gives the pair in either order.
void orderSeamCurves(const TopoDS_Edge& e, const TopoDS_Face& face, double tol) {
  const TopoDS_Edge fwd = TopoDS::Edge(e.Oriented(TopAbs_FORWARD));
  const TopoDS_Edge rev = TopoDS::Edge(e.Oriented(TopAbs_REVERSED));
  double t0 = 0, t1 = 0;
  const Handle(Geom2d_Curve) cf = BRep_Tool::CurveOnSurface(fwd, face, t0, t1);
  const Handle(Geom2d_Curve) cr = BRep_Tool::CurveOnSurface(rev, face, t0, t1);
  if (cf.IsNull() || cr.IsNull() || cf == cr) return;
  const gp_Pnt2d a = cf->Value(t0), b = cf->Value(t1), other = cr->Value(0.5 * (t0 + t1));
  const gp_Pnt2d mid = cf->Value(0.5 * (t0 + t1));
  const double du = std::abs(mid.X() - other.X()), dv = std::abs(mid.Y() - other.Y());
  bool right = true;
  if (du >= dv) {
    const bool low = mid.X() < other.X();
    right = low ? b.Y() < a.Y() : b.Y() > a.Y();
  } else {
    const bool low = mid.Y() < other.Y();
    right = low ? b.X() > a.X() : b.X() < a.X();
  }
  if (right) return;
  BRep_Builder builder;
  builder.UpdateEdge(fwd, cr, cf, face, std::max(BRep_Tool::Tolerance(e), tol));
}

// The face on its analytic surface, with the same edges and material side;
// null when the surface is not analytic or the edges cannot be laid on it.
TopoDS_Face analyticFace(const TopoDS_Face& face) {
  Handle(BRep_TFace) tf = Handle(BRep_TFace)::DownCast(face.TShape());
  if (tf.IsNull() || tf->Surface().IsNull()) return TopoDS_Face();
  const Handle(Geom_Surface) old = tf->Surface();
  double dev = 0;
  Handle(Geom_Surface) form = noxk::analyticSurfaceOf(old, kFormTolerance, &dev);
  if (form.IsNull()) return TopoDS_Face();
  // Whether the new surface's normal runs against the old one's, at a point
  // of the face.
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  bool okOld = false, okNew = false;
  const double um = 0.5 * (u0 + u1), vm = 0.5 * (v0 + v1);
  const gp_Dir n0 = normalAt(old, um, vm, &okOld);
  GeomAPI_ProjectPointOnSurf proj(old->Value(um, vm), form);
  if (!okOld || proj.NbPoints() == 0) return TopoDS_Face();
  double su = 0, sv = 0;
  proj.LowerDistanceParameters(su, sv);
  const gp_Dir n1 = normalAt(form, su, sv, &okNew);
  if (!okNew) return TopoDS_Face();
  const bool flip = n0.Dot(n1) < 0;

  const double tol = std::max(BRep_Tool::Tolerance(face), dev);
  BRep_Builder builder;
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  TopoDS_Face fresh = TopoDS::Face(forward.EmptyCopied());
  builder.UpdateFace(fresh, form, tf->Location(), tol);
  for (TopoDS_Iterator it(forward, Standard_False); it.More(); it.Next())
    builder.Add(fresh, flip ? it.Value().Reversed() : it.Value());
  ShapeFix_Edge fix;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(fresh, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(e)) {
      // A pole's edge has no length to project: its curve on the new
      // surface is the old one's image, found by projecting its end.
      return TopoDS_Face();
    }
    // An edge the face uses both ways is its seam, whether or not the old
    // surface had two curves for it.
    fix.FixAddPCurve(e, fresh, usedBothWays(e, forward), tol);
    double t0 = 0.0, t1 = 0.0;
    if (BRep_Tool::CurveOnSurface(e, fresh, t0, t1).IsNull()) return TopoDS_Face();
    BRepLib::SameParameter(e, tol);
  }
  // A curve laid onto a periodic surface may land a period away from its
  // neighbours in the loop; each loop is made to close in the parameters.
  if (form->IsUPeriodic() || form->IsVPeriodic())
    for (TopoDS_Iterator it(fresh, Standard_False); it.More(); it.Next()) {
      if (it.Value().ShapeType() != TopAbs_WIRE) continue;
      ShapeFix_Wire wire(TopoDS::Wire(it.Value()), fresh, tol);
      wire.FixShifted();
    }
  for (int i = 1; i <= edges.Extent(); ++i)
    if (usedBothWays(TopoDS::Edge(edges(i)), fresh)) orderSeamCurves(TopoDS::Edge(edges(i)), fresh, tol);
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  fresh.Orientation(reversed != flip ? TopAbs_REVERSED : TopAbs_FORWARD);
  return fresh;
}

int simplifyBody(noxk::Session& s, int bodyTag, noxk::BodyPayload& body, std::vector<int>* changedTags) {
  const TopoDS_Shape shape = body.shape;
  // Edges first, so that the faces' new curves are laid from the new edge
  // curves.
  TopTools_IndexedMapOfShape edges, faces;
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  std::vector<TopoDS_Shape> changed;
  for (int i = 1; i <= edges.Extent(); ++i) {
    EdgeChange c;
    if (analyticEdge(TopoDS::Edge(edges(i)), &c) && applyEdge(c)) changed.push_back(edges(i));
  }
  Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
  std::vector<TopoDS_Shape> freshFaces;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    TopoDS_Face fresh = analyticFace(f);
    if (fresh.IsNull()) continue;
    reshape->Replace(f, fresh);
    freshFaces.push_back(fresh);
  }
  noxk::Remodel r;
  r.inputs.push_back(bodyTag);
  if (freshFaces.empty()) {
    // The edges changed in place: the shape is the same, its geometry not.
    r.pieces.push_back(shape);
  } else {
    r.pieces.push_back(reshape->Apply(shape));
    r.history = reshape->History();
  }
  if (changed.empty() && freshFaces.empty()) return KERR_ok;
  noxk::remodel(s, r, nullptr);
  if (!changedTags) return KERR_ok;
  int code = 0;
  noxk::BodyPayload* now = noxk::findBody(s, bodyTag, &code);
  if (!now) return KERR_internal;
  for (int cls : {PK_CLASS_face, PK_CLASS_edge}) {
    const std::vector<TopoDS_Shape>& made = cls == PK_CLASS_face ? freshFaces : changed;
    for (int tag : noxk::tagsOf(s, bodyTag, *now, cls)) {
      const TopoDS_Shape sub = noxk::shapeOfEntity(s, tag);
      if (std::any_of(made.begin(), made.end(), [&](const TopoDS_Shape& m) { return m.IsSame(sub); }))
        changedTags->push_back(tag);
    }
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void SIMPEN(const PK_ENTITY_t* body, const int* nopts, const int* opts, PK_ENTITY_t* simplified,
            int* ifail) {
  NOXK_KI_ENTRY("SIMPEN", ifail, true, [&]() -> int {
    if (!body || !nopts) return KERR_null_argument;
    if (simplified) *simplified = 0;
    if (*nopts < 0 || (*nopts > 0 && !opts)) return KERR_bad_argument;
    for (int i = 0; i < *nopts; ++i)
      if (opts[i] != SIMPLIFY_geometry) return KERR_bad_argument;
    noxk::Session& s = noxk::Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    noxk::MadeLists made(s, {simplified});
    std::vector<int> changed;
    if (b->kind != TOKEN_BODY_minimum) {
      code = simplifyBody(s, *body, *b, simplified ? &changed : nullptr);
      if (code) return code;
    }
    if (simplified) *simplified = noxk::newIntList(s, LIST_TYPE_tag, changed, made.tags());
    made.keep();
    return KERR_ok;
  });
}

}  // extern "C"
