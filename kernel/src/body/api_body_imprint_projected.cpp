// PK_BODY_imprint_curves_vector: curves projected along a direction onto a
// body and imprinted where they land.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepProj_Projection.hxx>
#include <BRep_Builder.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/curve/CurvePayload.h"

using noxk::Session;

extern "C" {

// Builds one edge per curve, projects each onto the body, and gathers what lands into a single
// compound, which splitAlong imprints in one go. One split means one history, from which madeEdges
// and replaceShape both work.
PK_ERROR_code_t PK_BODY_imprint_curves_vector(PK_ENTITY_t body, int n_curves,
                                              const PK_ENTITY_t* curves, const double* direction,
                                              double tolerance, int* n_edges,
                                              PK_ENTITY_t** edges) {
  NOXK_PK_ENTRY("PK_BODY_imprint_curves_vector", true, [&]() -> int {
    // A null curves array passes here when the count is zero or less; that call is then refused
    // below as a bad argument.
    if (!n_edges || !direction || (n_curves > 0 && !curves)) return KERR_null_argument;
    *n_edges = 0;
    if (edges) *edges = nullptr;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, body, &code);
    if (!b) return code;
    if (b->kind == TOKEN_BODY_minimum || b->kind == TOKEN_BODY_wire) return KERR_wrong_class;
    gp_Dir along;
    // Also fills along, which the projection uses once this test has passed.
    if (n_curves <= 0 || !noxk::direction(direction, &along) || !std::isfinite(tolerance) ||
        tolerance <= 0 || tolerance > 1e-3)
      return KERR_bad_argument;
    TopoDS_Compound wires;
    BRep_Builder builder;
    // A fresh TopoDS_Compound is null until MakeCompound gives it a body, and Add needs one.
    builder.MakeCompound(wires);
    for (int i = 0; i < n_curves; ++i) {
      noxk::CurvePayload* c = noxk::findCurve(s, curves[i], &code);
      if (!c) return code;
      const double t0 = c->geom->FirstParameter(), t1 = c->geom->LastParameter();
      // Each curve is used over its whole parameter range, so an unbounded one, such as an
      // infinite line, cannot become a finite edge.
      if (Precision::IsInfinite(t0) || Precision::IsInfinite(t1)) return KERR_bad_argument;
      BRepBuilderAPI_MakeEdge maker(c->geom, t0, t1);
      if (!maker.IsDone()) return KERR_geometry_failure;
      builder.Add(wires, maker.Edge());
    }
    TopoDS_Compound landed;
    builder.MakeCompound(landed);
    bool any = false;
    for (TopExp_Explorer ex(wires, TopAbs_EDGE); ex.More(); ex.Next()) {
      BRepProj_Projection projection(ex.Current(), b->shape, along);
      // A curve that cannot be projected is passed over, and the others still count.
      if (!projection.IsDone()) continue;
      // One curve can land in several pieces, for example on the near and far sides of a closed
      // body, and each piece is kept.
      for (TopExp_Explorer e(projection.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
        builder.Add(landed, e.Current());
        any = true;
      }
    }
    // A single landed edge is enough to go on; with none there is nothing to split along.
    if (!any) return KERR_nothing_imprinted;
    TopoDS_Shape result;
    Handle(BRepTools_History) history;
    if (!noxk::splitAlong(*b, landed, tolerance, &result, &history))
      return KERR_geometry_failure;
    std::vector<TopoDS_Shape> made = noxk::madeEdges(b->shape, result, history);
    if (made.empty()) return KERR_nothing_imprinted;
    noxk::replaceShape(s, body, result, history);
    std::vector<int> tags = noxk::tagsShown(s, body, PK_CLASS_edge, made);
    if (edges) return noxk::topol::handOut(tags, n_edges, edges);
    *n_edges = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

}  // extern "C"
