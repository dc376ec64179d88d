// A history for makers whose images keep the entity they come from: an
// offset or drafted face, edge or vertex is the same entity moved, whether
// the maker names its image generated or modified (OCCT's offset and draft
// makers name some both ways, and a history built from the maker would keep
// such an image as generated only, so that the entity lost its tag and its
// attributes).
#pragma once

#include <BRepTools_History.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Shape.hxx>

namespace noxk {

// Every face, edge and vertex of before that is not in the maker's result
// gets as modified each image of its own kind that is; one the maker
// deleted and that has no image is removed.
template <class Maker>
Handle(BRepTools_History) imagesAsModified(Maker& maker, const TopoDS_Shape& before) {
  Handle(BRepTools_History) history = new BRepTools_History;
  TopTools_IndexedMapOfShape result;
  TopExp::MapShapes(maker.Shape(), result);
  TopTools_IndexedMapOfShape inputs;
  TopExp::MapShapes(before, inputs);
  for (int i = 1; i <= inputs.Extent(); ++i) {
    const TopoDS_Shape& s = inputs(i);
    const TopAbs_ShapeEnum type = s.ShapeType();
    if (type != TopAbs_FACE && type != TopAbs_EDGE && type != TopAbs_VERTEX) continue;
    if (result.Contains(s)) continue;
    // The makers hand both answers out in one list of their own: copy each.
    const TopTools_ListOfShape modified = maker.Modified(s);
    const TopTools_ListOfShape generated = maker.Generated(s);
    TopTools_MapOfShape images;
    for (const TopTools_ListOfShape* list : {&modified, &generated})
      for (const TopoDS_Shape& image : *list)
        if (image.ShapeType() == type && result.Contains(image) && images.Add(image))
          history->AddModified(s, image);
    if (images.IsEmpty() && maker.IsDeleted(s)) history->Remove(s);
  }
  return history;
}

}  // namespace noxk
