// The tolerances a body is faceted with: chord and angle from its box and
// the display quality, overridden by the user's settings.
#pragma once

#include "session/gcExport.h"

class mgBBox_c;
class gcTolerances_c;

namespace gc_detail {

struct gcTessTolerances_s {
  double surfaceChord = 0.0, surfaceAngle = 0.0;
  double curveChord = 0.0, curveAngle = 0.0;
};

// False for an empty or degenerate box or a quality of 0 or less.
GC_API bool tessTolerancesFor(const mgBBox_c& box, int quality, double angle,
                              const gcTolerances_c& user, gcTessTolerances_s* out);

}  // namespace gc_detail
