// A transform entity (class 2004): an affine map, possibly with a
// non-uniform scale, applied to curves and bodies by APPTRA.
#pragma once

#include "kernel/src/core/Entity.h"

#include <gp_GTrsf.hxx>

namespace noxk {

struct TransformPayload : Payload {
  gp_GTrsf trsf;
};

}  // namespace noxk
