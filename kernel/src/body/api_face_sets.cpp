// IDFSEN: the faces of a body in sets bounded by given edges: the set round
// each seed face, and the sets the rest of the faces make.
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <deque>
#include <vector>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// The faces reached from the start without crossing a boundary edge.
std::vector<int> floodFrom(int start, const std::vector<TopoDS_Shape>& faces,
                           const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                           const TopTools_MapOfShape& boundary, std::vector<int>& setOf,
                           int set) {
  std::vector<int> out;
  std::deque<int> todo{start};
  // setOf doubles as the visited mark: a negative entry means not yet reached. The start is marked
  // before the loop, or its own edges would lead back to it and queue it again.
  setOf[static_cast<std::size_t>(start)] = set;
  while (!todo.empty()) {
    int f = todo.front();
    todo.pop_front();
    // Breadth-first order, so the start face comes first in its set.
    out.push_back(f);
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(faces[static_cast<std::size_t>(f)], TopAbs_EDGE, edges);
    for (int e = 1; e <= edges.Extent(); ++e) {
      // The shape maps compare with IsSame, which ignores orientation, so an edge matches although
      // its two faces use it in opposite directions.
      if (boundary.Contains(edges(e)) || !edgeFaces.Contains(edges(e))) continue;
      // An edge shared by more than two faces joins them all into one set.
      for (TopTools_ListIteratorOfListOfShape it(edgeFaces.FindFromKey(edges(e))); it.More();
           it.Next())
        for (std::size_t k = 0; k < faces.size(); ++k)
          if (setOf[k] < 0 && faces[k].IsSame(it.Value())) {
            // Marked when queued, not when taken out, so a face that shares several edges with the
            // set enters it once.
            setOf[k] = set;
            todo.push_back(static_cast<int>(k));
          }
    }
  }
  return out;
}

}  // namespace

extern "C" {

void IDFSEN(const PK_ENTITY_t* body, const int* nseeds, const PK_ENTITY_t* seeds,
            const PK_ENTITY_t* edges, const int* nopts, const int* opts, PK_ENTITY_t* seedSets,
            PK_ENTITY_t* extra, PK_ENTITY_t* otherSets, int* ifail) {
  NOXK_KI_ENTRY("IDFSEN", ifail, true, [&]() -> int {
    if (!body || !nseeds || !seeds || !edges || !nopts || !seedSets || !extra || !otherSets)
      return KERR_null_argument;
    *seedSets = *extra = *otherSets = 0;
    // opts may be null when there are no options.
    if (*nseeds <= 0 || *nopts < 0 || (*nopts > 0 && !opts)) return KERR_bad_argument;
    for (int i = 0; i < *nopts; ++i)
      if (opts[i] != FSET_bounded) return KERR_bad_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    const std::vector<TopoDS_Shape>& faces = b->view().faces();
    std::vector<int> seedIndex;
    for (int i = 0; i < *nseeds; ++i) {
      noxk::SubRef ref;
      if (!noxk::findSubEntity(s, seeds[i], &ref) || ref.bodyTag != *body ||
          ref.key->cls != PK_CLASS_face)
        return KERR_bad_argument;
      // From here on a face is known by its position in the view's face list; setOf uses the same
      // index.
      int index = -1;
      for (std::size_t k = 0; k < faces.size(); ++k)
        if (faces[k].IsSame(ref.key->shape)) index = static_cast<int>(k);
      if (index < 0) return KERR_bad_argument;
      seedIndex.push_back(index);
    }
    TopTools_MapOfShape boundary;
    noxk::ListPayload* edgeList = noxk::findList(s, *edges, LIST_TYPE_tag, &code);
    if (!edgeList) return code;
    for (int e : edgeList->ints) {
      noxk::SubRef ref;
      if (!noxk::findSubEntity(s, e, &ref) || ref.bodyTag != *body || ref.key->cls != PK_CLASS_edge)
        return KERR_bad_argument;
      // With an empty edge list nothing stops the flood, and each set is a whole group of faces
      // connected through edges.
      boundary.Add(ref.key->shape);
    }
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndAncestors(b->shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);

    std::vector<int> setOf(faces.size(), -1);
    std::vector<std::vector<int>> around, rest;
    int set = 0;
    // A seed already reached from an earlier one opens no set of its own, so there can be fewer
    // sets than seeds. On a box bounded by the four edges of its top, seeds on the top and the
    // bottom give two sets, of one face and of five; a further seed on a side adds none.
    for (int seed : seedIndex)
      if (setOf[static_cast<std::size_t>(seed)] < 0)
        around.push_back(floodFrom(seed, faces, edgeFaces, boundary, setOf, set++));
    // Must follow the seed floods, since it takes whatever they left unmarked. Every face thus
    // ends in exactly one set.
    for (std::size_t k = 0; k < faces.size(); ++k)
      if (setOf[k] < 0)
        rest.push_back(floodFrom(static_cast<int>(k), faces, edgeFaces, boundary, setOf, set++));

    noxk::MadeLists made(s, {seedSets, extra, otherSets});
    auto listOfSets = [&](const std::vector<std::vector<int>>& sets) {
      std::vector<int> lists;
      for (const std::vector<int>& fs : sets) {
        std::vector<int> tags;
        for (int f : fs) tags.push_back(noxk::subEntityTagAt(s, *body, *b, PK_CLASS_face, f));
        lists.push_back(noxk::newIntList(s, LIST_TYPE_tag, tags, made.tags()));
      }
      // The inner lists are made first because the outer one holds their tags. With no sets the
      // result is still a list, an empty one.
      return noxk::newIntList(s, LIST_TYPE_tag, lists, made.tags());
    };
    *seedSets = listOfSets(around);
    *extra = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0, made.tags());
    *otherSets = listOfSets(rest);
    // Reached only when all three results are filled in.
    made.keep();
    return KERR_ok;
  });
}

}  // extern "C"
