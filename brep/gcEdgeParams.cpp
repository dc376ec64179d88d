// Evaluation along an edge: parameters of points, points and tangents at
// parameters and ends, the middle, lengths and points at a length.
#include <cmath>
#include <utility>

#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace {

// Both tolerances are absolute and serve lengths and parameters alike. The tighter one, 1e-9,
// decides whether a point is an end of the edge.
constexpr double kOnCurve = 1e-8;
constexpr double kEndMatch = 1e-9;

// Compares coordinate by coordinate, so the reach is a cube and not a ball: points 0.9e-9 apart in
// x, y and z at once still match, though their distance is about 1.56e-9.
bool matches(const mgPoint_c& a, const mgPoint_c& b) {
  return std::fabs(a.x() - b.x()) < kEndMatch && std::fabs(a.y() - b.y()) < kEndMatch &&
         std::fabs(a.z() - b.z()) < kEndMatch;
}

// The edge's end parameters in its own direction: the start's first.
bool edgeOrderParams(const gcEdge_w* e, double* tStart, double* tEnd) {
  // Sense 0 means that the edge runs against its curve. With t1 = 0 and t2 = 5 the start is then 5
  // and the end 0, so callers must not expect *tStart to be the smaller.
  double t1 = 0.0, t2 = 0.0;
  int sense = 1;
  if (!e->getCurveData(nullptr, nullptr, nullptr, nullptr, &t1, &t2, &sense, nullptr))
    return false;
  *tStart = sense == 0 ? t2 : t1;
  *tEnd = sense == 0 ? t1 : t2;
  return true;
}

int edgeSense(const gcEdge_w* e) {
  int sense = 1;
  e->getCurveData(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sense, nullptr);
  return sense;
}

// The unit tangent at the end whose parameter is t, in the edge's
// direction, turned outward at the start.
int tangentAtEnd(const gcEdge_w* e, bool atStart, double t, mgUnitVector_c* tangent,
                 int outward) {
  mgVector_c d1;
  gcCurve_w* curve = e->getCurve();
  if (!curve || !curve->getParamPnt(t, nullptr, &d1, nullptr, nullptr)) return 0;
  // The derivative follows the curve, so the edge's sense and the outward turn are two separate
  // sign changes. At the start of an edge with sense 0 both apply and cancel. At the end no turn
  // is needed, as the edge's own direction already leads out of it.
  if (edgeSense(e) == 0) d1 = -d1;
  if (atStart && outward) d1 = -d1;
  if (tangent) *tangent = mgUnitVector_c(d1);
  return 1;
}

}  // namespace

// With an edge curve, nearest chooses between the closest point and the parameter of the point
// itself. Without one the curves of the fins are searched, and there the point must lie within
// 1e-8 whatever nearest says. *t is written on success only.
int gcEdge_w::getPtParam(const mgPoint_c& point, double* t, int nearest) const {
  if (!t || !tag()) return 0;
  double param = 0.0;
  gcCurve_w* curve = getEdgeCurve();
  if (curve) {
    const int ok = nearest ? curve->getNearestPt(point, &param, nullptr, nullptr)
                           : curve->getPtParam(point, &param);
    if (!ok) return 0;
  } else {
    int n = 0;
    gcCoEdge_w** fins = nullptr;
    getCoEdges(&n, &fins);
    double best = 0.0;
    for (int i = 0; i < n; ++i) {
      gcCurve_w* c = fins[i]->getCurve();
      double d = 0.0, p = 0.0;
      if (!c || !c->getNearestPt(point, &p, nullptr, &d)) continue;
      // The curve pointer doubles as the found flag: the first fin that answers is taken whatever
      // its distance, later ones only when strictly closer, so a tie keeps the earlier fin.
      if (!curve || d < best) {
        curve = c;
        best = d;
        param = p;
      }
    }
    // The array from getCoEdges is released here, ahead of the early return below.
    gc_MemoryFree(fins);
    if (!curve || best >= kOnCurve) return 0;
  }
  int periodic = 0;
  double range[2] = {0.0, 0.0};
  curve->getEndParams(range, &periodic);
  // A periodic curve may answer one turn away from the edge's own interval. With a period of 6.283
  // and an edge from 5 to 7, a parameter of 0.5 becomes 6.783. One period at most is added or
  // taken off, and nothing is clipped to the interval.
  if (periodic) {
    const double period = range[1] - range[0];
    double t1 = 0.0, t2 = 0.0;
    int closed = 0;
    if (getEndParams(&t1, &t2, &closed)) {
      if (param < t1 - kOnCurve)
        param += period;
      else if (param > t2 + kEndMatch)
        param -= period;
      else if (closed && param > t2 - kEndMatch)
        param = t1;
    }
  }
  *t = param;
  return 1;
}

