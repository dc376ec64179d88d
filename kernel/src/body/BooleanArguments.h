// The check a Boolean's bodies pass before OCCT sees them.
#pragma once

#include "kernel/src/body/Boolean.h"

namespace noxk {

class Session;

// KERR_ok when the target and every tool pass the structural checks of
// ShapeSoundness.h; KERR_boolean_arguments otherwise (OCCT's Boolean would
// crash on such a body, past anything a try block can catch).
int checkBooleanArguments(Session& s, const BooleanRequest& r);

}  // namespace noxk
