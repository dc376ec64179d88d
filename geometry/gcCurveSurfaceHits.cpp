// Where a curve meets the surface of a face, the boundary left aside, and
// the hit on a face nearest a given point: what the features use to find
// where an edge or sketch curve reaches a face.
#include <vector>

#include "brep/gcBodyFromCurves.h"
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/tokens_curve.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

// Bounds that lie on a planar face's plane within this count as hits.
constexpr double kOnPlane = 1e-6;
// The classification of a point on a face's boundary (isPointOn).
constexpr int kOnBoundary = 3;

// The box of a wire body made from a copy of the curve (low then high);
// false when no body could be made.
bool curveBox(const gcCurve_w* curve, double box[6]) {
  gcCurve_w* one[1] = {const_cast<gcCurve_w*>(curve)};
  gcBody_w* wire = gc_makeBodyFromCurves(1, one, 1, nullptr, nullptr, 0, nullptr);
  if (!wire) return false;
  mgBBox_c b;
  const bool ok = wire->getBBox(&b) != 0;
  wire->destroy(0);
  if (!ok) return false;
  b.getMin().getData(box);
  b.getMax().getData(box + 3);
  return true;
}

}  // namespace

int gcCurve_w::surfaceHitsInFace(const gcFace_w* face, mgPoint_c* from, mgPoint_c* to,
                                 gcRealList_c* points, gcRealList_c* curveParams,
                                 gcRealList_c* faceParams, gcIntList_c* kinds,
                                 gcEntityList_c* /*entities*/) const {
  int curve = tag();
  gcSurface_w* surfaceOf = face ? face->getSurface() : nullptr;
  if (curve == 0 || !surfaceOf) return 0;
  mgPoint_c start, end;
  getEndPts(&start, &end);
  if (from) start = *from;
  if (to) end = *to;
  double box[6];
  if (!curveBox(this, box)) return 0;
  double a[3], b[3];
  start.getData(a);
  end.getData(b);
  int surface = gc_tagOf(surfaceOf), count = 0, ifail = KERR_ok;
  gcRealList_c freshPoints, freshCurve, freshSurface;
  gcIntList_c freshKinds;
  gc_kernelCall([&] {
    INCUSU(&curve, a, b, &surface, box, freshPoints, freshCurve, freshSurface, freshKinds,
           &count, &ifail);
  });
  if (ifail != KERR_ok) return 0;
  // A bound in a planar face's plane is a hit the kernel may not report
  // (a curve that starts on the plane). It goes in front with all its
  // entries, so that the lists stay parallel, with its own parameter; a
  // bound the kernel already reports is not counted twice.
  gcRealList_c boundPoints, boundCurve, boundSurface;
  gcIntList_c boundKinds;
  int bounds = 0;
  if (face->isPlanar()) {
    const auto reported = [&](const mgPoint_c& p) {
      for (int i = 0; i < count; ++i) {
        double xyz[3] = {0.0, 0.0, 0.0};
        freshPoints.getAt(3 * i, 3, xyz);
        if ((mgPoint_c(xyz[0], xyz[1], xyz[2]) - p).length() <= kOnPlane) return true;
      }
      return false;
    };
    const auto bound = [&](const mgPoint_c& p) {
      if (!face->isPointOnPlane(p, kOnPlane) || reported(p)) return;
      double t = 0.0;
      gcSurfaceParam_c uv;
      if (!getNearestPt(p, &t, nullptr, nullptr) || !surfaceOf->reverseEvaluate(p, &uv)) return;
      boundPoints.add(3, p.data());
      boundCurve.add(t);
      boundSurface.add(uv.u());
      boundSurface.add(uv.v());
      boundKinds.add(TOKEN_INCUCU_simple);
      ++bounds;
    };
    bound(start);
    if (!(end == start)) bound(end);
  }
  if (points) points->append(&boundPoints);
  if (curveParams) curveParams->append(&boundCurve);
  if (faceParams) faceParams->append(&boundSurface);
  if (kinds) kinds->append(&boundKinds);
  count += bounds;
  if (points) points->append(&freshPoints);
  if (curveParams) curveParams->append(&freshCurve);
  if (faceParams) faceParams->append(&freshSurface);
  if (kinds) kinds->append(&freshKinds);
  return count;
}

int gcCurve_w::nearestFaceHit(gcFace_w* face, const mgPoint_c* near, mgPoint_c* hit,
                              double* t) const {
  if (tag() == 0 || !face || !hit) return 0;
  struct Candidate {
    mgPoint_c point;
    double t;
  };
  std::vector<Candidate> candidates;
  mgPoint_c start, end;
  getEndPts(&start, &end);
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  if (face->isPointOn(start) == kOnBoundary) candidates.push_back({start, range[0]});
  if (face->isPointOn(end) == kOnBoundary) candidates.push_back({end, range[1]});
  gcRealList_c points, params;
  const int n = surfaceHitsInFace(face, nullptr, nullptr, &points, &params, nullptr, nullptr,
                                  nullptr);
  for (int i = 0; i < n && i < params.count() && 3 * i + 2 < points.count(); ++i) {
    double xyz[3];
    points.getAt(3 * i, 3, xyz);
    candidates.push_back({mgPoint_c(xyz[0], xyz[1], xyz[2]), params.getAt(i)});
  }
  if (candidates.empty()) return 0;
  std::size_t best = 0;
  if (near) {
    for (std::size_t i = 1; i < candidates.size(); ++i)
      if ((candidates[i].point - *near).length() < (candidates[best].point - *near).length())
        best = i;
  }
  *hit = candidates[best].point;
  if (t) *t = candidates[best].t;
  return 1;
}
