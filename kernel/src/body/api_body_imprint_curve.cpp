// PK_BODY_imprint_curve: a piece of a curve imprinted on the faces it lies on.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurveGeometry.h"
#include "kernel/src/curve/CurvePayload.h"

using noxk::Session;

namespace {

// The curve lies on a face when it is this close to it.
constexpr double kOnFace = 1e-6;

}  // namespace

extern "C" {

// Turns the piece of curve between the interval's two values into an edge, has splitAlong cut the
// body's shape with it, and swaps the result in through replaceShape. The swap comes after the
// split has succeeded and madeEdges has found a new edge, so the earlier failure returns do not
// reach it.
PK_ERROR_code_t PK_BODY_imprint_curve(PK_ENTITY_t body, PK_ENTITY_t curve,
                                      PK_INTERVAL_t interval, int* n_edges, PK_ENTITY_t** edges,
                                      int* n_faces, PK_ENTITY_t** faces) {
  NOXK_PK_ENTRY("PK_BODY_imprint_curve", true, [&]() -> int {
    // Cleared ahead of the checks, so an error return leaves zero counts and null arrays. Each of
    // the four pointers may be null.
    if (n_edges) *n_edges = 0;
    if (edges) *edges = nullptr;
    if (n_faces) *n_faces = 0;
    if (faces) *faces = nullptr;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, body, &code);
    if (!b) return code;
    noxk::CurvePayload* c = noxk::findCurve(s, curve, &code);
    if (!c) return code;
    if (b->kind == TOKEN_BODY_minimum || b->kind == TOKEN_BODY_wire) return KERR_wrong_class;
    const double t0 = interval.value[0], t1 = interval.value[1];
    const Handle(Geom_Curve)& g = c->geom;
    if (!noxk::isPieceOf(g, t0, t1)) return KERR_bad_argument;
    BRepBuilderAPI_MakeEdge maker(g, t0, t1);
    if (!maker.IsDone()) return KERR_geometry_failure;

    TopoDS_Shape result;
    Handle(BRepTools_History) history;
    if (!noxk::splitAlong(*b, maker.Edge(), kOnFace, &result, &history))
      return KERR_geometry_failure;
    // Compares the shape before the split with the result, so it has to run while b->shape is
    // still the old one.
    std::vector<TopoDS_Shape> made = noxk::madeEdges(b->shape, result, history);
    if (made.empty()) return KERR_nothing_imprinted;
    // Faces split off are those without a tag from before.
    std::vector<int> old = noxk::tagsOf(s, body, *b, PK_CLASS_face);
    // The old face tags must be gathered before this call, since the new faces are found by
    // comparing with them.
    noxk::replaceShape(s, body, result, history);
    std::vector<int> edgeTags = noxk::tagsShown(s, body, PK_CLASS_edge, made);
    std::vector<int> faceTags;
    // The body is looked up afresh after the replacement. If old is {7, 8} and the body now shows
    // {7, 8, 9}, faceTags becomes {9}.
    if (noxk::BodyPayload* after = noxk::findBody(s, body, &code))
      for (int f : noxk::tagsOf(s, body, *after, PK_CLASS_face))
        if (std::find(old.begin(), old.end(), f) == old.end()) faceTags.push_back(f);
    if (n_edges) noxk::topol::handOut(edgeTags, n_edges, edges);
    if (n_faces) noxk::topol::handOut(faceTags, n_faces, faces);
    return KERR_ok;
  });
}

}  // extern "C"
