// ADVXED and MERGEN: a vertex added on an edge, and vertices that only join
// two pieces of one curve merged away; PIERCE: a lone face taken away. Both edit the body's shape through
// BRepTools_ReShape and hand the history to the remodel routine, so that
// tags and attributes follow the pieces.
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <vector>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_edge_edit.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/VertexMerge.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

namespace topol = noxk::topol;
using noxk::Session;

namespace {

// Parameters this close are one point of the curve.
constexpr double kParamTol = 1e-9;

TopoDS_Edge piece(const TopoDS_Edge& forward, const TopoDS_Vertex& from, const TopoDS_Vertex& to,
                  double t0, double t1) {
  // EmptyCopied keeps every curve of the edge (its curves on faces too), so
  // the piece still lies on each face that used the edge.
  TopoDS_Edge e = TopoDS::Edge(forward.EmptyCopied());
  BRep_Builder b;
  b.Add(e, from.Oriented(TopAbs_FORWARD));
  b.Add(e, to.Oriented(TopAbs_REVERSED));
  b.Range(e, t0, t1);
  // A closed piece has one vertex at both ends: its range says where.
  if (!from.IsSame(to)) {
    b.UpdateVertex(from, t0, e, BRep_Tool::Tolerance(from));
    b.UpdateVertex(to, t1, e, BRep_Tool::Tolerance(to));
  }
  return e;
}

void apply(Session& s, int bodyTag, const TopoDS_Shape& shape,
           const Handle(BRepTools_History) & history) {
  noxk::Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(shape);
  r.history = history;
  noxk::remodel(s, r, nullptr);
}

int addVertex(Session& s, const topol::Sub& e, const double* point, int* newVertex,
              int* newEdge) {
  const TopoDS_Edge edge = topol::forwardEdge(e.view().shapeOf(*e.ref.key));
  double first = 0.0, last = 0.0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return KERR_no_geometry;
  const gp_Pnt p(point[0], point[1], point[2]);
  GeomAPI_ProjectPointOnCurve project(p, curve);
  if (project.NbPoints() == 0) return KERR_bad_argument;
  const double tol = std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
  if (project.LowerDistance() > tol) return KERR_bad_argument;
  double t = project.LowerDistanceParameter();
  // At a kink of a B-curve the nearest point is a knot, which the projection
  // only comes near: take the knot when it is nearer.
  if (auto bs = Handle(Geom_BSplineCurve)::DownCast(curve)) {
    double best = curve->Value(t).Distance(p);
    for (int i = 1; i <= bs->NbKnots(); ++i) {
      const double k = bs->Knot(i);
      if (k < first || k > last) continue;
      const double d = curve->Value(k).Distance(p);
      if (d < best) best = d, t = k;
    }
  }
  if (curve->IsPeriodic()) t = ElCLib::InPeriod(t, first, first + curve->Period());
  TopoDS_Vertex start, end;
  topol::edgeVertices(e.view(), e.view().shapeOf(*e.ref.key), &start, &end);
  const bool ring = start.IsNull() && end.IsNull();
  TopoDS_Vertex v0 = TopExp::FirstVertex(edge), v1 = TopExp::LastVertex(edge);
  BRep_Builder b;
  TopoDS_Vertex added;
  b.MakeVertex(added, curve->Value(t), Precision::Confusion());
  BRepTools_ReShape reshape;
  Handle(BRepTools_History) history = new BRepTools_History;
  TopoDS_Edge before, after;
  // A ring edge already has its one vertex where the point is: nothing to
  // add. Elsewhere it is cut in two there, and its seam vertex, used by
  // both pieces, comes to light.
  if (ring && !v0.IsNull() && p.Distance(BRep_Tool::Pnt(v0)) <= tol) return KERR_ok;
  if (t - first <= kParamTol || last - t <= kParamTol) return KERR_bad_argument;
  if ((!v0.IsNull() && p.Distance(BRep_Tool::Pnt(v0)) <= tol) ||
      (!v1.IsNull() && p.Distance(BRep_Tool::Pnt(v1)) <= tol))
    return KERR_bad_argument;
  before = piece(edge, v0, added, first, t);
  after = piece(edge, added, v1, t, last);
  TopoDS_Compound both;
  b.MakeCompound(both);
  b.Add(both, before);
  b.Add(both, after);
  reshape.Replace(edge, both);
  history->AddModified(edge, before);
  history->AddModified(edge, after);
  const TopoDS_Shape result = reshape.Apply(e.ref.body->shape);
  if (result.IsNull()) return KERR_geometry_failure;
  const int bodyTag = e.ref.bodyTag;
  apply(s, bodyTag, result, history);
  int code = KERR_ok;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return code;
  *newVertex = noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_vertex, added));
  const int a = noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_edge, before));
  const int c = noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_edge, after));
  *newEdge = a == e.ref.entity->tag ? c : a;
  return KERR_ok;
}

