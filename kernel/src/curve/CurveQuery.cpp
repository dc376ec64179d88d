// Pieces of curves between points, and the answer lists of curve queries.
#include "kernel/src/curve/CurveQuery.h"

#include "kernel/src/core/InputChecks.h"

#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>

#include <cmath>
#include <memory>

namespace noxk {

namespace {

// Parameters this close are one: two points taken to the same place on the
// curve, or a point at the seam.
constexpr double kSameParam = 1e-9;

}  // namespace

int curvePiece(const CurvePayload& c, const double* ends, CurvePiece* piece) {
  if (c.trimmed)
    piece->basis = Handle(Geom_TrimmedCurve)::DownCast(c.geom)->BasisCurve();
  else
    piece->basis = c.geom;
  double lo = 0.0, hi = 0.0;
  curveRange(c, &lo, &hi);
  const bool closed = isClosedCurve(c);
  if (!ends) {
    piece->t0 = lo;
    piece->t1 = hi;
    piece->closed = closed;
    return KERR_ok;
  }
  if (!finite3(ends) || !finite3(ends + 3)) return KERR_bad_argument;
  const gp_Pnt p0(ends[0], ends[1], ends[2]), p1(ends[3], ends[4], ends[5]);
  double u0 = 0.0, u1 = 0.0;
  int code = curveParameter(c, p0, &u0);
  if (code == KERR_ok) code = curveParameter(c, p1, &u1);
  if (code != KERR_ok) return code;
  const bool samePoint = p0.Distance(p1) <= Precision::Confusion();
  if (isPeriodicCurve(c)) {
    // Forward from the start, across the seam when the end comes first;
    // one point twice is the whole loop.
    const double period = hi - lo;
    if (u1 < u0 - kSameParam || (samePoint && std::fabs(u1 - u0) <= kSameParam)) u1 += period;
    piece->closed = samePoint;
  } else if (closed && samePoint) {
    u0 = lo;
    u1 = hi;
    piece->closed = true;
  } else if (u1 < u0) {
    std::swap(u0, u1);
    piece->reversed = true;
  }
  piece->t0 = u0;
  piece->t1 = u1;
  return KERR_ok;
}

void handOutHits(Session& s, const HitLists& hits, int* points, int* first, int* second,
                 int* kinds, int* count) {
  noxk::MadeLists made(s, {points, first, second, kinds});
  *points = newRealList(s, hits.points, made.tags());
  *first = newRealList(s, hits.first, made.tags());
  *second = newRealList(s, hits.second, made.tags());
  *kinds = newIntList(s, LIST_TYPE_int, hits.kinds, made.tags());
  made.keep();
  *count = static_cast<int>(hits.kinds.size());
}

}  // namespace noxk
