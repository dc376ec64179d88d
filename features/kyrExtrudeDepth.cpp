// How far an extrusion end reaches: the depth to an end plane, the box an
// end face is seen in, and where a swept body ends and starts.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "features/detail/kyrExtrudeSteps.h"
#include "features/gcEndSpec_c.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgBBox_c.h"
#include "platform/uoSelectType_e.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"

namespace extrude {

mgPoint_c referencePoint(gcEntityList_c* profiles) {
  auto* first = static_cast<gcBody_w*>(profiles->getAt(0));
  gcEdge_w* edge = first != nullptr ? first->getFirstEdge() : nullptr;
  mgPoint_c start, end;
  if (edge != nullptr) edge->getEndPts(&start, &end);
  return start;
}

// Past the plane wherever the profiles lie in it: the half diagonal of the
// first profile's box beyond the plane's distance from its centre, measured
// along the direction.
int kyr_depthToPlane(gcSurface_w* surface, gcEntityList_c* profiles, double* depth,
                     const mgUnitVector_c& direction) {
  auto* first = static_cast<gcBody_w*>(profiles->getAt(0));
  mgBBox_c box;
  if (surface == nullptr || first == nullptr || !first->getBBox(&box)) return 0;
  const double h = 0.5 * box.diagonalLength();
  const mgPoint_c c = box.getCentre();
  mgPoint_c foot;
  mgUnitVector_c normal;
  surface->pointPerp(c, &foot, &normal, nullptr, nullptr);
  const double along = std::abs(normal % direction);
  if (along < kLeast) return 0;
  *depth = h + ((c - foot).length() + h) / along;
  return 1;
}

double kyr_depthOntoParallelPlane(gcSurface_w* plane, gcEntityList_c* profiles,
                                  const mgUnitVector_c& direction) {
  if (plane == nullptr) return 0.0;
  double depth = 0.0;
  bool first = true;
  for (int i = 0; i < profiles->count(); ++i) {
    auto* profile = static_cast<gcBody_w*>(profiles->getAt(i));
    gcEntityArray_c faces;
    const int n = profile != nullptr ? profile->getFaces(&faces) : 0;
    if (n <= 0) return 0.0;
    for (int k = 0; k < n; ++k) {
      gcFace_w* face = faces.at<gcFace_w>(k);
      mgPoint_c p;
      mgVector_c faceNormal;
      if (face == nullptr || !face->isPlanar() || !face->getAPointInside(&p, &faceNormal))
        return 0.0;
      mgPoint_c foot;
      mgUnitVector_c normal;
      plane->pointPerp(p, &foot, &normal, nullptr, nullptr);
      const double along = direction % normal;
      const double across = faceNormal.length();
      if (std::abs(along) < kLeast || !(across > 0) ||
          (faceNormal * normal).length() > kLeast * across)
        return 0.0;
      const double d = ((foot - p) % normal) / along;
      if (first) depth = d;
      if (std::abs(d - depth) > kLeast) return 0.0;
      first = false;
    }
  }
  return depth > kLeast ? depth : 0.0;
}

// A boss up to a curved face must see where the face's surface goes on (the
// face may be smaller than the profile); a cut, a drafted-back end or a
// planar face is seen in the face's own box.
void kyr_getEndFaceBox(gcEndSpec_c* spec, int end, int cut, gcFace_w* face, mgBBox_c* box) {
  bool found = false;
  if ((spec->getDraftCheck(end) == 0 || spec->getDraftDir(end) != 0) && cut == 0 &&
      !face->isPlanar()) {
    gcBody_w* body = face->getBody();
    if (body != nullptr && body->isSheet() && body->getNumberFaces() > 1) {
      found = body->getBBox(box) != 0;
    } else if (gcSurface_w* surface = face->getSurface()) {
      gcSheet_w* sheet = nullptr;
      if (gcSheet_w::make(surface, 0, 0, nullptr, &sheet).isEmpty() && sheet != nullptr) {
        found = sheet->getBBox(box) != 0;
        sheet->destroy(0);
      }
    }
  }
  if (!found) face->getBBox(box);
  box->grow(kBoxGrowth);
}

int kyr_farthestEdgeHit(gcBody_w* body, const mgPoint_c& p0, const mgUnitVector_c& direction,
                        double* reach) {
  gcEntityList_c hits;
  double* distances = nullptr;
  const int n = body->getRayHits(&p0, &direction, kEdgeAperture, uo_GenSelEDGES, &hits,
                                 distances, nullptr);
  if (n <= 0 || distances == nullptr) {
    delete[] distances;
    return 0;
  }
  double far = -1e100;
  for (int i = 0; i < n; ++i) far = std::max(far, distances[i]);
  delete[] distances;
  *reach = far;
  return 1;
}

// An edge of the start plane, running across the direction at both ends.
int kyr_isCapEdge(gcEdge_w* edge, const mgPoint_c& p0, const mgUnitVector_c& direction) {
  mgPoint_c start, end;
  const int vertices = edge->getEndPts(&start, &end);
  if (vertices < 0) return 0;
  auto onPlane = [&](const mgPoint_c& p) { return std::abs((p - p0) % direction) <= kLeast; };
  if (!onPlane(start)) return 0;
  mgUnitVector_c tangent;
  if (!edge->dirAtEndPt(start, &tangent, 0) || std::abs(tangent % direction) > kLeast) return 0;
  if (!edge->dirAtEndPt(end, &tangent, 0) || std::abs(tangent % direction) > kLeast) return 0;
  return vertices == 0 || onPlane(end) ? 1 : 0;
}

gcEdge_w* sheetCapEdge(gcBody_w* sheet, const mgPoint_c& p0, const mgUnitVector_c& direction) {
  int n = 0;
  gcEdge_w** edges = nullptr;
  sheet->getEdges(&n, &edges);
  gcEdge_w* cap = nullptr;
  for (int i = 0; i < n && cap == nullptr; ++i)
    if (kyr_isCapEdge(edges[i], p0, direction)) cap = edges[i];
  gc_MemoryFree(edges);
  return cap;
}

}  // namespace extrude
