// Whether faces of a shape cut through each other, or edges of its wires
// cross: the damage a file whose numbers were moved can hold (a lump pushed
// into another, a void through its outer shell) that the structural and fit
// checks cannot see, since each face still fits its own edges. A cheap form
// of the body check's interference analysis, run on every receive: faces
// are paired by a sweep over their boxes (each edge bounded once, in closed
// form where it is a line or a circle, and a face on a plane, cylinder,
// cone or extrusion by its edges); a pair is left alone when one face lies
// on one side of the other's plane or the two share a vertex, and only the
// rest are intersected. Only a transversal crossing inside both counts, so
// lumps that touch are not refused.
// The shape must pass isSoundShape first.
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

// True when two faces cross inside both, or two edges that bound no face
// cross inside both. Gives up (false) past a time limit, so that wild
// geometry cannot hold a receive for long.
bool facesOrEdgesCross(const TopoDS_Shape& shape, TopoDS_Shape* at = nullptr);

}  // namespace noxk
