// Where a line edge in a face's plane meets the face: the walk of the line
// across the face's region between the edge's ends.
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"

namespace {

// An end this far from the plane leaves it.
constexpr double kInPlane = 1e-8;

}  // namespace

int gcEdge_w::edgeXface(gcFace_w* face, gcRealList_c* points, gcRealList_c* curveParams,
                        gcRealList_c* faceParams, gcIntList_c* kinds,
                        gcEntityList_c* entities) {
  if (face == nullptr || !isLinear() || !face->isPlanar()) return 0;
  mgPoint_c start, end;
  if (getEndPts(&start, &end) < 0) return 0;
  if (!face->isPointOnPlane(start, kInPlane) || !face->isPointOnPlane(end, kInPlane)) return 0;
  gcCurve_w* curve = getCurve();
  if (curve == nullptr) return 0;
  return curve->curveXface(face, &start, &end, points, curveParams, faceParams, kinds, entities);
}
