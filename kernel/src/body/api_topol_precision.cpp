// Edge and vertex precision: widening the tolerance OCCT keeps on the shape.
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

namespace topol = noxk::topol;

namespace {

bool usablePrecision(double p) { return std::isfinite(p) && p > 0.0; }

// OCCT lets a tolerance only grow in place; a vertex must cover its edges.
void widenVertex(const TopoDS_Vertex& v, double precision) {
  if (BRep_Tool::Tolerance(v) < precision) BRep_Builder().UpdateVertex(v, precision);
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_EDGE_set_precision(PK_ENTITY_t edge, double precision, int* n_new_edges,
                                      PK_ENTITY_t** new_edges) {
  NOXK_PK_ENTRY("PK_EDGE_set_precision", true, [&]() -> int {
    if (n_new_edges) *n_new_edges = 0;
    if (new_edges) *new_edges = nullptr;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    if (!usablePrecision(precision)) return KERR_bad_argument;
    const TopoDS_Edge shape = TopoDS::Edge(e.view().shapeOf(*e.ref.key));
    if (BRep_Tool::Tolerance(shape) < precision) BRep_Builder().UpdateEdge(shape, precision);
    TopoDS_Vertex a, b;
    TopExp::Vertices(shape, a, b);
    for (const TopoDS_Vertex& v : {a, b})
      if (!v.IsNull()) widenVertex(v, precision);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_EDGE_reset_precision(PK_ENTITY_t edge, int* status) {
  NOXK_PK_ENTRY("PK_EDGE_reset_precision", true, [&]() -> int {
    if (!status) return KERR_null_argument;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    const TopoDS_Edge shape = TopoDS::Edge(e.view().shapeOf(*e.ref.key));
    // The deviation of the curves on the faces from the 3D curve decides:
    // within OCCT's least tolerance the edge is exact to callers.
    double worst = 0.0;
    ShapeAnalysis_Edge analysis;
    for (int f : e.view().facesOfEdge(shape)) {
      double dev = 0.0;
      const TopoDS_Face face = TopoDS::Face(e.view().faces()[static_cast<std::size_t>(f)]);
      analysis.CheckSameParameter(shape, face, dev);
      worst = std::max(worst, dev);
    }
    if (worst > Precision::Confusion()) {
      *status = TOKEN_PRECISION_not_reset;
      return KERR_ok;
    }
    // UpdateEdge only widens; the edge's own record is set to the least.
    Handle(BRep_TEdge)::DownCast(shape.TShape())->Tolerance(Precision::Confusion());
    *status = TOKEN_PRECISION_reset;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_VERTEX_set_precision(PK_ENTITY_t vertex, double precision) {
  NOXK_PK_ENTRY("PK_VERTEX_set_precision", true, [&]() -> int {
    topol::Sub v;
    if (int code = topol::find(vertex, PK_CLASS_vertex, &v)) return code;
    if (!usablePrecision(precision)) return KERR_bad_argument;
    widenVertex(TopoDS::Vertex(v.view().shapeOf(*v.ref.key)), precision);
    return KERR_ok;
  });
}

void SETLEN(const PK_ENTITY_t* entity, const double* tolerance, PK_ENTITY_t* changed,
            const int* flag, int* ifail) {
  (void)flag;  // callers pass -1; nothing here depends on it
  NOXK_KI_ENTRY("SETLEN", ifail, true, [&]() -> int {
    if (!entity || !tolerance || !changed) return KERR_null_argument;
    *changed = 0;
    if (!usablePrecision(*tolerance)) return KERR_bad_argument;
    noxk::Session& s = noxk::Session::get();
    PK_CLASS_t cls = 0;
    if (int code = PK_ENTITY_ask_class(*entity, &cls)) return code;
    topol::Sub sub;
    if (cls != PK_CLASS_edge && cls != PK_CLASS_face) return KERR_wrong_class;
    if (int code = topol::find(*entity, cls, &sub)) return code;
    const TopoDS_Shape shape = sub.view().shapeOf(*sub.ref.key);
    const double tol = *tolerance;
    // Tolerances only grow: a smaller value would leave the shape's curves
    // off their surfaces by more than it admits.
    if (cls == PK_CLASS_edge) {
      const TopoDS_Edge& e = TopoDS::Edge(shape);
      if (BRep_Tool::Tolerance(e) < tol) BRep_Builder().UpdateEdge(e, tol);
    } else {
      const TopoDS_Face& f = TopoDS::Face(shape);
      if (BRep_Tool::Tolerance(f) < tol) BRep_Builder().UpdateFace(f, tol);
    }
    // OCCT wants every vertex to cover its edges and faces; the vertices
    // widened for it are listed.
    std::vector<int> widened;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) {
      const TopoDS_Vertex& v = TopoDS::Vertex(vertices(i));
      if (BRep_Tool::Tolerance(v) >= tol) continue;
      widenVertex(v, tol);
      const noxk::SubKey k = noxk::shapeKey(PK_CLASS_vertex, v);
      if (sub.view().indexOf(k) >= 0) widened.push_back(sub.tagOf(k));
    }
    *changed = noxk::newIntList(s, LIST_TYPE_tag, widened);
    return KERR_ok;
  });
}

}  // extern "C"
