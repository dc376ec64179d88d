// Projecting a wire: where faces lie from it along a direction, and the
// curves where it meets faces or another sketch seen along directions.
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcWire_w.h"
#include "brep/gcProjection.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityList_c.h"

#include <cmath>

namespace {

constexpr unsigned kMsgNoSheet = 10975;
constexpr unsigned kMsgNoSweep = 10472;
// The box is grown so that faces lying in one plane across the direction
// still give a ray an entry and an exit.
constexpr double kBoxGrowth = 1e-6;
// The sense test passes a unit vector's dot product with the direction,
// which is +1 or -1 (0 when the ray misses); any threshold between 0 and 1
// tells them apart.
constexpr double kAhead = 0.1;

}  // namespace

int gcWire_w::findProjDistance(gcEntityList_c& faces, mgUnitVector_c& direction, double* near,
                               double* far, utStatus_c* status) {
  if (status == nullptr || near == nullptr || far == nullptr) return 0;
  // The box of the faces is the box of a sheet made from copies of them;
  // the faces themselves give it without making one.
  mgBBox_c box;
  const int count = faces.count();
  for (int i = 0; i < count; ++i) {
    gcTopEnt_w* ent = faces.getAt(i);
    mgBBox_c one;
    if (ent == nullptr || !ent->isFace() || !static_cast<gcFace_w*>(ent)->getBBox(&one)) {
      *status = utStatus_c(kMsgNoSheet, utSeverityFailure);
      return 0;
    }
    box.unite(one);
  }
  if (box.isEmpty()) {
    *status = utStatus_c(kMsgNoSheet, utSeverityFailure);
    return 0;
  }
  box.grow(kBoxGrowth);

  gcEdge_w* first = getFirstEdge();
  mgPoint_c middle;
  if (first == nullptr || !first->getMidData(&middle, nullptr, nullptr)) {
    *status = utStatus_c(kMsgNoSweep, utSeverityFailure);
    return 0;
  }
  const mgVector_c& d = direction;
  double t0 = 0.0, t1 = 0.0;
  box.limitRay(middle, d, t0, t1);
  *near = t0;
  *far = t1;
  const double farther = std::abs(t1) >= std::abs(t0) ? t1 : t0;
  // unit(direction * farther) . direction is the sign of farther.
  const double sense = farther > 0.0 ? 1.0 : (farther < 0.0 ? -1.0 : 0.0);
  return sense <= kAhead ? 1 : 0;
}

int gcWire_w::projectFaces(gcEntityList_c& targetFaces, mgVector_c& direction,
                           gcCurve_w*** curves, CDWordArray& sourceIds, CDWordArray& targetIds,
                           utStatus_c* status) {
  return gc_doProjectFaces(this, targetFaces, direction, curves, sourceIds, targetIds, status);
}

int gcWire_w::projectSketch(gcBody_w* sketch, mgUnitVector_c& sketchDirection,
                            mgUnitVector_c& wireDirection, gcCurve_w*** curves,
                            CDWordArray& sketchIds, CDWordArray& wireIds) {
  return gc_doProjectSketch(this, sketch, sketchDirection, wireDirection, curves, sketchIds,
                            wireIds);
}
