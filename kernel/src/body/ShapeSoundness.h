// The cheap structural checks a shape must pass before the kernel's calls,
// and OCCT's algorithms under them, may rely on it. OCCT trusts its BRep
// data: a face without a surface, an edge without a curve or vertex, a fin
// without its curve on the face's surface or a loop that does not close
// make its algorithms dereference null handles or walk off their data. A
// body received from a file, and every argument of a Boolean, is checked
// first. Linear in the size of the shape; geometry is not evaluated.
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

// True when every face has a surface; every edge its two vertex uses and,
// unless it is degenerate, a 3D curve; every use of an edge in a face its
// curve on the face's surface (a plane makes one when asked); and every
// loop of a face at least one edge and closed: each vertex starts as many of
// its edge uses as it ends (internal and external uses aside).
bool isSoundShape(const TopoDS_Shape& shape);

}  // namespace noxk
