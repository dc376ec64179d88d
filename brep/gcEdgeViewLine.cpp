// Whether an edge looks like a straight segment or a point in a view, with
// its view-plane ends in a defined order.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "brep/detail/gcViewFrame.h"
#include "geometry/gcCurve_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcKernelLock.h"

using gc_detail::ViewFrame;

namespace {

// Offsets of this size across the chord or out of the view plane count as none.
constexpr double kFlat = 1e-8;
// Below 2e-8 an extent is a point and from 1e-6 on a segment. Between the two, say at 5e-7, the
// edge is refused as neither.
constexpr double kPointExtent = 2e-8;
constexpr double kLineExtent = 1e-6;

// While set, the ends come in curve order whatever the body: the entries
// that want curve order set it around one call.
int gParameterOrder = 0;

// The destructor sets the flag back to 0 and not to its former value, so two of these must not be
// nested.
struct ParameterOrder {
  ParameterOrder() { gParameterOrder = 1; }
  ~ParameterOrder() { gParameterOrder = 0; }
};

mgPoint_c mid(const mgPoint_c& a, const mgPoint_c& b) { return a + (b - a) * 0.5; }

double vertexTolerance(const gcVertex_w* v) {
  int tag = gc_tagOf(v), ifail = KERR_ok;
  // The same 1e-8 stands in when the kernel's enquiry fails.
  double tol = 1e-8;
  gc_kernelCall([&] { OUTLEN(&tag, &tol, &ifail); });
  return ifail == KERR_ok ? tol : 1e-8;
}

// The point moved onto the vertex when it lies within 1.5 of its tolerance.
void snap(mgPoint_c* p, const gcVertex_w* v) {
  // A tolerance of 1e-5 lets the point move by less than 1.5e-5. Without a vertex it stays put.
  if (!v) return;
  const mgPoint_c at = v->point();
  if (p->distance(at) < 1.5 * vertexTolerance(v)) *p = at;
}

bool isSolidBody(const gcEdge_w* e) {
  gcBody_w* body = e->getBody();
  return body && body->isSolid();
}

}  // namespace

