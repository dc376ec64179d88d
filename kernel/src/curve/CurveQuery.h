// What the curve queries share: a piece of a curve between two points on it,
// and the new kernel lists their answers come in.
#pragma once

#include "kernel/src/lists/ListPayload.h"

#include "kernel/src/core/Session.h"
#include "kernel/src/curve/CurvePayload.h"

#include <vector>

namespace noxk {

// A piece of an untrimmed geometry over [t0, t1], t0 <= t1 (t1 may lie
// beyond the range end of a periodic geometry).
struct CurvePiece {
  Handle(Geom_Curve) basis;
  double t0 = 0.0, t1 = 0.0;
  bool reversed = false;  // the caller's start point is at t1
  bool closed = false;    // the piece is the whole of a closed curve
};

// The piece between ends[0..2] and ends[3..5] (null: the whole curve), by
// the rules of pk_curve_query.h. KERR_bad_argument for values that are not
// finite; the nearest-point failure of a point on a circle's axis.
int curvePiece(const CurvePayload& c, const double* ends, CurvePiece* piece);

// A PK_ parameter of the curve as the six-letter parameter (and back: the
// map is its own inverse); api_curve_pk.cpp keeps the test switch.
double pkToKiParameter(const CurvePayload& c, double t);

// The answer lists of an intersection (INCUCU, INCUSU): hit points (three
// reals each), two parameter lists and the kinds, all made as new lists or,
// when memory is refused, none (the outputs 0, Aborted thrown on).
struct HitLists {
  std::vector<double> points, first, second;
  std::vector<int> kinds;
};
void handOutHits(Session& s, const HitLists& hits, int* points, int* first, int* second,
                 int* kinds, int* count);


}  // namespace noxk
