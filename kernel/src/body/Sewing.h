// Sewing bodies together across gaps (OCCT's BRepBuilderAPI_Sewing), worked
// out without changing any entity: PK_BODY_sew_bodies and KNITEN both run it.
#pragma once

#include <vector>

#include "kernel/src/body/History.h"

namespace noxk {

struct BodyPayload;

struct SewPlan {
  Remodel plan;             // inputs: the bodies, the first keeping its tag
  std::vector<bool> sewn;   // per piece: sewn (the pieces sewn come first)
  std::vector<int> open;    // per piece: its free edges (0: closed)
};

// The sewing of the bodies at the width: with wantSolids closed shells
// become solids and are the sewn pieces, otherwise shells joining faces of
// more than one body are. KERR_ok, or KERR_boolean_failed when OCCT made
// nothing.
int planSewing(const std::vector<int>& tags, const std::vector<BodyPayload*>& inputs, double width,
               bool wantSolids, SewPlan* out);

}  // namespace noxk
