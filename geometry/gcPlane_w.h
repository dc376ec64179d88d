// Planes: a root point and a normal. The oriented normal is the kernel's
// plane direction, turned round when the plane is reversed (sense 0); every
// member works with it. A plane made here has sense 1.
#pragma once

#include "geometry/gcSurface_w.h"
#include "platform/mgPlane_c.h"

class gcBody_w;
class gcEntityList_c;
class gcFace_w;

class GC_API gcPlane_w : public gcSurface_w {
 public:
  gcPlane_w() = delete;
  gcPlane_w(const gcPlane_w&) = delete;

  // A new plane (CRPLSU) the caller owns; null when the kernel makes none
  // (a normal of no direction).
  static gcPlane_w* make(const mgPoint_c& root, const mgUnitVector_c& normal);
  // A new plane with the root point and oriented normal of `plane`.
  static gcPlane_w* make(const gcPlane_w& plane);

  // The root point and the oriented normal; the origin and the zero vector
  // when the kernel cannot describe the surface.
  mgPoint_c rootPoint() const;
  mgUnitVector_c normal() const;
  mgPlane_c getPlane() const;
  int isPointOn(const mgPoint_c& p, double tolerance) const;
  void dump() const;

  // Where the line through point along direction (the normal when null)
  // meets the plane; the point itself when the direction lies within 1e-6 of
  // the plane.
  mgPoint_c projectionPoint(mgPoint_c& point, mgVector_c* direction) const;
  // The point where point's circle about the axis (axisPoint, axisDir)
  // meets the plane, of the two the one nearer to point turned by hintAngle
  // radians; *angle (may be null) receives the arc from that hinted point
  // to the result, with the hint's sign (a zero hint counts as positive).
  // The point itself, angle 0, when it lies on the plane or the axis is
  // parallel to the normal; its perpendicular projection, angle 0, when the
  // circle misses the plane.
  mgPoint_c rotatePointTo(mgPoint_c& point, double hintAngle, mgPoint_c& axisPoint,
                          mgUnitVector_c& axisDir, double* angle) const;

  // How far along dir from the centre of the face's box the plane lies,
  // plus the box's diagonal: a distance that surely passes the face. 0 for a
  // direction within 1e-6 of the plane.
  double getFarDistance(mgUnitVector_c dir, gcFace_w* face);
  // The first face of the body, in its order and not in excluded, that is
  // planar, holds the plane's root and has a normal parallel to the plane's;
  // null when none. others (when given) is emptied and gets every other face
  // not excluded, in face order.
  gcFace_w* getMatchedFaceInBody(gcBody_w* body, gcEntityList_c* excluded,
                                 gcEntityList_c* others);
};
