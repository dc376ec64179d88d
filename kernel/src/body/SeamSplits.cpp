/*
 * Both entry points trace sub-shapes of the inputs through the operation's history and let their
 * images decide what may change in the result. mergeSeamSplits finds images of hidden edges that
 * now lie between two faces and merges across them; mendSeamVertices gathers the images of real
 * seams and input vertices and leaves the work to reseatSeams. The shape maps match by underlying
 * shape and location, ignoring orientation, so the history must lead from exactly these inputs to
 * the shape passed with it.
 */
#include "kernel/src/body/SeamSplits.h"

#include <BRep_Tool.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include "kernel/src/body/SeamSeats.h"

namespace noxk {

namespace {

// What became of the hidden seams of the inputs.
TopTools_MapOfShape seamImages(const std::vector<BodyPayload*>& inputs,
                               const Handle(BRepTools_History) & history) {
  TopTools_MapOfShape out;
  for (BodyPayload* b : inputs) {
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(b->shape, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
      const TopoDS_Shape& e = edges(i);
      if (BRep_Tool::Degenerated(TopoDS::Edge(e)) || b->view().isVisibleEdge(e)) continue;
      // Removal is tested first because Modified also gives an empty list for a removed edge,
      // which would then pass below for an unchanged one.
      if (history->IsRemoved(e)) continue;
      const TopTools_ListOfShape& mods = history->Modified(e);
      // An empty list means the edge came through untouched and is its own image; an edge cut into
      // three adds its three pieces instead.
      if (mods.IsEmpty()) out.Add(e);
      for (TopTools_ListIteratorOfListOfShape it(mods); it.More(); it.Next()) out.Add(it.Value());
    }
  }
  return out;
}

// What became of the given shapes (`history` null: they are as they were).
void addImages(const TopoDS_Shape& s, const Handle(BRepTools_History) & history,
               TopTools_MapOfShape& out) {
  if (history.IsNull()) {
    out.Add(s);
    return;
  }
  if (history->IsRemoved(s)) return;
  const TopTools_ListOfShape& mods = history->Modified(s);
  if (mods.IsEmpty()) out.Add(s);
  for (TopTools_ListIteratorOfListOfShape it(mods); it.More(); it.Next()) out.Add(it.Value());
}

}  // namespace

TopoDS_Shape mendSeamVertices(const std::vector<BodyPayload*>& inputs, const TopoDS_Shape& piece,
                              const Handle(BRepTools_History) & history) {
  if (history.IsNull()) return piece;
  TopTools_MapOfShape realSeams, keepVertices;
  for (BodyPayload* b : inputs) {
    // Real seams are edges callers see, so their images are named here to stop them being moved
    // like hidden ones.
    for (const SubKey& k : b->realSeams) addImages(k.shape, history, realSeams);
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(b->shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) addImages(vertices(i), history, keepVertices);
  }
  return reseatSeams(piece, realSeams, keepVertices, history);
}

TopoDS_Shape mergeSeamSplits(const std::vector<BodyPayload*>& inputs, const TopoDS_Shape& result,
                             const Handle(BRepTools_History) & history) {
  TopTools_MapOfShape seams = seamImages(inputs, history);
  if (seams.IsEmpty()) return result;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(result, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  // A former seam that now lies between two faces split a face in two.
  TopTools_MapOfShape cuts;
  for (int i = 1; i <= edgeFaces.Extent(); ++i) {
    const TopoDS_Shape& e = edgeFaces.FindKey(i);
    if (!seams.Contains(e)) continue;
    // The ancestor list names a face once per use of the edge, so an intact seam lists its one
    // face twice. Counting distinct faces tells it (1) from a seam that split a face (2); an edge
    // with three or more faces is left alone.
    TopTools_MapOfShape distinct;
    for (TopTools_ListIteratorOfListOfShape it(edgeFaces(i)); it.More(); it.Next())
      distinct.Add(it.Value());
    if (distinct.Extent() == 2) cuts.Add(e);
  }
  if (cuts.IsEmpty()) return result;
  // Everything else stays as the operation made it: only faces across those
  // edges, and edges across their end vertices, may merge.
  TopTools_MapOfShape keep;
  // The unifier would merge wherever the geometry allows, so every edge that is not a cut is
  // pinned.
  for (int i = 1; i <= edgeFaces.Extent(); ++i)
    if (!cuts.Contains(edgeFaces.FindKey(i))) keep.Add(edgeFaces.FindKey(i));
  TopTools_MapOfShape cutEnds;
  for (TopTools_MapIteratorOfMapOfShape it(cuts); it.More(); it.Next()) {
    TopoDS_Vertex a, b;
    TopExp::Vertices(TopoDS::Edge(it.Value()), a, b);
    // End vertices of the cuts stay unpinned, so an arc broken in two where the seam met it can
    // become one edge again.
    cutEnds.Add(a);
    cutEnds.Add(b);
  }
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(result, TopAbs_VERTEX, vertices);
  for (int i = 1; i <= vertices.Extent(); ++i)
    if (!cutEnds.Contains(vertices(i))) keep.Add(vertices(i));
  // Edges and faces are both unified; the last flag leaves the joining of B-splines into one curve
  // off.
  ShapeUpgrade_UnifySameDomain unify(result, Standard_True, Standard_True, Standard_False);
  unify.KeepShapes(keep);
  unify.Build();
  // Chaining this step onto the history makes later lookups from an input lead to the merged shape
  // rather than to the one before it.
  history->Merge(unify.History());
  return unify.Shape();
}

}  // namespace noxk
