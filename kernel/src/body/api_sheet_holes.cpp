// DEHOSH: holes taken out of the faces of a sheet.
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <map>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

extern "C" {

// Removes inner loops from a sheet's faces, which fills the holes they bound. The loops are first
// checked and grouped by face, then each face concerned is rebuilt without its listed wires, and
// all the replacements are applied to the body in one pass. The body changes only in the closing
// replaceShape, so a refusal at any earlier step leaves it untouched.
void DEHOSH(const PK_ENTITY_t* body, const PK_ENTITY_t* loops, int* ifail) {
  NOXK_KI_ENTRY("DEHOSH", ifail, true, [&]() -> int {
    if (!body || !loops) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_sheet) return KERR_wrong_class;
    noxk::ListPayload* list = noxk::findList(s, *loops, LIST_TYPE_tag, &code);
    if (!list) return code;
    if (list->ints.empty()) return KERR_bad_argument;

    // The wires to go, by the face that holds them.
    std::map<int, TopTools_IndexedMapOfShape> gone;
    for (int tag : list->ints) {
      noxk::SubRef ref;
      noxk::Entity* e = s.entities().find(tag);
      if (!e) return KERR_bad_tag;
      if (e->cls != PK_CLASS_loop || !noxk::findSubEntity(s, tag, &ref)) return KERR_wrong_class;
      if (ref.bodyTag != *body) return KERR_bad_argument;
      PK_ENTITY_t faceTag = 0;
      if (int c = PK_LOOP_ask_face(tag, &faceTag)) return c;
      const TopoDS_Shape wire = noxk::shapeOfEntity(s, tag);
      const TopoDS_Face face = TopoDS::Face(noxk::shapeOfEntity(s, faceTag));
      if (wire.IsNull() || face.IsNull()) return KERR_bad_tag;
      // The outer wire bounds the face itself, so only the other wires can be taken out.
      if (wire.IsSame(BRepTools::OuterWire(face))) return KERR_bad_argument;
      // The map keeps a wire once, so a loop listed twice counts as one.
      gone[faceTag].Add(wire);
    }
    BRepTools_ReShape reshape;
    BRep_Builder builder;
    for (const auto& entry : gone) {
      const TopoDS_Face face = TopoDS::Face(noxk::shapeOfEntity(s, entry.first));
      // EmptyCopied keeps the face's surface, tolerance, location and orientation but none of its
      // wires, so the loop below adds back just those that stay.
      TopoDS_Face kept = TopoDS::Face(face.EmptyCopied());
      for (TopoDS_Iterator it(face); it.More(); it.Next())
        if (!entry.second.Contains(it.Value())) builder.Add(kept, it.Value());
      reshape.Replace(face, kept);
    }
    const TopoDS_Shape result = reshape.Apply(b->shape);
    if (result.IsNull()) return KERR_geometry_failure;
    // The history ties each old face to its replacement, which lets replaceShape follow the faces
    // from the old shape to the new.
    noxk::replaceShape(s, *body, result, reshape.History());
    return KERR_ok;
  });
}

}  // extern "C"
