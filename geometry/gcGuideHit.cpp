// Where along a path the plane of a profile carried along it stops meeting a
// guide curve:
// a bisection of the path parameter between a station where it does and
// one where it does not.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcGuideSampling.h"
#include "platform/mgXformMakers.h"

namespace {

// Points this close are one point; brackets this short are no bracket.
constexpr double kSame = 1e-6;
// The bisection stops at this share of the bracket it started with.
constexpr double kPrecision = 1e-4;

}  // namespace

int gc_findGuideHitAlongPath(gcCurve_w* path, gcBody_w* profile, gcCurve_w* guide,
                             const mgPoint_c& guidePoint, const mgPoint_c& from,
                             const mgPoint_c& to, mgPoint_c* pathPoint,
                             mgUnitVector_c* pathTangent, mgPoint_c* hitPoint) {
  if (!path || !profile || !guide) return 0;
  mgPoint_c guideStart, guideEnd;
  guide->getEndPts(&guideStart, &guideEnd);
  if (guidePoint.isSame(guideStart, kSame) || guidePoint.isSame(guideEnd, kSame)) return 0;
  gcFace_w* face = profile->getFirstFace();
  if (!face) return 0;
  double a = 0.0, b = 0.0;
  if (!path->getPtParam(from, &a) || !path->getPtParam(to, &b)) return 0;
  const double span = b - a;
  if (!(std::abs(span) >= kSame)) return 0;
  mgPoint_c here;
  mgUnitVector_c along;
  if (!path->getParamPnt(b, &here, nullptr, nullptr, &along)) return 0;
  mgPoint_c lastHit;
  bool hit = false;
  // About 14 halvings reach the precision; the count bounds the work
  // whatever the parameters are.
  for (int step = 0; step < 64 && std::abs(b - a) / std::abs(span) > kPrecision; ++step) {
    const double mid = 0.5 * (a + b);
    mgPoint_c there;
    mgUnitVector_c tangent;
    if (!path->getParamPnt(mid, &there, nullptr, nullptr, &tangent)) return 0;
    profile->applyXform(mg_PointVectorXform(here, there, along, tangent, 0.0));
    mgPoint_c found;
    if (guide->nearestFaceHit(face, &guidePoint, &found, nullptr)) {
      lastHit = found;
      hit = true;
      a = mid;
    } else {
      b = mid;
    }
    here = there;
    along = tangent;
  }
  // The profile stays at the last station tried.
  if (pathPoint) *pathPoint = here;
  if (pathTangent) *pathTangent = along;
  if (!hit) return 0;
  if (hitPoint) *hitPoint = lastHit;
  return 1;
}
