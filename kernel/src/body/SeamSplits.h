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

}  // namespace noxk
