// Edge and vertex precision: widening the tolerance OCCT keeps on the shape.
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <cmath>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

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

PK_ERROR_code_t PK_VERTEX_set_precision(PK_ENTITY_t vertex, double precision) {
  NOXK_PK_ENTRY("PK_VERTEX_set_precision", true, [&]() -> int {
    topol::Sub v;
    if (int code = topol::find(vertex, PK_CLASS_vertex, &v)) return code;
    if (!usablePrecision(precision)) return KERR_bad_argument;
    widenVertex(TopoDS::Vertex(v.view().shapeOf(*v.ref.key)), precision);
    return KERR_ok;
  });
}

}  // extern "C"