// The derivative is the curve's own: neither scaled to unit length nor turned to the edge's sense.
int gcEdge_w::getParamPt(double t, mgPoint_c* point, mgVector_c* d1) const {
  gcCurve_w* curve = getCurve();
  return curve ? curve->getParamPnt(t, point, d1, nullptr, nullptr) : 0;
}

int gcEdge_w::getEndTangents(mgPoint_c* start, mgPoint_c* end, mgVector_c* startD1,
                             mgVector_c* endD1) const {
  gcCurve_w* curve = nullptr;
  mgPoint_c p1, p2;
  double t1 = 0.0, t2 = 0.0;
  int sense = 1;
  const int ok = getCurveData(&curve, nullptr, &p1, &p2, &t1, &t2, &sense, nullptr);
  if (!ok) return 0;
  if (sense == 0) {
    std::swap(p1, p2);
    std::swap(t1, t2);
  }
  if (start) *start = p1;
  if (end) *end = p2;
  // The end points are answered even when there is no curve; the derivatives then stay as the
  // caller left them.
  if (curve && (startD1 || endD1)) {
    mgVector_c a, b;
    curve->getParamPnt(t1, nullptr, &a, nullptr, nullptr);
    curve->getParamPnt(t2, nullptr, &b, nullptr, nullptr);
    // These keep the curve's parameter speed; only the sign is changed to suit the edge.
    if (startD1) *startD1 = sense == 0 ? -a : a;
    if (endD1) *endD1 = sense == 0 ? -b : b;
  }
  return ok;
}

// The geometry answer's parameters are in the curve's order while the ends
// are the edge's, so both are taken in the edge's order here and the
// tangent follows the edge.
int gcEdge_w::dirAtEndPt(const mgPoint_c& point, mgUnitVector_c* tangent, int outward) const {
  mgPoint_c s, e;
  if (getEndPts(&s, &e) < 0) return 0;
  double ts = 0.0, te = 0.0;
  if (!edgeOrderParams(this, &ts, &te)) return 0;
  // The end is tested before the start, so on a closed edge, where both match, the end's tangent
  // is answered and outward has no effect.
  if (matches(point, e)) return tangentAtEnd(this, false, te, tangent, outward);
  if (matches(point, s)) return tangentAtEnd(this, true, ts, tangent, outward);
  return 0;
}

// The same answer by vertex, compared by pointer, so no tolerance enters.
int gcEdge_w::dirAtEndPt(gcVertex_w* vertex, mgUnitVector_c* tangent, int outward) const {
  if (!vertex) return 0;
  double ts = 0.0, te = 0.0;
  if (!edgeOrderParams(this, &ts, &te)) return 0;
  if (vertex == endVertex()) return tangentAtEnd(this, false, te, tangent, outward);
  if (vertex == startVertex()) return tangentAtEnd(this, true, ts, tangent, outward);
  return 0;
}

// Follows the curve's direction without asking for the edge's sense, and leaves *tangent alone
// when the evaluation fails.
void gcEdge_w::tangentAtParam(int atStart, double t, mgUnitVector_c* tangent, int outward) const {
  mgVector_c d1;
  gcCurve_w* curve = getCurve();
  if (!tangent || !curve || !curve->getParamPnt(t, nullptr, &d1, nullptr, nullptr)) return;
  *tangent = mgUnitVector_c(atStart && outward ? -d1 : d1);
}

// The middle is that of the parameter interval, which need not halve the length.
int gcEdge_w::getMidData(mgPoint_c* point, mgUnitVector_c* tangent,
                         mgUnitVector_c* second) const {
  gcCurve_w* curve = nullptr;
  double t1 = 0.0, t2 = 0.0;
  if (!getCurveData(&curve, nullptr, nullptr, nullptr, &t1, &t2, nullptr, nullptr) || !curve)
    return 0;
  mgPoint_c p;
  mgVector_c d1, d2;
  if (!curve->getParamPnt(0.5 * (t1 + t2), &p, &d1, &d2, nullptr)) return 0;
  if (point) *point = p;
  if (tangent) *tangent = mgUnitVector_c(d1);
  // The second derivative vanishes on a straight line and has no direction there, so *second is
  // then left unset while the call still succeeds.
  if (second && d2.length() > kOnCurve) *second = mgUnitVector_c(d2);
  return 1;
}

