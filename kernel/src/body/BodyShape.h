// What a body's shape is made of: the kind of body its content makes, and
// its connected lumps.
#pragma once

#include <TopoDS_Shape.hxx>
#include <vector>

namespace noxk {

// The body kind the content of a shape makes: 5601 solid, 5602 sheet, 5604
// wire, 5606 minimum (a lone vertex), 5605 anything mixed.
int classifyBody(const TopoDS_Shape& shape);

// One shape per connected lump of a shape (pieces sharing an edge or a
// vertex belong together), in the order the shape lists them: a lone piece
// as it is, several in a compound.
std::vector<TopoDS_Shape> connectedLumps(const TopoDS_Shape& shape);

}  // namespace noxk
