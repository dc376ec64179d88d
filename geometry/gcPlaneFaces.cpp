// A plane against faces: how far along a direction a face's box reaches
// past the plane, and the face of a body that lies on the plane.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcPlane_w.h"
#include "platform/mgBBox_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"

namespace {

// Directions closer than this to the plane never reach it.
constexpr double kAlongPlane = 1e-6;

bool listed(const gcEntityList_c* list, gcFace_w* face) {
  return list && list->count() > 0 && list->find(face) >= 0;
}

}  // namespace

double gcPlane_w::getFarDistance(mgUnitVector_c dir, gcFace_w* face) {
  const mgUnitVector_c n = normal();
  const double s = dir % n;
  if (std::fabs(s) < kAlongPlane) return 0.0;
  mgBBox_c box;
  if (face) face->getBBox(&box);
  const mgPoint_c lo = box.getMin(), hi = box.getMax();
  const mgPoint_c mid = lo + (hi - lo) / 2.0;
  const double h = (lo - hi).length() * 0.5;
  const double t = ((rootPoint() - mid) % n) / s;
  // From the box's centre to the plane, and the whole diagonal on top.
  return std::fabs(t) + 2.0 * h;
}

gcFace_w* gcPlane_w::getMatchedFaceInBody(gcBody_w* body, gcEntityList_c* excluded,
                                          gcEntityList_c* others) {
  if (!body) return nullptr;
  gcEntityArray_c array;
  const int n = body->getFaces(&array);
  std::vector<gcFace_w*> faces;
  for (int i = 0; i < n; ++i) faces.push_back(array.at<gcFace_w>(i));
  mgPoint_c root = rootPoint();
  const mgUnitVector_c dir = normal();
  gcFace_w* found = nullptr;
  for (gcFace_w* f : faces) {
    if (listed(excluded, f)) continue;
    if (f->isPlanar() && f->checkPointOnPlanarFace(&root, nullptr) &&
        f->normal().isParallelTo(dir)) {
      found = f;
      break;
    }
  }
  if (others) {
    others->destroy();
    for (gcFace_w* f : faces)
      if (f != found && !listed(excluded, f)) others->add(f);
  }
  return found;
}
