// Whether the shells of a shape's solids close: OCCT's Booleans and
// classifiers take a solid's shell as the boundary of its volume, and its
// shell check reports one with an edge of a single face (13816).
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

// True when in every shell of every solid of the shape each edge is used
// as often one way as the other (a seam twice in its face; degenerate
// edges, and internal and external uses, aside). Linear in the size of the
// shape; geometry is not evaluated.
bool solidShellsClose(const TopoDS_Shape& shape);

}  // namespace noxk