int gcEdge_w::isEdgeALineOrPointIn2D(mgXform_c* view, mgPoint_c* first, mgPoint_c* second,
                                     int* pointFlag, int* inPlane, int* ownEnds,
                                     unsigned long* order) const {
  // Returns 1 for a segment and for a point alike; *pointFlag tells them apart. The optional
  // answers are cleared first, so paths that do not fill them leave 0.
  if (!view || !first || !second || !pointFlag) return 0;
  *pointFlag = 0;
  if (inPlane) *inPlane = 0;
  if (ownEnds) *ownEnds = 0;
  if (order) *order = 0;
  gcCurve_w* curve = getCurve();
  if (!curve) return 0;
  const ViewFrame f(*view);

  // A. Lines: their vertices.
  if (curve->identity() == gcCurve_w::lineType()) {
    mgPoint_c a, b;
    getEndPts(&a, &b);
    // Vertex positions take precedence over the curve's ends; an edge without vertices keeps the
    // latter.
    if (gcVertex_w* v = startVertex()) a = v->point();
    if (gcVertex_w* v = endVertex()) b = v->point();
    a *= *view;
    b *= *view;
    // Has to come before z is set to zero below, which wipes out the height being tested.
    if (inPlane && std::fabs(a.z()) < kFlat && std::fabs(b.z()) < kFlat) *inPlane = 1;
    a.setZ(0.0);
    b.setZ(0.0);
    *first = a;
    *second = b;
    *pointFlag = a == b ? 1 : 0;
    if (ownEnds) *ownEnds = 1;
    return 1;
  }

  // B1. A planar edge seen edge-on takes its directions from the face.
  mgUnitVector_c n;
  mgVector_c v;
  bool solid = false, flip = false, edgeOn = false;
  if (isEdgePlanar(f.w, &n)) {
    edgeOn = true;
    // Solids get a different order of ends, unless the caller has asked for curve order.
    solid = gParameterOrder == 0 && isSolidBody(this);
    v = (f.w * n).unit();
    const double a = v % f.K, b = v % f.J;
    // The larger of the components along K and J decides the sign, K winning a tie, so (-0.8, 0.6)
    // and (0.6, -0.8) are both reversed. The normal turns along with v, which keeps v equal to w x
    // n.
    flip = std::fabs(a) >= std::fabs(b) ? a < 0 : b < 0;
    if (flip) {
      n = -n;
      v = v * -1.0;
    }
  } else {
    const mgUnitVector_c mK = -f.K, mJ = -f.J, mW = -f.w;
    const mgPoint_c r1 = getExtremePoint(&f.K, &f.J, &f.w);
    const mgPoint_c r2 = getExtremePoint(&mK, &mJ, &mW);
    const mgPoint_c r3 = getExtremePoint(&f.J, &f.K, &f.w);
    const mgPoint_c r4 = getExtremePoint(&mJ, &mK, &mW);
    // The extents of the edge in the view along K and J, each taken between opposite extreme
    // points.
    const double ex = (r1 - r2) % f.K, ey = (r3 - r4) % f.J;
    if (ex < kPointExtent && ey < kPointExtent) {
      *first = f.toView(mid(r1, r2));
      *second = *first;
      *pointFlag = 1;
      return 1;
    }
    if (ex < kLineExtent && ey < kLineExtent) return 0;
    // The longer extent gives the better-defined chord direction.
    const mgVector_c d = ey > ex ? r3 - r4 : r1 - r2;
    v = d.unit();
    n = (v * f.w).unit();
    const mgUnitVector_c mn = -n;
    const mgUnitVector_c uv(v), mv = -uv;
    const mgPoint_c s1 = getExtremePoint(&n, &uv, &f.w);
    const mgPoint_c s2 = getExtremePoint(&mn, &mv, &mW);
    // The width across the chord: more than 1e-8 means that the edge bulges in the view.
    if ((s1 - s2) % n > kFlat) return 0;
    // Crossing back with w strips any depth component from v, so that lengths along it are
    // measured in the view.
    v = (f.w * n).unit();
  }

  // B2. The ends along the chord.
  const mgUnitVector_c uv(v), mv = -uv, mw = -f.w, mn = -n;
  // With v settled, r is the furthest point along it and q the furthest against it.
  mgPoint_c r = getExtremePoint(&uv, &f.w, &n);
  mgPoint_c q = getExtremePoint(&mv, &mw, &mn);
  const double length = (r - q) % v;
  if (length < kPointExtent) {
    *first = f.toView(mid(r, q));
    *second = *first;
    *pointFlag = 1;
    return 1;
  }
  if (length < kLineExtent) return 0;
  double u = 0.0, t = 0.0;
  getPtParam(r, &u, 0);
  getPtParam(q, &t, 0);
  if (!edgeOn) {
    // A curve off its chord's line is no segment, even when its extremes are.
    const mgPoint_c m = mid(r, q);
    // Points at about 0.56, 0.707 and 0.134 of the way from r to q in parameter, so both halves
    // are sampled.
    for (double frac : {0.56, std::sqrt(0.5), 1.0 - std::sqrt(3.0) / 2.0}) {
      mgPoint_c s;
      if (!curve->getParamPnt(u + (t - u) * frac, &s, nullptr, nullptr, nullptr)) return 0;
      if (std::fabs((s - m) % n) >= kFlat) return 0;
    }
  }
  const bool uLess = u < t;
  // The parameters were taken before the points are moved, so snapping does not alter the order.
  snap(&r, uLess ? startVertex() : endVertex());
  snap(&q, uLess ? endVertex() : startVertex());
  // On a solid the ends run along w x n with n as isEdgePlanar gave it: without a flip from q to
  // r, with one from r to q. Otherwise the end with the smaller parameter comes first.
  const bool inOrder = solid ? flip : uLess;
  // Bit 16 marks ends that run against the curve's parameter: 1 when they follow it, 17 when they
  // do not.
  if (solid && order) *order = flip == uLess ? 1 : 17;
  if (inOrder) {
    *first = f.toView(r);
    *second = f.toView(q);
  } else {
    *first = f.toView(q);
    *second = f.toView(r);
    // Keeps u with the first end and t with the second, as the comparison with t1 and t2 needs.
    std::swap(u, t);
  }
  if (ownEnds && !solid) {
    double t1 = 0.0, t2 = 0.0;
    int closed = 1;
    // The ends count as the curve's own when the edge is open, both parameters agree in order
    // within 1e-8, and the curve under any trim is not periodic.
    if (getCurveData(nullptr, nullptr, nullptr, nullptr, &t1, &t2, nullptr, &closed) && !closed &&
        std::fabs(t1 - u) < kFlat && std::fabs(t2 - t) < kFlat) {
      gcCurve_w* own = curve;
      if (own->identity() == gcCurve_w::trimmedType())
        if (gcCurve_w* base = static_cast<gcTrimmedCurve_w*>(own)->getBaseCurve()) own = base;
      double range[2] = {0.0, 0.0};
      int periodic = 0;
      own->getEndParams(range, &periodic);
      *ownEnds = periodic ? 0 : 1;
    }
  }
  return 1;
}

