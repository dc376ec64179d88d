/*
 * Gives a new set its starting values; the three tessellation tolerances start as not set.
 */
#include "session/gcTolerances_c.h"

gcTolerances_c::gcTolerances_c()
    : bCurveOutputTol_(0.01),
      bCurveNonRationalOutputTol_(0.001),
      uvCurveOutputTol_(0.0),
      initGapBoundWidth_(0.0),
      surfChordTessellationTol_(-1.0),
      surfAngularTessellationTol_(-1.0),
      curveChordTessellationTol_(-1.0) {}
