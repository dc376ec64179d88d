// Merging away vertices that only join two pieces of one curve: MERGEN's
// answer for a vertex or an edge.
#pragma once

#include "kernel/src/core/Session.h"

namespace noxk {

// For a vertex, the two edges meeting there become one when they lie on the
// same curve and run on from each other; for an edge, each of its vertices
// is tried. KERR_bad_tag or KERR_wrong_class for anything else; a vertex
// that cannot go is left (no failure).
int mergeVerticesOf(Session& s, int entity);

}  // namespace noxk
