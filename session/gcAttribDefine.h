// Internal: a definition through the six-letter call, whose class, owner
// classes and field types travel in kernel integer lists.
#pragma once

#include "session/gcAttribDef_w.h"

// CRATDF of `name` with the class, the owner classes and `fieldCount` fields
// of `fieldType`; the lists are made and deleted around the call, each kernel
// call in its own bracket. The kernel's definition (null when refused).
gcAttribDef_w* gc_defineFromLists(const char* name, int attribClass, const int* owners,
                                  int ownerCount, int fieldType, int fieldCount);
