// Chord polylines of curves (OUCOCU).
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/ChordSampler.h"
#include "kernel/src/curve/CurveQuery.h"

#include <algorithm>
#include <cmath>

using noxk::CurvePayload;
using noxk::Session;

namespace {

// Without an angular limit the chordal one alone decides; the sampler wants
// some angle, and this one never binds before the chord does on any curve
// worth a polyline.
constexpr double kNoAngleLimit = 1.5;
// Chords shorter than this are not halved further.
constexpr double kShortestChord = 1e-9;

}  // namespace

extern "C" {

void OUCOCU(const PK_ENTITY_t* curve, const double* start, const double* end,
            const double* chord, const double* angle, const double* third, PK_ENTITY_t* list,
            int* length, int* ifail) {
  (void)third;
  NOXK_KI_ENTRY("OUCOCU", ifail, true, [&]() -> int {
    if (!list || !length) return KERR_null_argument;
    *list = 0;
    *length = 0;
    if (!curve || !start || !end || !chord || !angle) return KERR_null_argument;
    if (!std::isfinite(*chord) || !std::isfinite(*angle)) return KERR_bad_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    double ends[6] = {start[0], start[1], start[2], end[0], end[1], end[2]};
    noxk::CurvePiece piece;
    code = noxk::curvePiece(*c, ends, &piece);
    if (code != KERR_ok) return code;

    const double deflection = *chord > 0.0 ? std::max(*chord, KCURVE_min_chord) : KCURVE_min_chord;
    const double turn = *angle > 0.0 ? std::min(*angle, kNoAngleLimit) : kNoAngleLimit;
    std::vector<double> xyz;
    if (piece.t1 - piece.t0 <= 0.0) {
      // Both points at one place on an open curve: the polyline of a point.
      gp_Pnt p = piece.basis->Value(piece.t0);
      xyz = {p.X(), p.Y(), p.Z(), p.X(), p.Y(), p.Z()};
    } else {
      const noxk::ChordLimits limits{deflection, turn, kShortestChord,
                                     KCURVE_max_polyline_points};
      std::vector<double> params;
      code = noxk::chordParameters(piece.basis, piece.t0, piece.t1, limits, &params);
      if (code != KERR_ok) return code;
      xyz.reserve(3 * params.size());
      for (double u : params) {
        const gp_Pnt p = piece.basis->Value(u);
        xyz.insert(xyz.end(), {p.X(), p.Y(), p.Z()});
      }
    }
    if (piece.reversed) {
      const std::size_t n = xyz.size() / 3;
      for (std::size_t i = 0; i < n / 2; ++i)
        std::swap_ranges(xyz.begin() + 3 * i, xyz.begin() + 3 * i + 3,
                         xyz.begin() + 3 * (n - 1 - i));
    }
    std::vector<int> made;
    *list = noxk::newRealList(s, xyz, &made);
    *length = static_cast<int>(xyz.size());
    return KERR_ok;
  });
}

}  // extern "C"
