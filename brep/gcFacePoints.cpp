// gcFace_w members that find points of a face: any point on it, a point
// strictly inside it, and the axis of a cylindrical or conical face with the
// points where it meets the face's end circles.
#include <cmath>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgLine_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suPtrArray.h"
#include "session/gcKernelLock.h"

namespace {

constexpr int kGridSteps = 6;
constexpr int kBisections = 30;
constexpr int kLastBoundaryTry = 15;  // a boundary answer after this try ends a probe
constexpr double kMinAspect = 0.004, kMaxAspect = 250.0;
constexpr double kSameCentre = 1e-5;
constexpr double kDistinct = 1e-8;
// Below this a divisor of the aim step means a singular or degenerate spot.
constexpr double kTiny = 1e-12;

constexpr int kPeriodicForm = TOKEN_FORM_periodic;

// A periodic parameter moved by whole periods to lie within [low, high]
// where it can.
double intoBox(double t, double low, double high, double period) {
  if (!(period > 0.0) || !std::isfinite(t) || (t >= low && t <= high)) return t;
  const double shifted = t - std::floor((t - low) / period) * period;
  return shifted <= high + 1e-9 ? shifted : t;
}

int classifyUv(int face, double u, double v) {
  const int form = FACE_POINT_uv;
  const double uv[2] = {u, v};
  int answer = 0, ifail = 0;
  gc_kernelCall([&] { ENPIFA(&face, &form, uv, &answer, &ifail); });
  return ifail == KERR_ok ? answer : 0;
}

// The parameter box as (u low, v low, u high, v high); false on failure.
bool uvBox(int face, double box[4]) {
  double b[4] = {0, 0, 0, 0};
  int ifail = 0;
  gc_kernelCall([&] { ENPBEN(&face, b, &ifail); });
  if (ifail != KERR_ok) return false;
  box[0] = b[0];
  box[1] = b[2];
  box[2] = b[1];
  box[3] = b[3];
  return true;
}

// Aim from the middle of the coedge into the face: the start (um, vm) and the
// point E where the ray leaves the parameter box. False when the step fails.
bool aim(const gcFace_w* face, const gcSurface_w* surf, gcCoEdge_w* fin,
         const double box[4], double start[2], double end[2]) {
  int type = 0, sense = 0;
  double s[3], e[3], t0 = 0.0, t1 = 0.0;
  if (!fin->getTrimmedCurveParams(&type, s, e, &t0, &t1, &sense)) return false;
  double val[6];
  if (!fin->evaluate(0.5 * (t0 + t1), val, 1)) return false;
  const mgPoint_c m(val[0], val[1], val[2]);
  // The tangent follows the coedge, so n x t points into the face.
  const mgVector_c t(val[3], val[4], val[5]);
  mgUnitVector_c n;
  if (!face->getSurfNormal(m, &n, nullptr)) return false;
  gcSurfaceParam_c uv;
  if (!surf->reverseEvaluate(m, &uv)) return false;
  double um = uv.u(), vm = uv.v();
  // The foot's parameters may come in another period than the face's box.
  double ur[2] = {0, 0}, vr[2] = {0, 0};
  int uform = 0, vform = 0;
  if (surf->parameterization(ur, vr, &uform, &vform, nullptr, nullptr, nullptr, nullptr)) {
    um = intoBox(um, box[0], box[2], uform == kPeriodicForm ? ur[1] - ur[0] : 0.0);
    vm = intoBox(vm, box[1], box[3], vform == kPeriodicForm ? vr[1] - vr[0] : 0.0);
  }
  double d[9];
  if (!surf->evaluate(um, vm, 1, 1, 0, nullptr, d, nullptr)) return false;
  const mgVector_c su(d[0], d[1], d[2]), sv(d[3], d[4], d[5]);
  const mgVector_c r = mgVector_c(n) * t;
  const double lu = su.length(), lv = sv.length();
  if (lu < kTiny || lv < kTiny) return false;
  const mgVector_c eu = su / lu, ev = sv / lv;
  const double c = eu % ev;
  if (1.0 - c * c < kTiny) return false;
  const double k = 1.0 / (1.0 - c * c);
  const double du = k * ((r % eu) - c * (r % ev)) / lu;
  const double dv = k * ((r % ev) - c * (r % eu)) / lv;
  if (std::fabs(du) < kTiny && std::fabs(dv) < kTiny) return false;
  const double tu = du > 0 ? box[2] : box[0];
  const double tv = dv > 0 ? box[3] : box[1];
  const double nu = tu - um, rr = (tv - vm) * du;
  start[0] = um;
  start[1] = vm;
  if (std::fabs(rr) > std::fabs(dv * nu)) {
    end[0] = tu;
    end[1] = vm + dv * nu / du;
  } else {
    end[0] = um + rr / dv;
    end[1] = tv;
  }
  return std::isfinite(end[0]) && std::isfinite(end[1]);
}

// From the box boundary towards the edge's middle, halving each time.
bool bisect(int face, const double start[2], const double end[2], double uv[2]) {
  double f = 1.0;
  for (int i = 0; i < kBisections; ++i, f *= 0.5) {
    const double u = (1.0 - f) * start[0] + f * end[0];
    const double v = (1.0 - f) * start[1] + f * end[1];
    const int c = classifyUv(face, u, v);
    if (c == QUERY_in) {
      uv[0] = u;
      uv[1] = v;
      return true;
    }
    if (c != QUERY_out && i > kLastBoundaryTry) return false;
  }
  return false;
}

bool edgeProbes(const gcFace_w* face, const gcSurface_w* surf, double uv[2]) {
  double box[4];
  if (!uvBox(face->tag(), box)) return false;
  const double dv = box[3] - box[1];
  if (dv == 0.0) return false;
  const double aspect = std::fabs((box[2] - box[0]) / dv);
  if (aspect < kMinAspect || aspect > kMaxAspect) return false;
  gcCoEdge_w** fins = nullptr;
  int n = 0;
  face->getCoEdges(&n, &fins);
  bool found = false;
  for (int i = 0; i < n && !found; ++i) {
    double start[2], end[2];
    found = aim(face, surf, fins[i], box, start, end) && bisect(face->tag(), start, end, uv);
  }
  delete[] fins;
  return found;
}

bool insideParams(const gcFace_w* face, const gcSurface_w* surf, double uv[2]) {
  const int tag = face->tag();
  PK_LOGICAL_t isBox = 0;
  double box[4];
  if (gc_kernelCall([&] { return PK_FACE_is_uvbox(tag, &isBox); }) == KERR_ok && isBox &&
      uvBox(tag, box)) {
    uv[0] = 0.5 * (box[0] + box[2]);
    uv[1] = 0.5 * (box[1] + box[3]);
    return true;
  }
  if (edgeProbes(face, surf, uv)) return true;
  if (!uvBox(tag, box)) return false;
  const double du = (box[2] - box[0]) / kGridSteps, dv = (box[3] - box[1]) / kGridSteps;
  for (int i = 1; i < kGridSteps - 1; ++i)
    for (int j = 1; j < kGridSteps - 1; ++j) {
      const double u = box[0] + i * du, v = box[1] + j * dv;
      if (classifyUv(tag, u, v) == QUERY_in) {
        uv[0] = u;
        uv[1] = v;
        return true;
      }
    }
  return false;
}

}  // namespace

