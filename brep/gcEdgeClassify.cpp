// Yes/no questions about an edge: its curve kind, its faces, convexity,
// points on it, and the edge across a face.
#include <cmath>
#include <utility>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace {

// The angle, in radians, of one unit of the smoothness factor.
constexpr double kSmoothAngleUnit = 1e-11;

constexpr double kDegenerate = 1e-8;

}  // namespace

int gcEdge_w::isLinear() const { return curveType() == gcCurve_w::lineType() ? 1 : 0; }

int gcEdge_w::isCircle() const {
  gcCurve_w* curve = nullptr;
  int closed = 0;
  if (!getCurveData(&curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &closed) ||
      !curve)
    return 0;
  return closed && curve->curveType(1) == gcCurve_w::circleType() ? 1 : 0;
}

int gcEdge_w::isNextToFace(gcFace_w* face) const {
  if (!face) return 0;
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  for (int i = 0; i < n && i < 2; ++i)
    if (faces[i] == face) return 1;
  return 0;
}

int gcEdge_w::isNextToSurface(gcSurface_w* surface) const {
  if (!surface) return 0;
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  for (int i = 0; i < n && i < 2; ++i)
    if (faces[i]->getSurface() == surface) return 1;
  return 0;
}

int gcEdge_w::isSmooth(double tolerance) const {
  const int edge = tag();
  PK_LOGICAL_t smooth = 0;
  // Callers pass a factor (100 for exact faces, 1000 for tolerant ones);
  // in radians the angle is that many hundred-billionths, so that only
  // faces meeting tangent to rounding count as smooth.
  if (gc_kernelCall([&] { return PK_EDGE_is_smooth(edge, tolerance * kSmoothAngleUnit, &smooth); }) !=
      KERR_ok)
    return 0;
  return smooth ? 1 : 0;
}

// The tangent is taken in the edge's direction: the reference face is the
// one in which the edge runs positively, so the curve's direction would
// invert the answer on an edge that runs against its curve.
int gcEdge_w::isConvexEdge() const {
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  if (n < 2) return 1;
  gcFace_w* ref = faces[0];
  gcFace_w* other = faces[1];
  if (!dirInFace(faces[0]) && dirInFace(faces[1])) std::swap(ref, other);
  mgPoint_c p;
  mgUnitVector_c t;
  if (!getMidData(&p, &t, nullptr)) return 0;
  int sense = 1;
  getCurveData(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sense, nullptr);
  mgVector_c dir = sense == 0 ? -t : mgVector_c(t);
  mgUnitVector_c nRef(0.0, 0.0, 0.0), nOther(0.0, 0.0, 0.0);
  if (!ref->getSurfNormal(p, &nRef, nullptr) || !other->getSurfNormal(p, &nOther, nullptr))
    return 0;
  if (nRef % nRef < kDegenerate || nOther % nOther < kDegenerate) return 0;
  return (nRef * dir) % nOther < kDegenerate ? 1 : 0;
}

int gcEdge_w::isPointOn(const mgPoint_c& point, double tolerance) const {
  mgPoint_c s, e;
  if (getEndPts(&s, &e) >= 0 && (point == s || point == e)) return 1;
  mgBBox_c box;
  if (!getBBox(&box)) return 0;
  box = box + tolerance;
  if (!box.containsPoint(point)) return 0;
  mgPoint_c c;
  if (!const_cast<gcEdge_w*>(this)->closestPointOn(point, &c, nullptr, nullptr, nullptr)) return 0;
  if (point == c) return 1;
  double own = 1e-8;
  int entity = tag(), ifail = KERR_ok;
  double t = 0.0;
  gc_kernelCall([&] { OUTLEN(&entity, &t, &ifail); });
  if (ifail == KERR_ok) own = t;
  if (own < tolerance) own = tolerance;
  return point.isSame(c, own) ? 1 : 0;
}

gcEdge_w* gcEdge_w::getOppositeEdgeInFace(gcEdge_w* edge, gcFace_w* face) {
  if (!edge || !face) return nullptr;
  int nLoops = 0;
  gcLoop_w** loops = nullptr;
  face->getLoops(&nLoops, &loops);
  gcEdge_w* answer = nullptr;
  if (nLoops == 1) {
    int n = 0;
    gcEdge_w** edges = nullptr;
    loops[0]->getEdges(&n, &edges);
    for (int i = 0; i < n; ++i)
      if (edges[i] == edge) {
        answer = edges[(i + 2) % n];
        break;
      }
    gc_MemoryFree(edges);
  } else if (nLoops == 2) {
    gcLoop_w* holder = face->getLoopOnEdge(edge);
    gcLoop_w* other = holder == loops[0] ? loops[1] : holder == loops[1] ? loops[0] : nullptr;
    if (other) {
      int n = 0;
      gcEdge_w** edges = nullptr;
      other->getEdges(&n, &edges);
      if (n > 0) answer = edges[0];
      gc_MemoryFree(edges);
    }
  }
  gc_MemoryFree(loops);
  return answer;
}
