// PK_BODY_trim: a body cut back, in place, to the part that the given edges
// fence off round the faces to keep.
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shell.hxx>
#include <vector>

#include "kernel/api/pk_body_local.h"
#include "kernel/api/tokens_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// The shape of a sub-entity of the body behind the tag, when it is one of
// the class: KERR_bad_tag, KERR_wrong_class, or KERR_bad_argument for an
// entity of another body.
int shapeOf(Session& s, int tag, int cls, int bodyTag, TopoDS_Shape* out) {
  noxk::SubRef ref;
  if (!noxk::findSubEntity(s, tag, &ref))
    return s.entities().find(tag) ? KERR_wrong_class : KERR_bad_tag;
  if (ref.entity->cls != cls) return KERR_wrong_class;
  if (ref.bodyTag != bodyTag) return KERR_bad_argument;
  *out = ref.body->view().shapeOf(*ref.key);
  return out->IsNull() ? KERR_bad_tag : KERR_ok;
}

// The faces reached from the seeds by walking across edges that are not
// fences; in the body's face order.
std::vector<TopoDS_Shape> floodFaces(const TopoDS_Shape& shape,
                                     const TopTools_IndexedMapOfShape& seeds,
                                     const TopTools_IndexedMapOfShape& fences) {
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
  TopTools_IndexedMapOfShape reached;
  std::vector<TopoDS_Shape> todo;
  for (int i = 1; i <= seeds.Extent(); ++i) {
    reached.Add(seeds(i));
    todo.push_back(seeds(i));
  }
  while (!todo.empty()) {
    const TopoDS_Shape face = todo.back();
    todo.pop_back();
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
      if (fences.Contains(ex.Current())) continue;
      const int at = facesOfEdge.FindIndex(ex.Current());
      if (at == 0) continue;
      for (const TopoDS_Shape& next : facesOfEdge(at)) {
        if (reached.Contains(next)) continue;
        reached.Add(next);
        todo.push_back(next);
      }
    }
  }
  std::vector<TopoDS_Shape> kept;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent(); ++i)
    if (reached.Contains(faces(i))) kept.push_back(faces(i));
  return kept;
}

// What the trim takes away: every vertex, edge and face of the old shape
// that the kept shell no longer has.
Handle(BRepTools_History) removals(const TopoDS_Shape& before, const TopoDS_Shape& after) {
  Handle(BRepTools_History) history = new BRepTools_History;
  TopTools_IndexedMapOfShape now;
  TopExp::MapShapes(after, now);
  TopTools_IndexedMapOfShape old;
  TopExp::MapShapes(before, old);
  for (int i = 1; i <= old.Extent(); ++i) {
    const TopAbs_ShapeEnum type = old(i).ShapeType();
    if (type != TopAbs_FACE && type != TopAbs_EDGE && type != TopAbs_VERTEX) continue;
    if (!now.Contains(old(i))) history->Remove(old(i));
  }
  return history;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BODY_trim(PK_ENTITY_t body, int n_edges, const PK_ENTITY_t* edges,
                             int n_faces, const PK_ENTITY_t* faces, int option) {
  NOXK_PK_ENTRY("PK_BODY_trim", true, [&]() -> int {
    if ((n_edges > 0 && !edges) || (n_faces > 0 && !faces)) return KERR_null_argument;
    if (n_edges <= 0 || n_faces <= 0 || option != BODY_trim_keep) return KERR_bad_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, body, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_sheet && b->kind != TOKEN_BODY_solid) return KERR_wrong_class;
    TopTools_IndexedMapOfShape fences, seeds;
    for (int i = 0; i < n_edges; ++i) {
      TopoDS_Shape e;
      if (int c = shapeOf(s, edges[i], PK_CLASS_edge, body, &e)) return c;
      fences.Add(e);
    }
    for (int i = 0; i < n_faces; ++i) {
      TopoDS_Shape f;
      if (int c = shapeOf(s, faces[i], PK_CLASS_face, body, &f)) return c;
      seeds.Add(f);
    }
    const std::vector<TopoDS_Shape> kept = floodFaces(b->shape, seeds, fences);
    int total = 0;
    for (TopExp_Explorer ex(b->shape, TopAbs_FACE); ex.More(); ex.Next()) ++total;
    // Edges that fence nothing off would leave the body as it is: the
    // caller asked for a cut that is not there.
    if (static_cast<int>(kept.size()) == total) return KERR_nothing_trimmed;

    TopoDS_Shell shell;
    BRep_Builder builder;
    builder.MakeShell(shell);
    for (const TopoDS_Shape& f : kept) builder.Add(shell, f);
    shell.Closed(Standard_False);
    noxk::replaceShape(s, body, shell, removals(b->shape, shell), TOKEN_BODY_sheet);
    return KERR_ok;
  });
}

}  // extern "C"
