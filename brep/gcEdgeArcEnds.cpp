// The ends of an edge seen along the cylinder it lies on, ordered so that
// the arc turns counterclockwise about the viewing direction.
#include <cmath>

#include "brep/gcEdge_w.h"
#include "brep/detail/gcViewFrame.h"
#include "brep/detail/gcViewProfile.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"

int gc_arcEndsInView(gcCurve_w* curve, const gcEdge_w* edge, const mgXform_c* view,
                     const mgPoint_c*, double, double tS, double tE, const mgPoint_c& S,
                     const mgPoint_c& E, mgPoint_c* first, mgPoint_c* second) {
  if (!curve || !edge || !view || !first || !second) return 0;
  const mgUnitVector_c w = gc_detail::ViewFrame(*view).w;
  const mgVector_c c = w * (E - S);
  // A chord along the view: the arc is seen edge-on.
  if (c.length() < 1e-8) return 0;
  mgUnitVector_c n = c.unit();
  mgPoint_c m;
  if (!curve->getParamPnt((tS + tE) * 0.5, &m, nullptr, nullptr, nullptr)) return 0;
  const double g = (m - S) % n;
  if (std::fabs(g) < 1e-8) return 0;
  // n points away from the side of the chord the curve bulges to; no part
  // of the curve may lie beyond the chord that way.
  if (g >= 0) n = -n;
  const mgUnitVector_c along = (E - S).unit();
  const mgPoint_c h = edge->getExtremePoint(&n, &along, &w);
  if ((h - S) % n > 1e-8) return 0;
  *first = g < 0 ? S : E;
  *second = g < 0 ? E : S;
  return 1;
}
