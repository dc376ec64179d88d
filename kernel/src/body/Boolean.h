// Booleans of bodies on OCCT's Boolean operations: the result is split into
// one body per connected lump, and tags follow through the history routine.
#pragma once

#include <vector>

#include "kernel/src/body/History.h"

namespace noxk {

struct BooleanRequest {
  int target = 0;
  std::vector<int> tools;  // live bodies, none of them the target, none repeated
  int operation = 0;       // BOOL_intersect, BOOL_subtract, BOOL_unite
  bool merge = false;      // merge redundant faces and edges of the result
  double fuzzy = 0;        // above 0: OCCT's fuzzy value (matched topology)
};

// Works the Boolean out without changing any entity: on success *out holds
// the target and tools as inputs, the result lumps (the target's first) and
// the history, ready for remodel(). Otherwise a failure code of BOPBYS
// (pk_body.h).
int planBoolean(Session& s, const BooleanRequest& r, Remodel* out);

}  // namespace noxk
