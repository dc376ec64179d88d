// OFFABY: a solid or sheet body offset in place by a distance, some faces
// possibly held where they are or given offsets of their own.
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <vector>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/ImagesAsModified.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"

using noxk::Session;

namespace {

// Offsets this small move nothing: the face stays where it is.
constexpr double kMinOffset = 1e-7;

bool moves(double offset) { return std::abs(offset) > kMinOffset; }

int offsetCode(double offset) {
  if (!std::isfinite(offset)) return KERR_bad_argument;
  return moves(offset) ? noxk::valueCode(offset) : KERR_ok;
}

}  // namespace

extern "C" {

void OFFABY(const PK_ENTITY_t* body, const double* offset, const int* nfaces,
            const PK_ENTITY_t* faces, const double* offsets, const double* tolerance,
            int* state, int* ifail) {
  NOXK_KI_ENTRY("OFFABY", ifail, true, [&]() -> int {
    if (!body || !offset || !nfaces || !tolerance || !state) return KERR_null_argument;
    *state = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_solid && b->kind != TOKEN_BODY_sheet) return KERR_wrong_class;
    if (*nfaces < 0 || (*nfaces > 0 && !faces) || !std::isfinite(*tolerance) ||
        *tolerance <= 0)
      return KERR_bad_argument;
    if (int c = offsetCode(*offset)) return c;
    noxk::FaceSet own;
    if (*nfaces > 0) {
      if (int c = noxk::readFaces(s, std::vector<int>(faces, faces + *nfaces), &own)) return c;
      if (own.bodyTag != *body) return KERR_bad_argument;
      if (offsets)
        for (int i = 0; i < *nfaces; ++i)
          if (int c = offsetCode(offsets[i])) return c;
    }
    bool anyMoves = moves(*offset);
    for (int i = 0; offsets && i < *nfaces; ++i) anyMoves = anyMoves || moves(offsets[i]);
    // Nothing moves: the body is its own offset.
    if (!anyMoves) {
      *state = LOCAL_state_ok;
      return KERR_ok;
    }

    // Faces meet again where their offset surfaces cross, so a box stays a
    // box with sharp edges; rounding them off would change the body's kind
    // of faces.
    BRepOffset_MakeOffset maker;
    bool done = false;
    try {
      maker.Initialize(b->shape, moves(*offset) ? *offset : 0.0, *tolerance, BRepOffset_Skin,
                       Standard_True, Standard_False, GeomAbs_Intersection);
      for (std::size_t i = 0; i < own.faces.size(); ++i) {
        const double own_offset = offsets && moves(offsets[i]) ? offsets[i] : 0.0;
        maker.SetOffsetOnFace(TopoDS::Face(own.faces[i]), own_offset);
      }
      maker.MakeOffsetShape();
      done = maker.IsDone() && !maker.Shape().IsNull() &&
             BRepCheck_Analyzer(maker.Shape()).IsValid();
    } catch (const Standard_Failure&) {
      done = false;
    }
    if (!done) {
      *state = LOCAL_state_failed;
      return KERR_ok;
    }
    noxk::replaceShape(s, *body, maker.Shape(), noxk::imagesAsModified(maker, b->shape));
    *state = LOCAL_state_ok;
    return KERR_ok;
  });
}

}  // extern "C"
