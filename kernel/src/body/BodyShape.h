// What a body's shape is made of: the kind of body its content makes, and
// its connected lumps.
#pragma once

#include <TopoDS_Shape.hxx>
#include <vector>

#include "kernel/src/topology/TopologyView.h"

namespace noxk {

// The body kind the content of a shape makes: 5601 solid, 5602 sheet, 5604
// wire, 5606 minimum (a lone vertex), 5605 anything mixed.
int classifyBody(const TopoDS_Shape& shape);
// The same for the shape of a view: read from what its first pass found
// where that pass has been made and can tell (no second walk), else from a
// walk of the shape (cheaper than a first pass nothing else needs).
int classifyBody(TopologyView& view);

// One shape per connected lump of a shape (pieces sharing an edge or a
// vertex belong together), in the order the shape lists them: a lone piece
// as it is, several in a compound.
std::vector<TopoDS_Shape> connectedLumps(const TopoDS_Shape& shape);

}  // namespace noxk
