// Construction geometry made from a body's edges and kept in its part.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"

// Makes a B-curve from the edge's curve and end points and adds it through addGeometry; if that
// refuses, the new curve is destroyed here, and each failure gives null.
gcCurve_w* gcBody_w::addConstructionCurve(gcEdge_w* edge) {
  if (tag() == 0 || edge == nullptr) return nullptr;
  gcCurve_w* curve = edge->getCurve();
  if (curve == nullptr) return nullptr;
  mgPoint_c ends[2];
  if (edge->getEndPts(&ends[0], &ends[1]) < 0) return nullptr;
  gcCurve_w* bcurve = curve->getBcurveFromGeneralCurve(ends);
  if (bcurve == nullptr) return nullptr;
  const gcEnt_w* geometry[1] = {bcurve};
  if (!addGeometry(geometry, 1)) {
    bcurve->destroy();
    return nullptr;
  }
  return bcurve;
}
