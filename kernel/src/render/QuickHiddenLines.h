// Hidden lines of a parallel view worked out on the exact geometry without
// OCCT's hidden-line algorithm, for bodies of planes and cylinders bounded by
// lines and circles: each edge is sampled, every sample asks SightTest, and
// each change of visibility between two samples is bisected down to a
// billionth of the part's size on the exact edge; the outlines of cylinders
// are their two generators along the view, in closed form. The sections are
// ranges of the exact edges, so arcs stay arcs.
#pragma once

#include <vector>

#include "kernel/src/render/HiddenLines.h"
#include "kernel/src/render/RenderTargets.h"
#include "kernel/src/render/ViewFrame.h"

namespace noxk {

// False (out untouched) when the view or a face is outside what it handles;
// the caller then uses seeBodies. Throws Aborted on an abort.
bool seeBodiesQuickly(const std::vector<RenderBody>& bodies, const ViewFrame& view,
                      std::vector<SeenBody>* out);

}  // namespace noxk
