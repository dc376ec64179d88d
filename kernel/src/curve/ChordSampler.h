// Parameters of a chord polyline along a curve: every chord within the
// deflection of the curve and turning by at most the angle, found by halving
// the intervals that miss. The work is bounded by a budget of points checked
// while the polyline grows, so that no curve (however large or wild) makes
// the kernel sample without end.
#pragma once

#include <Geom_Curve.hxx>

#include <vector>

namespace noxk {

struct ChordLimits {
  double deflection;  // greatest distance of the curve from a chord
  double turn;        // greatest turn of the tangent along a chord, radians
  double shortest;    // chords shorter than this are not halved further
  int maxPoints;      // the budget
};

// KERR_ok with the parameters in *params (t0 first, t1 last, increasing),
// t0 < t1; KERR_work_limit, *params empty, as soon as the polyline would
// need more than limits.maxPoints points.
int chordParameters(const Handle(Geom_Curve)& curve, double t0, double t1,
                    const ChordLimits& limits, std::vector<double>* params);

}  // namespace noxk
