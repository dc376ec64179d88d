// Whether merging redundant topology (15907) can change a Boolean's result.
// Merging runs over the whole result; on a part cut many times over that is
// most of the work, while only what the operation touched can have become
// redundant. This test looks at that alone.
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

// False only when no face of the result that is not a face of the target
// as it was meets a face on the same surface, and no edge that is not the
// target's meets, at a vertex of those two edges alone, an edge on the same
// curve: nothing then merges. True whenever a merge may do something (any
// pair of like free-form surfaces or curves counts as mergeable).
bool mergeMayChange(const TopoDS_Shape& target, const TopoDS_Shape& result);

}  // namespace noxk
