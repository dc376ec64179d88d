// The section edges of a Boolean or split lie on intersection curves
// (class 3004) where OCCT approximates the meeting of two surfaces with a
// B-spline; where it meets them exactly (lines, circles, ellipses) the
// edges keep those curves.
#pragma once

#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

namespace noxk {

// Registers the B-spline under every section edge as an intersection
// curve, and then every B-spline edge of the result that OCCT made by
// joining pieces of section edges (a Boolean's merge of redundant topology,
// or the mend of seam splits, joins pieces cut at a seam): an edge that is
// no input's and runs on the section curves. Edges that are also edges of
// the inputs (a section along an edge the bodies already had) are left
// alone: they are the inputs' own.
void markSectionCurves(const TopoDS_Shape& result, const TopTools_ListOfShape& sectionEdges,
                       const std::vector<TopoDS_Shape>& inputs);

// The copy of a section edge lies on an intersection curve too.
void carrySectionCurve(const TopoDS_Shape& original, const TopoDS_Shape& copy);

}  // namespace noxk
