// Failure codes of SCRIBE, which the wire makers tell apart.
#pragma once

enum {
  KERR_scribe_off_target = 942,  // an end lies off the curve, or the piece off the face
  KERR_scribe_no_length = 999    // the piece between the ends has no length
};
