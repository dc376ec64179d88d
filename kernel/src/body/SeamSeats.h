// Where a seam that closes a periodic face ends on a visible edge, OCCT
// needs a vertex there; so an edge that crosses the line of such a seam is
// cut in two, and how many edges and vertices a caller sees depends on where
// the seams happen to lie. This moves those seams to where they end at
// vertices the body has anyway (or on a ring, which has no vertex for the
// caller) and joins the cut edges again.
#pragma once

#include <BRepTools_History.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Shape.hxx>

namespace noxk {

// The result with the seams of its cylindrical and conical faces moved and
// the edges that met only at their ends joined, that step added to the
// history. Seams in `realSeams` are edges callers see and stay; vertices in
// `keepVertices` (what became of the inputs' vertices) stay unless only a
// hidden seam held them. Returns the result unchanged when nothing needs it
// or when the mended shape would not be a sound body of the same volume.
TopoDS_Shape reseatSeams(const TopoDS_Shape& result, const TopTools_MapOfShape& realSeams,
                         const TopTools_MapOfShape& keepVertices,
                         const Handle(BRepTools_History) & history);

}  // namespace noxk