int gcEdge_w::isEdgeALineOrPointIn2DbyQJ97(mgXform_c* view, mgPoint_c* first, mgPoint_c* second,
                                           int* pointFlag) const {
  // The guard needs a name: an unnamed temporary would be destroyed before the call is made.
  ParameterOrder inCurveOrder;
  return isEdgeALineOrPointIn2D(view, first, second, pointFlag, nullptr, nullptr, nullptr);
}

int gcEdge_w::isEdgeALineOrPoint(mgXform_c* view, int mode, mgPoint_c* first, mgPoint_c* second,
                                 int* pointFlag) const {
  if (pointFlag) *pointFlag = 0;
  if (!view || !first || !second || !pointFlag) return 0;
  gcCurve_w* curve = getCurve();
  if (!curve) return 0;
  // Mode 0 tests the flat view in curve order. Other modes ask whether the edge is straight in
  // space and transform its ends without flattening them.
  if (mode == 0) {
    ParameterOrder inCurveOrder;
    return isEdgeALineOrPointIn2D(view, first, second, pointFlag, nullptr, nullptr, nullptr);
  }
  mgPoint_c a, b;
  if (getEndPts(&a, &b) == 0) return 0;
  double length = 0.0;
  if (!getLength(&length, -1.0, nullptr)) return 0;
  // Too short to have a direction, so it passes as a point without the straightness test.
  if (length < kFlat) {
    *first = a * *view;
    *second = b * *view;
    *pointFlag = 1;
    return 1;
  }
  bool straight = curve->identity() == gcCurve_w::lineType();
  if (!straight) {
    // A curve of another type still counts when the kernel finds it the same as a segment built
    // between its ends.
    gc_detail::KernelTemp segment(gc_tagOf(gc_makeLineSegment(a, b)));
    straight = segment.get() != 0 && curve->isSame(gc_wrap<gcCurve_w>(segment.get()));
  }
  if (!straight) return 0;
  *first = a * *view;
  *second = b * *view;
  *pointFlag = *first == *second ? 1 : 0;
  return 1;
}

int gcCoEdge_w::isEdgeALineOrPointIn2D(mgXform_c* view, mgPoint_c* first, mgPoint_c* second,
                                       int* pointFlag, int* inPlane, int* ownEnds,
                                       unsigned long* order) const {
  gcEdge_w* e = edge();
  if (!e) return 0;
  // Asked for even when the caller passes no order, because it decides below how a reversed fin is
  // expressed.
  unsigned long code = 0;
  const int result = e->isEdgeALineOrPointIn2D(view, first, second, pointFlag, inPlane, ownEnds,
                                               &code);
  if (result == 1 && pointFlag && *pointFlag == 0 && first && second) {
    const int fin = tag();
    PK_LOGICAL_t positive = 1;
    if (gc_kernelCall([&] { return PK_FIN_is_positive(fin, &positive); }) == KERR_ok &&
        !positive) {
      // For a reversed fin on a solid the points stay and only the direction bit changes, 1
      // becoming 17 and 17 becoming 1. With no code the ends themselves are exchanged.
      if (code != 0)
        code ^= 16u;
      else
        std::swap(*first, *second);
    }
  }
  if (order) *order = code;
  return result;
}
