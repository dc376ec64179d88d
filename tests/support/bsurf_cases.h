// The B-surface records the suites make and read back: polynomial and
// rational, clamped and periodic each way, down to the bilinear patch.
#pragma once

#include "support/bsurf_deboor.h"

namespace noxtest {

struct BsurfCase {
  const char* name;
  int dim, orderU, orderV, nU, nV;
  bool periodicU, periodicV;
};

inline constexpr BsurfCase kBsurfCases[] = {
    {"bicubic", 3, 4, 4, 5, 4, false, false},
    {"rational", 4, 3, 4, 4, 6, false, false},
    {"periodic u", 3, 4, 3, 6, 4, true, false},
    {"periodic v, rational", 4, 3, 4, 4, 7, false, true},
    {"periodic both", 3, 3, 4, 5, 6, true, true},
    {"bilinear", 3, 2, 2, 2, 2, false, false},
};

// The sample net of the case's shape.
inline SurfRecord sampleOf(const BsurfCase& c) {
  return sampleNet(c.dim, c.orderU, c.orderV, c.nU, c.nV, c.periodicU, c.periodicV);
}

}  // namespace noxtest
