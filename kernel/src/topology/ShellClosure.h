// Whether a shell is closed, as BRep_Tool::IsClosed answers it: every edge
// it uses (degenerate ones and internal or external uses aside) is used an
// even number of times, counting an edge at each of its locations.
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

// BRep_Tool::IsClosed(shell), false for a null shape; any other shape is
// asked of OCCT as it is.
// That call fills a map of every edge use to learn it. An edge whose uses at
// all its locations together are odd is used an odd number of times at one
// of them, so a walk that counts uses by edge alone answers every open
// shell, and only a shell that may be closed is asked of OCCT.
bool isClosedShell(const TopoDS_Shape& shell);

}  // namespace noxk