// Answers like getMidData rather than reporting success with nothing set.
int gcEdge_w::getMidTangent(mgPoint_c* point, mgUnitVector_c* tangent) const {
  return getMidData(point, tangent, nullptr);
}

// Measured on the curve between the edge's parameters, whereas getLength goes through calcMprop.
// Zero also stands for an edge without curve data.
double gcEdge_w::curveLength() const {
  gcCurve_w* curve = nullptr;
  double range[2] = {0.0, 0.0};
  if (!getCurveData(&curve, nullptr, nullptr, nullptr, &range[0], &range[1], nullptr, nullptr) ||
      !curve)
    return 0.0;
  return curve->getLength(range);
}

// An accuracy of zero or less, such as the -1.0 passed by isEdgeALineOrPoint, selects 0.995.
// *kernelCode is written on failure only.
int gcEdge_w::getLength(double* length, double accuracy, int* kernelCode) const {
  if (!length || !tag()) return 0;
  int failure = 0;
  const int ok = calcMprop(length, accuracy > 0.0 ? accuracy : 0.995, nullptr, nullptr, nullptr,
                           nullptr, &failure);
  if (!ok && kernelCode) *kernelCode = failure;
  return ok;
}

int gcEdge_w::getPtFromLength(const mgPoint_c& from, double length, mgPoint_c* result) const {
  gcCurve_w* curve = nullptr;
  double t1 = 0.0, t2 = 0.0;
  // Closed edges are refused, since their two ends cannot tell which way to walk.
  int closed = 1;
  if (!result || length < 0.0 ||
      !getCurveData(&curve, nullptr, nullptr, nullptr, &t1, &t2, nullptr, &closed) || !curve ||
      closed)
    return 0;
  mgPoint_c a, b;
  if (!curve->getParamPnt(t1, &a, nullptr, nullptr, nullptr) ||
      !curve->getParamPnt(t2, &b, nullptr, nullptr, nullptr))
    return 0;
  bool fromA;
  if (from.distance(a) < kOnCurve)
    fromA = true;
  else if (from.distance(b) < kOnCurve)
    fromA = false;
  else
    return 0;
  double range[2] = {t1, t2};
  const double total = curve->getLength(range);
  // Tested before the length is refused as too long, so rounding just above the total still gives
  // the exact far end.
  if (std::fabs(total - length) < kOnCurve) {
    *result = fromA ? b : a;
    return 1;
  }
  if (length > total) return 0;
  suDynamicArray<mgPoint_c> poly;
  const int n = curve->tesselate(t1, t2, &poly, 1e-4);
  if (n < 2) return 0;
  // Should the polyline, which cuts corners, be used up before the length is, this ends as its
  // last point.
  mgPoint_c at = fromA ? poly[0] : poly[n - 1];
  double walked = 0.0;
  for (int k = 1; k < n; ++k) {
    // From the second end the indices run backwards: with n = 4 the segments are 3 to 2, 2 to 1
    // and 1 to 0.
    const mgPoint_c& near = fromA ? poly[k - 1] : poly[n - k];
    const mgPoint_c& far = fromA ? poly[k] : poly[n - 1 - k];
    const double seg = near.distance(far);
    if (walked + seg > length) {
      // With 3 walked, a segment of 2 and a length of 4, the point is halfway along the segment.
      at = seg > 0.0 ? near + (far - near) * ((length - walked) / seg) : near;
      break;
    }
    walked += seg;
    at = far;
  }
  // The point found lies on a chord, so it is brought back onto the edge.
  return const_cast<gcEdge_w*>(this)->closestPointOn(at, result, nullptr, nullptr, nullptr);
}

// Without a first direction the answer is a default-constructed point.
mgPoint_c gcEdge_w::getExtremePoint(const mgUnitVector_c* first, const mgUnitVector_c* second,
                                    const mgUnitVector_c* third) const {
  mgPoint_c out;
  if (first) findExtremePoint(*first, &out, second, third);
  return out;
}
