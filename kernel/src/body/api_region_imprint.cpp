// PK_REGION_imprint_curve: edges imprinted one by one into the void of a
// minimum or wire body; the loop they close bounds a face that waits for a
// fitted surface. The body's shape is replaced through the remodel routine,
// so the edges it had keep their tags.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <vector>

#include "kernel/api/pk_region_imprint.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurveGeometry.h"
#include "kernel/src/curve/CurvePayload.h"

using noxk::Session;

namespace {

// Ends this close share a vertex: the sides of a polygon are lines through
// its corners, whose ends agree to rounding.
constexpr double kJoin = 1e-6;

// The vertex of the body at p, else a new one there.
TopoDS_Vertex vertexAt(const TopTools_IndexedMapOfShape& vertices, const gp_Pnt& p) {
  for (int i = 1; i <= vertices.Extent(); ++i) {
    const TopoDS_Vertex& v = TopoDS::Vertex(vertices(i));
    if (BRep_Tool::Pnt(v).Distance(p) <= kJoin + BRep_Tool::Tolerance(v)) return v;
  }
  TopoDS_Vertex v;
  BRep_Builder().MakeVertex(v, p, Precision::Confusion());
  return v;
}

// The edges run end to end as one closed loop from the first edge, the
// first edge's way; false when they do not close one loop. Each vertex of a
// loop ends exactly two edges, which is checked first, so a polygon of many
// sides costs one pass per imprint rather than a search per side.
bool closedLoop(const std::vector<TopoDS_Edge>& edges, TopoDS_Wire* out) {
  if (edges.empty()) return false;
  TopTools_IndexedDataMapOfShapeListOfShape ends;
  for (const TopoDS_Edge& e : edges)
    TopExp::MapShapesAndAncestors(e, TopAbs_VERTEX, TopAbs_EDGE, ends);
  for (int i = 1; i <= ends.Extent(); ++i)
    if (ends(i).Extent() != 2) return false;
  BRep_Builder b;
  b.MakeWire(*out);
  TopoDS_Edge e = TopoDS::Edge(edges[0].Oriented(TopAbs_FORWARD));
  const TopoDS_Vertex start = TopExp::FirstVertex(e, Standard_True);
  std::size_t added = 0;
  while (true) {
    b.Add(*out, e);
    ++added;
    const TopoDS_Vertex end = TopExp::LastVertex(e, Standard_True);
    if (end.IsSame(start)) break;
    if (added == edges.size()) return false;
    // The other edge at the end vertex, turned to start there.
    const TopTools_ListOfShape& at = ends.FindFromKey(end);
    TopoDS_Edge next = TopoDS::Edge(at.First().IsSame(e) ? at.Last() : at.First());
    next.Orientation(TopAbs_FORWARD);
    if (!TopExp::FirstVertex(next, Standard_True).IsSame(end)) next.Reverse();
    e = next;
  }
  // A loop through only some of the edges leaves others apart: not one loop.
  if (added != edges.size()) return false;
  out->Closed(Standard_True);
  return true;
}

int imprint(Session& s, PK_ENTITY_t region, PK_ENTITY_t curve, const PK_INTERVAL_t& interval,
            std::vector<int>* edgeTags, std::vector<int>* faceTags) {
  noxk::Entity* re = s.entities().find(region);
  if (!re) return KERR_bad_tag;
  noxk::SubRef ref;
  if (re->cls != PK_CLASS_region || !noxk::findSubEntity(s, region, &ref)) return KERR_wrong_class;
  // Only the void of a body without faces takes loose edges.
  if (!ref.key->shape.IsNull()) return KERR_wrong_class;
  const int bodyTag = ref.bodyTag;
  int code = KERR_ok;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return code;
  if (body->kind != TOKEN_BODY_minimum && body->kind != TOKEN_BODY_wire) return KERR_wrong_class;
  noxk::CurvePayload* c = noxk::findCurve(s, curve, &code);
  if (!c) return code;
  const double t0 = interval.value[0], t1 = interval.value[1];
  const Handle(Geom_Curve)& g = c->geom;
  if (!noxk::isPieceOf(g, t0, t1)) return KERR_bad_argument;

  // The body's copy of the curve: the caller's curve stays free.
  Handle(Geom_Curve) own = Handle(Geom_Curve)::DownCast(g->Copy());
  TopTools_IndexedMapOfShape vertices, oldEdges;
  TopExp::MapShapes(body->shape, TopAbs_VERTEX, vertices);
  TopExp::MapShapes(body->shape, TopAbs_EDGE, oldEdges);
  const gp_Pnt p0 = own->Value(t0), p1 = own->Value(t1);
  const TopoDS_Vertex v0 = vertexAt(vertices, p0);
  const TopoDS_Vertex v1 = p0.Distance(p1) > kJoin ? vertexAt(vertices, p1) : v0;
  // A piece that closes on itself cannot join a chain of other edges.
  if (v0.IsSame(v1) && oldEdges.Extent() > 0) return KERR_bad_argument;
  BRepBuilderAPI_MakeEdge me(own, v0, v1, t0, t1);
  if (!me.IsDone()) return KERR_geometry_failure;
  const TopoDS_Edge added = me.Edge();

  std::vector<TopoDS_Edge> edges;
  for (int i = 1; i <= oldEdges.Extent(); ++i) edges.push_back(TopoDS::Edge(oldEdges(i)));
  edges.push_back(added);
  BRep_Builder b;
  TopoDS_Shape shape;
  TopoDS_Face face;
  TopoDS_Wire loop;
  if (closedLoop(edges, &loop)) {
    // No surface yet: the fit is the caller's next step, and only the
    // caller knows which kind of surface it wants.
    b.MakeFace(face);
    b.Add(face, loop);
    TopoDS_Shell shell;
    b.MakeShell(shell);
    b.Add(shell, face);
    shape = shell;
  } else {
    TopoDS_Compound all;
    b.MakeCompound(all);
    for (const TopoDS_Edge& e : edges) b.Add(all, e);
    shape = all;
  }
  noxk::Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(shape);
  noxk::remodel(s, r, nullptr);
  body = noxk::findBody(s, bodyTag, &code);
  if (!body) return code != KERR_ok ? code : KERR_internal;
  edgeTags->push_back(
      noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_edge, added)));
  if (!face.IsNull())
    faceTags->push_back(noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_face, face)));
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_REGION_imprint_curve(PK_ENTITY_t region, PK_ENTITY_t curve,
                                        PK_INTERVAL_t interval, int* n_edges,
                                        PK_ENTITY_t** edges, int* n_faces,
                                        PK_ENTITY_t** faces) {
  NOXK_PK_ENTRY("PK_REGION_imprint_curve", true, [&]() -> int {
    if (n_edges) *n_edges = 0;
    if (edges) *edges = nullptr;
    if (n_faces) *n_faces = 0;
    if (faces) *faces = nullptr;
    std::vector<int> edgeTags, faceTags;
    int code = imprint(Session::get(), region, curve, interval, &edgeTags, &faceTags);
    if (code != KERR_ok) return code;
    if (n_edges) noxk::topol::handOut(edgeTags, n_edges, edges);
    if (n_faces) noxk::topol::handOut(faceTags, n_faces, faces);
    return KERR_ok;
  });
}

}  // extern "C"
