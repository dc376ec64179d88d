// Tokens of the sweeping and face-changing calls: sweeps, revolutions,
// hollowing, tapers and offsets.
#pragma once

// ------------------------------------------------------- modelling states
// SWEENT, SWIENT, TAPFAS: how the changed body came out.
enum {
  SWEEP_state_ok = 13401,      // a sound body
  SWEEP_state_invalid = 13403  // made, but not a sound body (flat, or failing the check)
};

// HOLLBY, OFFABY: how the hollowing or offset came out.
enum {
  OFFSET_state_ok = 17001,             // done
  OFFSET_state_failed = 17002,         // the offset surfaces could not be made or joined
  OFFSET_state_self_intersect = 17003, // the result crosses itself
  OFFSET_state_bad_face = 17004        // a face given is not a face of the body
};
