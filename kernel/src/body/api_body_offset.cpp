// OFFABY: a solid or sheet body offset in place by a distance.
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"

using noxk::Session;

namespace {

constexpr double kMinOffset = 1e-7;

}  // namespace

extern "C" {

void OFFABY(const PK_ENTITY_t* body, const double* offset, const int* nfaces,
            const PK_ENTITY_t* faces, const double* offsets, const double* tolerance,
            int* state, int* ifail) {
  (void)faces;
  (void)offsets;
  NOXK_KI_ENTRY("OFFABY", ifail, true, [&]() -> int {
    if (!body || !offset || !nfaces || !tolerance || !state) return KERR_null_argument;
    *state = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_solid && b->kind != TOKEN_BODY_sheet) return KERR_wrong_class;
    if (*nfaces != 0 || !std::isfinite(*offset) || std::abs(*offset) <= kMinOffset ||
        !std::isfinite(*tolerance) || *tolerance <= 0)
      return KERR_bad_argument;
    if (int c = noxk::valueCode(*offset)) return c;

    // Faces meet again where their offset surfaces cross, so a box stays a
    // box with sharp edges; rounding them off would change the body's kind
    // of faces.
    BRepOffsetAPI_MakeOffsetShape maker;
    bool done = false;
    try {
      maker.PerformByJoin(b->shape, *offset, *tolerance, BRepOffset_Skin, Standard_False,
                          Standard_False, GeomAbs_Intersection);
      done = maker.IsDone() && !maker.Shape().IsNull() &&
             BRepCheck_Analyzer(maker.Shape()).IsValid();
    } catch (const Standard_Failure&) {
      done = false;
    }
    if (!done) {
      *state = LOCAL_state_failed;
      return KERR_ok;
    }
    // OCCT names each face's, edge's and vertex's offset image as generated
    // from it; for the tags it is the same entity moved.
    Handle(BRepTools_History) history = new BRepTools_History;
    TopTools_IndexedMapOfShape result;
    TopExp::MapShapes(maker.Shape(), result);
    TopTools_IndexedMapOfShape inputs;
    TopExp::MapShapes(b->shape, inputs);
    for (int i = 1; i <= inputs.Extent(); ++i) {
      const TopAbs_ShapeEnum type = inputs(i).ShapeType();
      if (type != TopAbs_FACE && type != TopAbs_EDGE && type != TopAbs_VERTEX) continue;
      if (result.Contains(inputs(i))) continue;
      for (const TopoDS_Shape& image : maker.Generated(inputs(i)))
        if (image.ShapeType() == type && result.Contains(image))
          history->AddModified(inputs(i), image);
      for (const TopoDS_Shape& image : maker.Modified(inputs(i)))
        if (image.ShapeType() == type && result.Contains(image))
          history->AddModified(inputs(i), image);
    }
    noxk::replaceShape(s, *body, maker.Shape(), history);
    *state = LOCAL_state_ok;
    return KERR_ok;
  });
}

}  // extern "C"
