/*
 * Resolves face tags to shapes, computes edited shapes with OCCT and puts a result in the body's
 * place. The readers fill a FaceSet; splitting, healing and opening only build a new shape, and
 * replaceShape alone stores one, through remodel. madeEdges works on the shapes before and after
 * an edit, while tagsShown asks the body's current view, so it finds new shapes only once they
 * have been stored.
 */
#include "kernel/src/body/LocalEdit.h"

#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shell.hxx>
#include <TopExp.hxx>
#include <TopTools_ListOfShape.hxx>
#include <algorithm>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/SeamSplits.h"
#include "kernel/src/lists/ListPayload.h"

namespace noxk {

// The set is filled as the tags are read, so after an error it may hold the faces before the bad
// tag and must not be used. A set that already names a body takes only faces of that body.
int readFaces(Session& s, const std::vector<int>& tags, FaceSet* out) {
  if (tags.empty()) return KERR_bad_argument;
  for (int tag : tags) {
    SubRef ref;
    if (!findSubEntity(s, tag, &ref)) {
      // A live tag of something else, such as a list, is told apart from a tag that names nothing.
      Entity* e = s.entities().find(tag);
      return e ? KERR_wrong_class : KERR_bad_tag;
    }
    if (ref.entity->cls != PK_CLASS_face) return KERR_wrong_class;
    if (out->bodyTag != 0 && out->bodyTag != ref.bodyTag) return KERR_bad_argument;
    // Tags 5, 7, 5 fail at the third, with 5 and 7 already in the set.
    if (std::find(out->tags.begin(), out->tags.end(), tag) != out->tags.end())
      return KERR_bad_argument;
    out->bodyTag = ref.bodyTag;
    out->body = ref.body;
    out->tags.push_back(tag);
    TopoDS_Shape face = ref.body->view().shapeOf(*ref.key);
    if (face.IsNull()) return KERR_bad_tag;
    out->faces.push_back(face);
  }
  return KERR_ok;
}

int readFaceList(Session& s, int listOrFace, FaceSet* out) {
  Entity* e = s.entities().find(listOrFace);
  if (!e) return KERR_bad_tag;
  if (e->cls != PK_CLASS_list) return readFaces(s, {listOrFace}, out);
  int code = 0;
  ListPayload* list = findList(s, listOrFace, LIST_TYPE_tag, &code);
  if (!list) return code;
  // An empty list is refused by readFaces as a bad argument.
  return readFaces(s, std::vector<int>(list->ints.begin(), list->ints.end()), out);
}

void replaceShape(Session& s, int bodyTag, const TopoDS_Shape& result,
                  const Handle(BRepTools_History) & history, int kind) {
  Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(result);
  r.history = history;
  remodel(s, r, nullptr);
  if (kind != 0) {
    // The body is the only input and its result is piece 0, the kept one, so the same tag still
    // finds it after remodel.
    int code = 0;
    if (BodyPayload* b = findBody(s, bodyTag, &code)) b->kind = kind;
  }
}

// The maps compare edges without regard to orientation. If an old edge becomes two and a cut adds
// a third, the history names the first two as images and only the third is returned.
std::vector<TopoDS_Shape> madeEdges(const TopoDS_Shape& before, const TopoDS_Shape& after,
                                    const Handle(BRepTools_History) & history) {
  TopTools_IndexedMapOfShape old, images;
  TopExp::MapShapes(before, TopAbs_EDGE, old);
  for (int i = 1; i <= old.Extent(); ++i) {
    // The old edge goes in itself, since an unchanged edge has no modified images to stand for it.
    images.Add(old(i));
    if (history.IsNull()) continue;
    for (const TopoDS_Shape& m : history->Modified(old(i))) images.Add(m);
  }
  TopTools_IndexedMapOfShape now;
  TopExp::MapShapes(after, TopAbs_EDGE, now);
  std::vector<TopoDS_Shape> made;
  for (int i = 1; i <= now.Extent(); ++i)
    if (!images.Contains(now(i))) made.push_back(now(i));
  return made;
}

std::vector<int> tagsShown(Session& s, int bodyTag, int cls,
                           const std::vector<TopoDS_Shape>& shapes) {
  std::vector<int> tags;
  int code = 0;
  BodyPayload* body = findBody(s, bodyTag, &code);
  if (!body) return tags;
  TopologyView& view = body->view();
  for (const TopoDS_Shape& sh : shapes) {
    // Any class other than edge or face is looked up as a vertex.
    const int at = cls == PK_CLASS_edge   ? view.edgeIndex(sh)
                   : cls == PK_CLASS_face ? view.faceIndex(sh)
                                          : view.vertexIndex(sh);
    // Shapes not in the view are skipped, so the tags may be fewer than the shapes and their
    // positions need not match.
    if (at < 0) continue;
    tags.push_back(subEntityTagAt(s, bodyTag, *body, cls, at));
  }
  return tags;
}

bool splitAlong(BodyPayload& body, const TopoDS_Shape& edges, double fuzzy,
                TopoDS_Shape* result, Handle(BRepTools_History) * history) {
  TopTools_ListOfShape args, tools;
  args.Append(body.shape);
  tools.Append(edges);
  BRepAlgoAPI_Splitter split;
  split.SetArguments(args);
  split.SetTools(tools);
  // The body stays untouched when OCCT fails, and the history is kept for
  // the tags.
  split.SetNonDestructive(Standard_True);
  split.SetToFillHistory(Standard_True);
  split.SetRunParallel(Standard_False);
  // Zero or less leaves the splitter's own tolerance in force.
  if (fuzzy > 0) split.SetFuzzyValue(fuzzy);
  split.Build();
  if (split.HasErrors() || !split.IsDone()) return false;
  *history = split.History();
  // The history is already written here, so the caller may use the outputs only when the result is
  // true.
  if (history->IsNull() || split.Shape().IsNull()) return false;
  *result = mergeSeamSplits({&body}, split.Shape(), *history);
  return !result->IsNull();
}

}  // namespace noxk

namespace noxk {

bool healAway(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& faces,
              TopoDS_Shape* result, Handle(BRepTools_History) * history) {
  BRepAlgoAPI_Defeaturing heal;
  heal.SetShape(shape);
  for (const TopoDS_Shape& f : faces) heal.AddFaceToRemove(f);
  heal.SetToFillHistory(Standard_True);
  heal.SetRunParallel(Standard_False);
  try {
    heal.Build();
  } catch (const Standard_Failure&) {
    return false;
  }
  if (!heal.IsDone() || heal.HasErrors() || heal.Shape().IsNull()) return false;
  // A finished build can still give an invalid shape, so it is checked before the outputs are
  // touched.
  if (!BRepCheck_Analyzer(heal.Shape()).IsValid()) return false;
  *result = heal.Shape();
  *history = heal.History();
  return !history->IsNull();
}

// Faces are matched whatever their orientation, and the kept ones retain theirs. If all are taken
// out, the shell is empty but not null.
TopoDS_Shape leaveOpen(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& faces) {
  TopTools_IndexedMapOfShape gone;
  for (const TopoDS_Shape& f : faces) gone.Add(f);
  TopoDS_Shell shell;
  BRep_Builder b;
  b.MakeShell(shell);
  for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
    if (!gone.Contains(ex.Current())) b.Add(shell, ex.Current());
  return shell;
}

}  // namespace noxk