mgPoint_c gcFace_w::anyPointOn() const {
  gcLoop_w* loop = getPeripheralLoop();
  if (loop == nullptr) {
    suPtrArray nonHoles;
    if (getNonHoleLoops(&nonHoles) > 0) loop = static_cast<gcLoop_w*>(nonHoles.GetAt(0));
  }
  if (loop == nullptr) loop = getFirstLoop();
  if (loop != nullptr) {
    if (gcVertex_w* v = loop->getMinTolVertex(nullptr)) return v->point();
    // A ring edge has no vertices but still answers its curve's start (0);
    // only -1 is a failure, and then there is no point to give.
    gcCoEdge_w* fin = loop->getFirstCoEdge();
    gcEdge_w* edge = fin != nullptr ? fin->edge() : nullptr;
    if (edge == nullptr) return mgPoint_c();
    mgPoint_c start;
    return edge->getEndPts(&start, nullptr) >= 0 ? start : mgPoint_c();
  }
  mgPoint_c p;
  if (gcSurface_w* surf = getSurface()) surf->evaluatePoint(0.0, 0.0, &p);
  return p;
}

int gcFace_w::getAPointInside(mgPoint_c* point, mgVector_c* normal) const {
  gcSurface_w* surf = getSurface();
  if (surf == nullptr || point == nullptr) return 0;
  double uv[2];
  if (!insideParams(this, surf, uv)) return 0;
  mgPoint_c p;
  mgVector_c n;
  if (!surf->evaluateNormal(uv[0], uv[1], &p, &n)) return 0;
  *point = p;
  if (normal) *normal = oppositeSense() ? -n : n;
  return 1;
}

