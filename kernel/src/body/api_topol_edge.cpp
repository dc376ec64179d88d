// Edge queries: vertices, faces, fins, neighbours in the body, the edge's
// curve and geometry answer, and the tolerance of edges, faces and vertices.
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurveGeometry.h"

using noxk::Session;
namespace topol = noxk::topol;

namespace {

// Answers questions about edges, and for curve ends and tolerances also about fins, faces and
// vertices. A call resolves its tag with topol::find into a Sub, which pairs a body's view with an
// index. Neighbours are read from that view as indices, and tagAt turns them into the tags handed
// back. Geometry goes through topol::edgeCurve, which yields a curve and the parameter range the
// end points are evaluated at.
TopoDS_Shape edgeShape(const topol::Sub& e) {
  return e.view().edges()[static_cast<std::size_t>(e.index)];
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_EDGE_ask_vertices(PK_ENTITY_t edge, PK_ENTITY_t vertices[2]) {
  NOXK_PK_ENTRY("PK_EDGE_ask_vertices", true, [&]() -> int {
    if (!vertices) return KERR_null_argument;
    vertices[0] = vertices[1] = 0;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    // A negative index means the edge has no vertex at that end. The slot then keeps the 0 written
    // above and the call still succeeds, so callers must expect zero tags.
    const int a = e.view().edgeStart(e.index), b = e.view().edgeEnd(e.index);
    if (a >= 0) vertices[0] = e.tagAt(PK_CLASS_vertex, a);
    if (b >= 0) vertices[1] = e.tagAt(PK_CLASS_vertex, b);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_EDGE_ask_faces(PK_ENTITY_t edge, int* n, PK_ENTITY_t** faces) {
  NOXK_PK_ENTRY("PK_EDGE_ask_faces", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    // The count is required but the list is optional. Both are cleared before the lookup, so a bad
    // tag leaves an empty answer rather than stale values.
    if (faces) *faces = nullptr;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    std::vector<int> tags;
    for (int f : e.view().facesOfEdge(e.index)) tags.push_back(e.tagAt(PK_CLASS_face, f));
    return topol::handOut(tags, n, faces);
  });
}

PK_ERROR_code_t PK_EDGE_ask_fins(PK_ENTITY_t edge, int* n, PK_ENTITY_t** fins) {
  NOXK_PK_ENTRY("PK_EDGE_ask_fins", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (fins) *fins = nullptr;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    std::vector<int> tags;
    for (int f : e.view().finsOfEdge(e.index)) tags.push_back(e.tagAt(PK_CLASS_fin, f));
    return topol::handOut(tags, n, fins);
  });
}

PK_ERROR_code_t PK_EDGE_ask_first_fin(PK_ENTITY_t edge, PK_ENTITY_t* fin) {
  NOXK_PK_ENTRY("PK_EDGE_ask_first_fin", true, [&]() -> int {
    if (!fin) return KERR_null_argument;
    *fin = 0;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    const std::vector<int>& fins = e.view().finsOfEdge(e.index);
    // An edge without fins is not an error: the answer stays 0.
    if (!fins.empty()) *fin = e.tagAt(PK_CLASS_fin, fins[0]);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_EDGE_ask_next_in_body(PK_ENTITY_t edge, PK_ENTITY_t* next) {
  NOXK_PK_ENTRY("PK_EDGE_ask_next_in_body", true, [&]() -> int {
    if (!next) return KERR_null_argument;
    *next = 0;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    // Edges follow each other in the view's index order. With 12 edges, index 10 leads to 11,
    // while index 11 fails the test (12 < 12) and leaves 0, which ends a caller's walk.
    if (e.index + 1 < e.view().count(PK_CLASS_edge)) *next = e.tagAt(PK_CLASS_edge, e.index + 1);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_EDGE_ask_curve(PK_ENTITY_t edge, PK_ENTITY_t* curve) {
  NOXK_PK_ENTRY("PK_EDGE_ask_curve", true, [&]() -> int {
    if (!curve) return KERR_null_argument;
    *curve = 0;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    Handle(Geom_Curve) g;
    double f = 0.0, l = 0.0;
    // The tag is set back to 0 when edgeCurve fails, so nothing it may have written gets out. A
    // missing curve counts as success here, whereas OUGEEF returns KERR_no_geometry for it.
    if (!topol::edgeCurve(Session::get(), e, edgeShape(e), curve, &g, &f, &l)) *curve = 0;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_EDGE_ask_type(PK_ENTITY_t edge, PK_EDGE_type_t* type) {
  NOXK_PK_ENTRY("PK_EDGE_ask_type", true, [&]() -> int {
    if (!type) return KERR_null_argument;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    type->n_fins = static_cast<int>(e.view().finsOfEdge(e.index).size());
    type->n_faces = static_cast<int>(e.view().facesOfEdge(e.index).size());
    // The order of the tests matters: an edge without faces is a wire edge whatever its fin count.
    // Only then do the fins decide, so 1 is laminar, 2 is manifold and any other count, such as 3,
    // is general.
    type->kind = type->n_faces == 0   ? TOKEN_EDGE_wire
                 : type->n_fins == 1  ? TOKEN_EDGE_laminar
                 : type->n_fins == 2  ? TOKEN_EDGE_manifold
                                      : TOKEN_EDGE_general;
    return KERR_ok;
  });
}

// Accepts an edge or a fin. Every output is written after the last check that can fail, so an
// error return leaves the caller's values as they were.
void OUGEEF(const PK_ENTITY_t* entity, const int* want_params, PK_ENTITY_t* curve, int* type,
            double* p1, double* p2, double* t1, double* t2, int* sense, int* ifail) {
  NOXK_KI_ENTRY("OUGEEF", ifail, true, [&]() -> int {
    if (!entity || !want_params || !type || !p1 || !p2 || !sense)
      return KERR_null_argument;
    // The parameter places are needed only when *want_params is 1. With any other value t1 and t2
    // may be null and are not written.
    if (*want_params == 1 && (!t1 || !t2)) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* ent = s.entities().find(*entity);
    if (!ent) return KERR_bad_tag;
    topol::Sub sub;
    // This check has to come before the lookup, because topol::find is given the entity's own
    // class and so cannot turn away a face or a vertex here.
    if (ent->cls != PK_CLASS_fin && ent->cls != PK_CLASS_edge) return KERR_wrong_class;
    if (int code = topol::find(*entity, ent->cls, &sub)) return code;
    TopoDS_Shape edge;
    int runs = 1;
    if (ent->cls == PK_CLASS_fin) {
      const noxk::FinView& fv = sub.view().fins()[static_cast<std::size_t>(sub.index)];
      // A fin's direction comes from the orientation of its edge in the loop, while the curve is
      // looked up from the shape in its key.
      runs = fv.edge.Orientation() == TopAbs_FORWARD ? 1 : 0;
      edge = fv.key.shape;
    } else {
      edge = edgeShape(sub);
    }
    int tag = 0;
    Handle(Geom_Curve) g;
    double f = 0.0, l = 0.0;
    // A caller that passes no place for the curve asks for its type and ends
    // alone, which need no curve entity.
    if (!topol::edgeCurve(s, sub, edge, curve ? &tag : nullptr, &g, &f, &l))
      return KERR_no_geometry;
    // The ends are the curve's points at f and l and are not swapped for a fin that runs against
    // its edge. Such a fin is told apart by sense 0 alone.
    const gp_Pnt a = g->Value(f), b = g->Value(l);
    if (curve) *curve = tag;
    *type = noxk::classOfGeometry(g);
    p1[0] = a.X(), p1[1] = a.Y(), p1[2] = a.Z();
    p2[0] = b.X(), p2[1] = b.Y(), p2[2] = b.Z();
    if (*want_params == 1) *t1 = f, *t2 = l;
    // The edge runs forward along its curve; a fin with its edge or against it.
    *sense = runs;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_EDGE_ask_geometry_array(int n, const PK_ENTITY_t* edges, int* classes,
                                           double* p1, double* p2, PK_ENTITY_t* vertices) {
  NOXK_PK_ENTRY("PK_EDGE_ask_geometry_array", true, [&]() -> int {
    if (n < 0) return KERR_bad_argument;
    // Null arrays are accepted when n is 0, as nothing is then written.
    if (n > 0 && (!edges || !classes || !p1 || !p2 || !vertices)) return KERR_null_argument;
    Session& s = Session::get();
    for (int i = 0; i < n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      classes[k] = 0;
      vertices[2 * k] = vertices[2 * k + 1] = 0;
      topol::Sub e;
      // A bad tag stops the whole call. Entries before i stay filled, entry i is zeroed in classes
      // and vertices, and later ones are untouched.
      if (int code = topol::find(edges[k], PK_CLASS_edge, &e)) return code;
      const int a = e.view().edgeStart(e.index), b = e.view().edgeEnd(e.index);
      if (a >= 0) vertices[2 * k] = e.tagAt(PK_CLASS_vertex, a);
      if (b >= 0) vertices[2 * k + 1] = e.tagAt(PK_CLASS_vertex, b);
      Handle(Geom_Curve) g;
      double f = 0.0, l = 0.0;
      // An edge without a curve does not stop the batch. Its class stays 0 and its points are not
      // written, so read p1 and p2 only where the class is not 0.
      if (!topol::edgeCurve(s, e, edgeShape(e), nullptr, &g, &f, &l)) continue;
      const gp_Pnt pa = g->Value(f), pb = g->Value(l);
      classes[k] = noxk::classOfGeometry(g);
      // Points take three doubles per edge and vertices two tags: edge 2 fills p1[6] to p1[8] and
      // vertices[4] and vertices[5].
      double* q1 = p1 + 3 * k;
      double* q2 = p2 + 3 * k;
      q1[0] = pa.X(), q1[1] = pa.Y(), q1[2] = pa.Z();
      q2[0] = pb.X(), q2[1] = pb.Y(), q2[2] = pb.Z();
    }
    return KERR_ok;
  });
}

void OUTLEN(const PK_ENTITY_t* entity, double* tolerance, int* ifail) {
  NOXK_KI_ENTRY("OUTLEN", ifail, true, [&]() -> int {
    if (!entity || !tolerance) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* ent = s.entities().find(*entity);
    if (!ent) return KERR_bad_tag;
    // Limiting the classes here is what lets the last branch below cast to a vertex without a
    // further test.
    if (ent->cls != PK_CLASS_edge && ent->cls != PK_CLASS_face && ent->cls != PK_CLASS_vertex)
      return KERR_wrong_class;
    topol::Sub sub;
    if (int code = topol::find(*entity, ent->cls, &sub)) return code;
    TopoDS_Shape shape = sub.view().shapeOf(*sub.ref.key);
    double occt = 0.0;
    if (ent->cls == PK_CLASS_edge)
      occt = BRep_Tool::Tolerance(TopoDS::Edge(shape));
    else if (ent->cls == PK_CLASS_face)
      occt = BRep_Tool::Tolerance(TopoDS::Face(shape));
    else
      occt = BRep_Tool::Tolerance(TopoDS::Vertex(shape));
    const double reported = noxk::reportedTolerance(occt);
    // Zero from reportedTolerance means there is none to report. That is returned as a code, and
    // *tolerance keeps its old value.
    if (reported == 0.0) return KERR_no_tolerance;
    *tolerance = reported;
    return KERR_ok;
  });
}

}  // extern "C"
