// gcFace_w tangency: whether two faces meet tangentially along an edge, and
// the tangent faces across a face's edges.
#include <cmath>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"

namespace {

constexpr double kTol = 1e-8;
constexpr double kParallelAxes = 0.99999999;
// Smooth edges are not asked for here, so the factor is only handed on.
constexpr double kIncidenceFactor = 10.0;

// The description of a face's surface: a plane's root and normal, a
// cylinder's origin, axis and radius.
struct SurfaceData {
  int type = 0;
  mgPoint_c point;
  mgVector_c dir;
  double radius = 0.0;
};

bool describe(const gcFace_w* face, SurfaceData* out) {
  gcSurface_w* surf = face->getSurface();
  if (surf == nullptr) return false;
  int s = gc_tagOf(surf), sense = 0, ifail = 0;
  double p[3], d[3], r1 = 0.0, r2 = 0.0;
  gc_kernelCall([&] { OUTSUR(&s, &out->type, p, d, &r1, &r2, &sense, &ifail); });
  if (ifail != KERR_ok) return false;
  out->point = mgPoint_c(p[0], p[1], p[2]);
  out->dir = mgVector_c(d[0], d[1], d[2]).unit();
  out->radius = r1;
  return true;
}

// The face's normal at the point: a plane's own, else the surface normal at
// the point's foot, the face's sense included.
bool normalAt(const gcFace_w* face, bool planar, const mgVector_c& planeNormal,
              const mgPoint_c& p, mgVector_c* n) {
  if (planar) {
    *n = planeNormal;
    return true;
  }
  mgUnitVector_c u;
  if (!face->getSurfNormal(p, &u, nullptr)) return false;
  *n = u;
  return true;
}

}  // namespace

int gcFace_w::getTangeInciFaces(gcEntityList_c* faces, int anySense) {
  if (faces == nullptr) return 0;
  gcEntityList_c around;
  getIncidentFaces(&around, 0, kIncidenceFactor, nullptr, 0);
  for (int i = 0; i < around.count(); ++i) {
    auto* f = reinterpret_cast<gcFace_w*>(around.getAt(i));
    int same = 0;
    if (isTangentlyIncident(f, nullptr, nullptr, &same) && (anySense || same)) faces->add(f);
  }
  return faces->count();
}

int gcFace_w::isTangentlyIncident(gcFace_w* other, gcEdge_w* edge, mgUnitVector_c* normalOut,
                                  int* sameSense) const {
  if (tag() == 0 || other == nullptr) return 0;
  if (edge == nullptr) edge = commonEdge(this, other, nullptr);
  if (edge == nullptr) return 0;
  if (sameSense) *sameSense = 0;
  SurfaceData a, b;
  if (!describe(this, &a) || !describe(other, &b)) return 0;
  const bool planeA = a.type == PK_CLASS_plane, planeB = b.type == PK_CLASS_plane;
  const mgVector_c N = planeA ? normal() : mgVector_c();
  const mgVector_c M = planeB ? other->normal() : mgVector_c();
  const bool cylA = a.type == PK_CLASS_cyl, cylB = b.type == PK_CLASS_cyl;

  bool tangent = false;
  mgVector_c own = N;  // this face's normal for the output
  if (planeA && planeB) {
    const double dot = N % M;
    tangent = std::fabs(std::fabs(dot) - 1.0) < kTol;
    if (sameSense && tangent) *sameSense = dot > 0.0 ? 1 : 0;
  } else if ((planeA && cylB) || (cylA && planeB) || (cylA && cylB)) {
    if (cylA && cylB) {
      if (std::fabs(a.dir % b.dir) < kParallelAxes) return 0;
      const double d = std::fabs(a.radius - b.radius);
      const mgVector_c v = b.point - a.point;
      if (v.length() == 0.0) {
        tangent = d < kTol;
      } else {
        const double D = (v - (v % a.dir) * a.dir).length();
        const double target = D > a.radius && D > b.radius ? a.radius + b.radius : d;
        tangent = std::fabs(D - target) < kTol;
      }
    } else {
      const SurfaceData& plane = planeA ? a : b;
      const SurfaceData& cyl = planeA ? b : a;
      const mgVector_c& n = plane.dir;
      tangent = std::fabs(n % cyl.dir) <= kTol &&
                std::fabs(std::fabs(n % (cyl.point - plane.point)) - cyl.radius) <= kTol;
    }
    // The normals at the edge's first end, for the sense and the output.
    if (tangent && (sameSense || (normalOut && !planeB && !planeA))) {
      mgPoint_c p;
      if (edge->getEndPts(&p, nullptr) < 0) return 0;
      mgVector_c na, nb;
      if (!normalAt(this, planeA, N, p, &na) || !normalAt(other, planeB, M, p, &nb)) return 0;
      own = na;
      if (sameSense) *sameSense = (na % nb) > 0.0 ? 1 : 0;
    }
  } else {
    mgPoint_c ends[2];
    const int count = edge->getEndPts(&ends[0], &ends[1]);
    if (count < 0) return 0;
    // A closed edge or a ring has one point to look at.
    const int points = count == 2 && ends[0].distance(ends[1]) > kTol ? 2 : 1;
    tangent = true;
    for (int i = 0; i < points && tangent; ++i) {
      mgVector_c na, nb;
      if (!normalAt(this, planeA, N, ends[i], &na) || !normalAt(other, planeB, M, ends[i], &nb))
        return 0;
      const double dot = na % nb;
      own = na;
      tangent = std::fabs(std::fabs(dot) - 1.0) <= kTol;
      if (sameSense && dot > 0.0) *sameSense = 1;
    }
  }
  if (!tangent) {
    if (sameSense) *sameSense = 0;
    return 0;
  }
  if (normalOut) *normalOut = planeB ? mgUnitVector_c(M) : mgUnitVector_c(own);
  return 1;
}
