// The control net of a B-surface as bodies the display can draw.
#include <vector>

#include "brep/gcBody_w.h"
#include "display/gcPointMarker.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "platform/suPtrArray.h"

int gcBsurface_w::makePolygonNet(suPtrArray* bodies) {
  if (!bodies || identity() != 4006) return 0;
  int orders[2], counts[2], rational = 0, periodic[2], closed[2];
  if (!getBSurfaceInfo(orders, counts, &rational, periodic, closed)) return 0;
  const int nU = counts[0], nV = counts[1];
  if (nU <= 0 || nV <= 0) return 0;
  const int count = nU * nV;
  // The reader hands out the control points themselves (a rational
  // surface's weights come apart from them), so they are drawn as read.
  std::vector<double> coords(3 * static_cast<std::size_t>(count));
  std::vector<double> weights(rational ? count : 0);
  double knotU = 0.0, knotV = 0.0;
  if (!getBSurfaceData(count, coords.data(), 1, &knotU, 1, &knotV, rational ? count : 0,
                       rational ? weights.data() : nullptr))
    return 0;
  auto point = [&](int j, int i) {
    const double* c = &coords[3 * (static_cast<std::size_t>(j) * nU + i)];
    return mgPoint_c(c[0], c[1], c[2]);
  };
  auto addMarker = [&](const mgPoint_c& at, double size) {
    if (gcBody_w* marker = gc_makePoint(at, size)) bodies->Add(marker);
  };
  // One marker size for the whole net, from its first segment, so that the
  // crosses keep to the scale of the net; a net that starts on a repeated
  // point still gets crosses that can be seen.
  double size = -1.0;
  for (int j = 0; j < nV; ++j)
    for (int i = 0; i + 1 < nU; ++i) {
      const mgPoint_c p = point(j, i), q = point(j, i + 1);
      if (gcCurve_w* line = gc_makeLineSegment(p, q)) {
        if (gcBody_w* wire = line->makeEwire()) bodies->Add(wire);
        else line->destroy();
      }
      if (size < 0.0) size = 0.05 * (p - q).length();
      if (!(size >= 1e-8)) size = 1e-4;
      addMarker(p, size);
      if (i == nU - 2) addMarker(q, size);
    }
  return 1;
}
