// Whether shells close. OCCT's Booleans and classifiers take a solid's shell
// as the boundary of its volume, and its shell check reports one with an
// edge of a single face (13816); a sheet's shell is saved closed when its
// faces close up, as BRep_Tool::IsClosed tells it.
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

// True when in every shell of every solid of the shape each edge is used
// as often one way as the other (a seam twice in its face; degenerate
// edges, and internal and external uses, aside). Linear in the size of the
// shape; geometry is not evaluated.
bool solidShellsClose(const TopoDS_Shape& shape);

// BRep_Tool::IsClosed(shell), false for a null shape; any other shape is
// asked of OCCT as it is. That call fills a map of every edge use to learn
// it: every edge (degenerate ones and internal or external uses aside) used
// an even number of times at each of its locations. An edge whose uses at
// all its locations together are odd is used an odd number of times at one
// of them, so a count by edge alone answers every open shell, and only a
// shell that may be closed is asked of OCCT.
bool isClosedShell(const TopoDS_Shape& shell);

}  // namespace noxk