int gcFace_w::axisOfConicalFace(mgPoint_c& origin, mgUnitVector_c& axis) {
  if (!isCylindrical() && !isConical()) return 0;
  gcSurface_w* surf = getSurface();
  if (surf == nullptr) return 0;
  int s = gc_tagOf(surf), type = 0, sense = 0, ifail = 0;
  double p[3], d[3], r1 = 0.0, r2 = 0.0;
  gc_kernelCall([&] { OUTSUR(&s, &type, p, d, &r1, &r2, &sense, &ifail); });
  if (ifail != KERR_ok || (type != PK_CLASS_cyl && type != PK_CLASS_cone)) return 0;
  const mgUnitVector_c a = mgVector_c(d[0], d[1], d[2]).unit();
  if (a.length() == 0.0) return 0;
  origin = mgPoint_c(p[0], p[1], p[2]);
  axis = a;
  return 1;
}

int gcFace_w::pointsOfAxisConicalFace(mgPoint_c& first, mgPoint_c& second, int excludeAnalytic,
                                      mgPoint_c* origin, mgUnitVector_c* dir) {
  if (excludeAnalytic && (isCylindrical() || isConical())) return 0;
  int n = 0;
  gcEdge_w** edges = nullptr;
  getEdges(&n, &edges);
  std::vector<mgPoint_c> centres;
  for (int i = 0; i < n && centres.size() < 2; ++i) {
    double radius = 0.0;
    mgPoint_c c;
    mgUnitVector_c a;
    if (!edges[i]->getCircleData(&radius, &c, &a)) continue;
    if (!centres.empty() && c.distance(centres[0]) <= kSameCentre) continue;
    centres.push_back(c);
  }
  gc_detail::freeKernelArray(edges);
  if (centres.empty()) return 0;
  mgPoint_c o;
  mgUnitVector_c a;
  if (origin != nullptr && dir != nullptr) {
    o = *origin;
    a = *dir;
  } else if (!axisOfConicalFace(o, a)) {
    return 0;
  }
  const mgLine_c line(o, a);
  if (centres.size() == 1) {
    gcVertex_w** verts = nullptr;
    getVerts(&n, &verts);
    for (int i = 0; i < n; ++i) {
      const mgPoint_c v = verts[i]->point();
      if (line.isPointOn(v) && v.distance(centres[0]) >= kSameCentre) {
        centres.push_back(v);
        break;
      }
    }
    gc_detail::freeKernelArray(verts);
  }
  if (centres.size() < 2 || !line.isPointOn(centres[0]) || !line.isPointOn(centres[1])) return 0;
  if (centres[0].distance(centres[1]) <= kDistinct) return 0;
  const bool inOrder = ((centres[1] - centres[0]) % a) > kDistinct;
  first = inOrder ? centres[0] : centres[1];
  second = inOrder ? centres[1] : centres[0];
  return 1;
}

int gcFace_w::getRevolvedSurfaceOrientaion(mgUnitVector_c* dir) {
  if (!isConical() && !isCylindrical() && !isSpherical() && !isToroidal()) return 0;
  gcSurface_w* surf = getSurface();
  if (surf == nullptr) return 0;
  mgPoint_c p;
  return surf->getAxis(&p, dir);
}