// The two edges at the vertex made one when they run on from each other
// along the same curve; false when they do not (nothing changes).
bool mergeAt(Session& s, int bodyTag, const TopoDS_Vertex& vertex) {
  int code = KERR_ok;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return false;
  TopTools_IndexedDataMapOfShapeListOfShape ancestors;
  TopExp::MapShapesAndAncestors(body->shape, TopAbs_VERTEX, TopAbs_EDGE, ancestors);
  const int at = ancestors.FindIndex(vertex);
  if (at == 0) return false;
  TopTools_ListOfShape edges;
  for (const TopoDS_Shape& x : ancestors.FindFromIndex(at)) {
    bool seen = false;
    for (const TopoDS_Shape& y : edges) seen = seen || y.IsSame(x);
    if (!seen) edges.Append(x);
  }
  if (edges.Extent() != 2) return false;
  TopoDS_Edge a = topol::forwardEdge(edges.First()), c = topol::forwardEdge(edges.Last());
  TopLoc_Location la, lc;
  double a0 = 0.0, a1 = 0.0, c0 = 0.0, c1 = 0.0;
  Handle(Geom_Curve) ga = BRep_Tool::Curve(a, la, a0, a1);
  Handle(Geom_Curve) gc = BRep_Tool::Curve(c, lc, c0, c1);
  if (ga.IsNull() || ga != gc || !(la == lc)) return false;
  // a then c, or c then a, through the vertex.
  const bool aThenC = TopExp::LastVertex(a).IsSame(vertex) && TopExp::FirstVertex(c).IsSame(vertex);
  const bool cThenA = TopExp::LastVertex(c).IsSame(vertex) && TopExp::FirstVertex(a).IsSame(vertex);
  if (!aThenC && !cThenA) return false;
  const TopoDS_Edge& firstPiece = aThenC ? a : c;
  const TopoDS_Edge& secondPiece = aThenC ? c : a;
  double lo = aThenC ? a0 : c0, hi = aThenC ? c1 : a1;
  const double mid = aThenC ? a1 : c1, midNext = aThenC ? c0 : a0;
  if (ga->IsPeriodic()) {
    // The second piece may be counted in another period.
    const double gap = std::abs(std::remainder(mid - midNext, ga->Period()));
    if (gap > 1e-7) return false;
  } else if (std::abs(mid - midNext) > 1e-7) {
    return false;
  }
  hi = mid + (hi - midNext);
  // The faces on both sides must be the same for one edge to stand for both.
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(body->shape, TopAbs_EDGE, TopAbs_FACE, faces);
  auto faceCount = [&](const TopoDS_Shape& e) {
    const int i = faces.FindIndex(e);
    return i == 0 ? 0 : faces.FindFromIndex(i).Extent();
  };
  if (faceCount(a) != faceCount(c)) return false;
  const TopoDS_Edge merged =
      piece(a, TopExp::FirstVertex(firstPiece), TopExp::LastVertex(secondPiece), lo, hi);
  BRepTools_ReShape reshape;
  reshape.Replace(a, merged);
  reshape.Remove(c);
  Handle(BRepTools_History) history = new BRepTools_History;
  history->AddModified(a, merged);
  history->AddModified(c, merged);
  history->Remove(vertex);
  const TopoDS_Shape result = reshape.Apply(body->shape);
  if (result.IsNull()) return false;
  apply(s, bodyTag, result, history);
  return true;
}

// The boundary of the body's only face, as wires.
int pierce(Session& s, const topol::Sub& f) {
  const TopoDS_Shape face = f.view().shapeOf(*f.ref.key);
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(f.ref.body->shape, TopAbs_FACE, faces);
  if (faces.Extent() != 1) return KERR_bad_argument;
  std::vector<TopoDS_Shape> wires;
  for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next()) wires.push_back(ex.Current());
  if (wires.empty()) return KERR_bad_argument;
  TopoDS_Shape result = wires.front();
  if (wires.size() > 1) {
    TopoDS_Compound all;
    BRep_Builder b;
    b.MakeCompound(all);
    for (const TopoDS_Shape& w : wires) b.Add(all, w);
    result = all;
  }
  Handle(BRepTools_History) history = new BRepTools_History;
  history->Remove(face);
  for (TopExp_Explorer ex(f.ref.body->shape, TopAbs_SHELL); ex.More(); ex.Next())
    history->Remove(ex.Current());
  apply(s, f.ref.bodyTag, result, history);
  return KERR_ok;
}

}  // namespace

extern "C" {

void PIERCE(const PK_ENTITY_t* face, int* ifail) {
  NOXK_KI_ENTRY("PIERCE", ifail, true, [&]() -> int {
    if (!face) return KERR_null_argument;
    topol::Sub f;
    if (int code = topol::find(*face, PK_CLASS_face, &f)) return code;
    return pierce(Session::get(), f);
  });
}

void ADVXED(const PK_ENTITY_t* edge, const double* point, PK_ENTITY_t* new_vertex,
            PK_ENTITY_t* new_edge, int* ifail) {
  NOXK_KI_ENTRY("ADVXED", ifail, true, [&]() -> int {
    if (!edge || !point || !new_vertex || !new_edge) return KERR_null_argument;
    *new_vertex = 0;
    *new_edge = 0;
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2]))
      return KERR_bad_argument;
    topol::Sub e;
    if (int code = topol::find(*edge, PK_CLASS_edge, &e)) return code;
    return addVertex(Session::get(), e, point, new_vertex, new_edge);
  });
}

}  // extern "C"

int noxk::mergeVerticesOf(Session& s, int entity) {
  topol::Sub sub;
  if (topol::find(entity, PK_CLASS_vertex, &sub) == KERR_ok) {
    mergeAt(s, sub.ref.bodyTag, TopoDS::Vertex(sub.view().shapeOf(*sub.ref.key)));
    return KERR_ok;
  }
  if (int code = topol::find(entity, PK_CLASS_edge, &sub)) return code;
  const TopoDS_Edge edge = topol::forwardEdge(sub.view().shapeOf(*sub.ref.key));
  const int bodyTag = sub.ref.bodyTag;
  const TopoDS_Vertex v0 = TopExp::FirstVertex(edge), v1 = TopExp::LastVertex(edge);
  if (!v0.IsNull()) mergeAt(s, bodyTag, v0);
  if (!v1.IsNull() && !v1.IsSame(v0)) mergeAt(s, bodyTag, v1);
  return KERR_ok;
}
