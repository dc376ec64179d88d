// OCCT's operations cut faces along the seam edges of periodic faces, and
// split edges where they cross a seam. Callers know no such seams: to them a
// half cylinder cut through the seam line is one face with one arc at each
// end. This mends a result accordingly.
#pragma once

#include <BRepTools_History.hxx>
#include <TopoDS_Shape.hxx>
#include <vector>

#include "kernel/src/body/BodyPayload.h"

namespace noxk {

// Merges the faces (and edges) of the result that meet only along what
// became of the inputs' hidden seams, and adds that step to the history.
// Returns the result unchanged when there is nothing to mend.
TopoDS_Shape mergeSeamSplits(const std::vector<BodyPayload*>& inputs, const TopoDS_Shape& result,
                             const Handle(BRepTools_History) & history);

// Moves the hidden seams of a result piece that end on visible edges to
// where they end at vertices the piece has anyway, and joins the edges that
// then meet only at vertices OCCT made for a seam or a cut
// (`reseatSeams`, src/body/SeamSeats.h), adding that step to the history.
// The history routine runs it on every piece of every operation.
TopoDS_Shape mendSeamVertices(const std::vector<BodyPayload*>& inputs, const TopoDS_Shape& piece,
                              const Handle(BRepTools_History) & history);

}  // namespace noxk
