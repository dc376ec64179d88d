// Rays against surfaces and faces: the hits of a straight line with a
// surface (the kernel's INCUSU), the first ahead of the ray's start, and
// the first that lies in a face.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

namespace {

// A face's ray is searched in its body's box grown by this much, and the
// search box is the ray's piece and that box grown by a little more.
constexpr double kBodyBoxGrowth = 1e-5;
constexpr double kSearchBoxGrowth = 1e-7;

struct RayHit {
  mgPoint_c p;
  double u = 0.0, v = 0.0;
};

// The hits of the line through start along dir, between a and b, with the
// surface, inside the box, in order along the line. False on a kernel error.
bool rayHits(int surface, const mgPoint_c& start, const mgVector_c& dir, const mgPoint_c& a,
             const mgPoint_c& b, const mgBBox_c& box, std::vector<RayHit>* out) {
  gc_detail::KernelTemp line;
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRLICU(start.data(), dir.data(), line.out(), &ifail); });
  if (ifail != KERR_ok) return false;
  double corners[6];
  box.getData(corners);
  gcRealList_c points, curveParams, surfaceParams;
  gcIntList_c kinds;
  int count = 0, curve = line.get();
  gc_kernelCall([&] {
    INCUSU(&curve, a.data(), b.data(), &surface, corners, points, curveParams, surfaceParams,
           kinds, &count, &ifail);
  });
  if (ifail != KERR_ok) return false;
  std::vector<double> xyz(static_cast<std::size_t>(3 * count)), uv(static_cast<std::size_t>(2 * count));
  if (count > 0) {
    points.getAt(0, 3 * count, xyz.data());
    surfaceParams.getAt(0, 2 * count, uv.data());
  }
  for (int i = 0; i < count; ++i) {
    RayHit h;
    h.p = mgPoint_c(&xyz[3 * static_cast<std::size_t>(i)]);
    h.u = uv[2 * static_cast<std::size_t>(i)];
    h.v = uv[2 * static_cast<std::size_t>(i) + 1];
    out->push_back(h);
  }
  return true;
}

}  // namespace

int gcSurface_w::getPointOnSurf(mgPoint_c& start, mgUnitVector_c& dir, mgPoint_c* hit) {
  const int surface = tag();
  if (surface == 0 || !hit) return 0;
  const mgBBox_c box = mgBBox_c::maxBox();
  double t0 = 0.0, t1 = 0.0;
  if (!box.limitRay(start, dir, t0, t1)) return 0;
  std::vector<RayHit> hits;
  if (!rayHits(surface, start, dir, start + dir * t0, start + dir * t1, box, &hits) ||
      hits.empty())
    return 0;
  // The first hit ahead of the start; the last when every hit is behind.
  for (const RayHit& h : hits)
    if ((h.p - start) % dir >= 0.0) {
      *hit = h.p;
      return 1;
    }
  *hit = hits.back().p;
  return 1;
}

int gcFace_w::getPointOnFace(mgPoint_c& start, mgUnitVector_c& dir, mgPoint_c* point,
                             mgUnitVector_c* normal) {
  gcSurface_w* surface = getSurface();
  gcBody_w* body = getBody();
  if (!surface || !body || !point) return 0;
  mgBBox_c box;
  if (!body->getBBox(&box)) return 0;
  box.grow(kBodyBoxGrowth);
  double t1 = 0.0, t2 = 0.0;
  if (!box.limitRay(start, dir, t1, t2)) return 0;
  const mgPoint_c a = start + dir * t1, b = start + dir * t2;
  mgBBox_c search = box;
  search.grow(a);
  search.grow(b);
  search.grow(kSearchBoxGrowth);
  std::vector<RayHit> hits;
  if (!rayHits(gc_tagOf(surface), start, dir, a, b, search, &hits)) return 0;
  for (const RayHit& h : hits) {
    // Boundary hits count: only what lies outside the face is passed over.
    if (isParmgPointOn(h.u, h.v) == 2) continue;
    if (normal) {
      mgPoint_c at;
      mgVector_c n;
      if (!surface->evaluateNormal(h.u, h.v, &at, &n)) return 0;
      *normal = oppositeSense() ? mgUnitVector_c(-n) : mgUnitVector_c(n);
    }
    *point = h.p;
    return 1;
  }
  return 0;
}
