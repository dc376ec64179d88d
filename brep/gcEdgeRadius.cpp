// An edge's smallest radius of curvature and whether its faces meet
// tangentially across it; the same question asked of a fin.
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgXform_c.h"
#include "session/gcKernelLock.h"

int gcEdge_w::findMinRadius(double* radius, mgPoint_c* point, double* t, int* code) const {
  if (curveType() == gcCurve_w::lineType()) return 0;
  gcCurve_w* curve = nullptr;
  if (!getCurveData(&curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ||
      curve == nullptr)
    return 0;
  const int edge = tag(), c = gc_tagOf(curve);
  PK_INTERVAL_t range{{0.0, 0.0}};
  PK_ERROR_code_t last = gc_kernelCall([&] { return PK_EDGE_find_interval(edge, &range); });
  int n = 0;
  if (last == KERR_ok) {
    double r = 0.0, at[3] = {0.0, 0.0, 0.0}, param = 0.0;
    last = gc_kernelCall([&] { return PK_CURVE_find_min_radius(c, &range, &n, &r, at, &param); });
    if (last != KERR_ok) n = 0;
    if (n > 0) {
      if (radius) *radius = r;
      if (point) point->set(at[0], at[1], at[2]);
      if (t) *t = param;
    }
  }
  if (code) *code = last;
  return n;
}

int gcEdge_w::isTangentEdge(mgUnitVector_c*, int* flag) const {
  gcFace_w* faces[2] = {nullptr, nullptr};
  int count = 0;
  getTwoAdjacentFaces(faces, &count);
  if (count != 2 || !faces[0] || !faces[1]) return 0;
  return faces[0]->isTangentlyIncident(faces[1], const_cast<gcEdge_w*>(this), nullptr, flag);
}

int gcCoEdge_w::isTangentEdge(mgUnitVector_c* direction) const {
  gcEdge_w* e = edge();
  return e ? e->isTangentEdge(direction, nullptr) : 0;
}

int gcEdge_w::isEdgeEffectivelyLinear() const {
  if (isLinear()) return 1;
  // The three-dimensional line test also takes a curve that lies on the
  // straight line through its ends.
  mgXform_c identity;
  mgPoint_c first, second;
  int point = 0;
  return isEdgeALineOrPoint(&identity, 1, &first, &second, &point);
}
