#include "display/detail/gcTessTolerances.h"

#include "platform/mgBBox_c.h"
#include "session/gcTolerances_c.h"

#include <algorithm>

namespace gc_detail {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// An extent at or below this counts as none: the body is flat that way.
constexpr double kFlatExtent = 1e-8;
// A body more than this many times longer than it is wide on some axis is
// faceted with twice the angular density, so its curved sides stay round.
constexpr double kThinRatio = 10.0;
// A user setting of this value is no setting.
constexpr double kUnset = -1.0;

}  // namespace

bool tessTolerancesFor(const mgBBox_c& box, int quality, double angle,
                       const gcTolerances_c& user, gcTessTolerances_s* out) {
  // The chord divides by the quality: none, or a negative one, has no
  // meaning and would ask the kernel for an unbounded mesh.
  if (quality <= 0 || box.isEmpty()) return false;
  const double d = box.diagonalLength();
  if (!(d > 0.0)) return false;
  double ratio = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double extent = box.getMax()[a] - box.getMin()[a];
    ratio = std::max(ratio, extent > kFlatExtent ? d / extent : 1.0);
  }
  const double v = ratio > kThinRatio ? 6.0 : 3.0;
  const double chord = d * 2.0 * 0.025 / quality;
  const double facetAngle = angle > 0.0 ? angle : kHalfPi / v;
  out->surfaceChord = out->curveChord = chord;
  out->surfaceAngle = out->curveAngle = facetAngle;
  if (user.getSurfChordTessellationTol() != kUnset)
    out->surfaceChord = user.getSurfChordTessellationTol();
  if (user.getSurfAngularTessellationTol() != kUnset)
    out->surfaceAngle = out->curveAngle = user.getSurfAngularTessellationTol();
  if (user.getCurveChordTessellationTol() != kUnset)
    out->curveChord = user.getCurveChordTessellationTol();
  return true;
}

}  // namespace gc_detail
