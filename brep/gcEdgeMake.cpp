// Making edges from points, circles and curves, and lifting an edge's
// geometry out of its body as a free curve, a wire body or a file.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcBcurveFit.h"
#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcConicRebuild.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcKernelLock.h"

namespace {

// Serves as a bound for several quantities: direction components in make, the radius and the
// parameter gap in makeCirArc, and the distance of parameters from zero in getTrimmedCurveParams.
constexpr double kZero = 1e-8;
constexpr double kMaxArcRadius = 9999.99999999;
// A closed curve already starting within this of its edge's start keeps its seam.
constexpr double kSeamTol = 1e-6;

// A wire body on the curve over [ta, tb], or over all of it without a range;
// the body takes the curve over. 0 when the kernel refuses (the curve is
// then still the caller's).
int wireBodyOn(int curve, const double* range) {
  gc_detail::KernelTemp list;
  int ifail = KERR_ok;
  if (range) {
    // The range reaches the kernel as a list: it is created first, then filled from position 1
    // with the two parameters, and its tag becomes the value of the one option below.
    const int type = 10002, start = 1, n = 2;
    gc_kernelCall([&] { CRLIST(&type, list.out(), &ifail); });
    if (ifail != KERR_ok) return 0;
    gc_kernelCall([&] { PTRLLI(list.out(), &start, &n, range, &ifail); });
    if (ifail != KERR_ok) return 0;
  }
  const int nopts = range ? 1 : 0, opt = BYGE_range, value = list.get();
  int body = 0;
  gc_kernelCall([&] { CRBYGE(&curve, &nopts, &opt, &value, &body, &ifail); });
  return ifail == KERR_ok ? body : 0;
}

// Takes charge of the body: if no edge can be had from it, the body is deleted, as the caller
// would have no handle left to it.
gcEdge_w* firstEdgeOf(int body) {
  if (body == 0) return nullptr;
  int edge = 0;
  if (gc_kernelCall([&] { return PK_BODY_ask_first_edge(body, &edge); }) != KERR_ok ||
      edge == 0) {
    gc_detail::deleteEntity(body);
    return nullptr;
  }
  return gc_wrap<gcEdge_w>(edge);
}

// The edge on the curve over [ta, tb]; the curve is deleted when no edge
// comes of it.
gcEdge_w* edgeOn(int curve, double ta, double tb) {
  const double range[2] = {ta, tb};
  const int body = wireBodyOn(curve, range);
  // Only on this path is the curve still loose. Once a body exists it holds the curve, and
  // firstEdgeOf clears up the body, so deleting the curve there as well would delete it twice.
  if (body == 0) {
    gc_detail::deleteEntity(curve);
    return nullptr;
  }
  return firstEdgeOf(body);
}

// A failure shows only in *ifail; the returned number means nothing then, so callers test it
// before using the parameter or asking for the next one.
double paramOf(int curve, const mgPoint_c& p, int* ifail) {
  double t = 0.0;
  gc_kernelCall([&] { ENPAPC(&curve, p.data(), &t, ifail); });
  return t;
}

}  // namespace

gcEdge_w* gcEdge_w::make(const mgPoint_c& start, const mgPoint_c& end) {
  mgVector_c d = end - start;
  // Coincident points give no direction to build a line on. The y component is set to 1, so (0, 0,
  // 0) becomes (0, 1, 0) and the kernel still gets a usable vector.
  if (std::fabs(d.x()) < kZero && std::fabs(d.y()) < kZero && std::fabs(d.z()) < kZero)
    d.set(d.x(), 1.0, d.z());
  int line = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRLICU(start.data(), d.data(), &line, &ifail); });
  if (ifail != KERR_ok) return nullptr;
  // The line is asked for the parameters of both points, so the range does not depend on how the
  // kernel scales the direction.
  const double ta = paramOf(line, start, &ifail);
  const double tb = ifail == KERR_ok ? paramOf(line, end, &ifail) : 0.0;
  if (ifail != KERR_ok) {
    gc_detail::deleteEntity(line);
    return nullptr;
  }
  return edgeOn(line, ta, tb);
}

// The edge covers the whole circle. The circle is deleted here only when makeEdge yields nothing;
// otherwise the edge needs it.
gcEdge_w* gcEdge_w::makeCircle(const mgPoint_c& centre, const mgUnitVector_c& axis,
                               double radius) {
  int circle = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRCICU(centre.data(), axis.data(), &radius, &circle, &ifail); });
  if (ifail != KERR_ok) return nullptr;
  gcEdge_w* edge = gc_wrap<gcCurve_w>(circle)->makeEdge();
  if (!edge) gc_detail::deleteEntity(circle);
  return edge;
}

gcEdge_w* gcEdge_w::makeCirArc(const mgPoint_c& centre, const mgPoint_c& start,
                               const mgPoint_c& end, const mgUnitVector_c& axis) {
  const mgVector_c toStart = start - centre, toEnd = end - centre;
  if (toStart.isNull() || toEnd.isNull()) return nullptr;
  // The radius is the mean of both distances from the centre. Distances of 5 and 5 give 5 and
  // pass; 5 and 7 give 6, which puts s one unit away from start, and the arc is refused below.
  double r = (toStart.length() + toEnd.length()) / 2.0;
  // Written as a negated range test so that a NaN radius is refused as well.
  if (!(r >= kZero && r <= kMaxArcRadius)) return nullptr;
  int circle = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRCICU(centre.data(), axis.data(), &r, &circle, &ifail); });
  if (ifail != KERR_ok) return nullptr;
  // Holds the circle through the early returns below; release() at the end passes it to edgeOn,
  // which deletes it itself if no edge results.
  gc_detail::KernelTemp keep(circle);
  const mgPoint_c s = centre + toStart * (r / toStart.length());
  if (s != start) return nullptr;
  const mgPoint_c e = centre + toEnd * (r / toEnd.length());
  double ta = paramOf(circle, s, &ifail);
  double tb = ifail == KERR_ok ? paramOf(circle, e, &ifail) : 0.0;
  if (ifail != KERR_ok) return nullptr;
  double range[2] = {0.0, 0.0};
  if (!gc_detail::curveRange(circle, range)) return nullptr;
  const double period = range[1] - range[0];
  // The range must increase. With a period of 6.28, ta = 5 and tb = 1 become 5 to 7.28, across the
  // seam. If start and end coincide, ta equals tb, the second test adds the period and a full
  // circle results.
  if (ta > tb) tb += period;
  if (tb < ta + kZero) tb += period;
  return edgeOn(keep.release(), ta, tb);
}

gcBody_w* gcEdge_w::makeGeneralWire(gcCurve_w* curve, double ta, double tb) {
  if (!curve) return nullptr;
  const double range[2] = {ta, tb};
  // The pair -1.0 and -2.0 is a marker for the whole curve, matched exactly. createEwire and save
  // pass it because their curve is already cut to the edge.
  const bool whole = ta == -1.0 && tb == -2.0;
  return gc_wrap<gcBody_w>(wireBodyOn(gc_tagOf(curve), whole ? nullptr : range));
}

gcEdge_w* gcEdge_w::makeFromPolyline(int count, mgPoint_c* points) {
  if (count < 2 || !points) return nullptr;
  gcCurve_w* curve = nullptr;
  int failed977 = 0;
  gc_makeBsplineFromPoints(count, points, nullptr, nullptr, nullptr, 0, &curve, &failed977);
  if (!curve && failed977) {
    // Drop every point seen before, not only the one just before.
    std::vector<mgPoint_c> kept;
    // Runs only after a first fit on all the points has failed with failed977 set. The first
    // occurrence of each point stays and the order is kept: A, B, A, C becomes A, B, C.
    for (int i = 0; i < count; ++i) {
      bool seen = false;
      for (const mgPoint_c& k : kept) seen = seen || k == points[i];
      if (!seen) kept.push_back(points[i]);
    }
    if (kept.size() >= 2)
      gc_makeBsplineFromPoints(static_cast<int>(kept.size()), kept.data(), nullptr, nullptr,
                               nullptr, 0, &curve, nullptr);
  }
  if (!curve) return nullptr;
  // A polyline that crosses itself bounds nothing an edge may stand for.
  gcEdge_w* edge = curve->isSelfIntersecting() ? nullptr : curve->makeEdge();
  // Covers both a curve that crosses itself and one that makeEdge refused; neither has an edge to
  // hold it.
  if (!edge) curve->destroy();
  return edge;
}

// Builds the copy anew from the edge's geometry, with one recipe per curve type; a type not listed
// gives null.
gcEdge_w* gcEdge_w::makeCopy() const {
  gcCurve_w* curve = nullptr;
  int type = 0, closed = 0;
  mgPoint_c p1, p2;
  if (!getCurveData(&curve, &type, &p1, &p2, nullptr, nullptr, nullptr, &closed)) return nullptr;
  switch (type) {
    case 3001:
      return make(p1, p2);
    case 3002: {
      double r = 0.0;
      mgPoint_c centre;
      mgUnitVector_c axis;
      if (!getCircleData(&r, &centre, &axis)) return nullptr;
      return closed ? makeCircle(centre, axis, r) : makeCirArc(centre, p1, p2, axis);
    }
    case 3003: {
      mgPoint_c centre;
      mgUnitVector_c major, minor;
      double a = 0.0, b = 0.0;
      if (!getEllipseData(&centre, &major, &minor, &a, &b)) return nullptr;
      gcEllipse_w* ellipse = gcEllipse_w::make(centre, a, b, major, minor);
      if (!ellipse) return nullptr;
      int ifail = KERR_ok;
      const int e = gc_tagOf(ellipse);
      if (closed) {
        gcEdge_w* edge = ellipse->makeEdge();
        if (!edge) ellipse->destroy();
        return edge;
      }
      double ta = paramOf(e, p1, &ifail);
      double tb = ifail == KERR_ok ? paramOf(e, p2, &ifail) : 0.0;
      if (ifail != KERR_ok) {
        ellipse->destroy();
        return nullptr;
      }
      // No destroy is needed on this path, since edgeOn deletes the ellipse itself when it fails.
      return edgeOn(e, ta, tb);
    }
    case 3005:
    case 3006: {
      // The new edge needs a curve of its own, because the existing one still belongs to this
      // edge.
      gcCurve_w* whole = curve ? curve->copy() : nullptr;
      if (!whole) return nullptr;
      gcEdge_w* edge = whole->makeEdge();
      if (!edge) whole->destroy();
      return edge;
    }
    default:
      return nullptr;
  }
}

// Returns a new curve that runs in the edge's direction: a sense of 0 means the edge runs against
// its curve, so the piece is turned round at the end. The caller owns the result.
gcCurve_w* gcEdge_w::makeTrimmedCurve() const {
  gcCurve_w* curve = nullptr;
  double ta = 0.0, tb = 0.0;
  int sense = 1;
  if (!getCurveData(&curve, nullptr, nullptr, nullptr, &ta, &tb, &sense, nullptr) || !curve)
    return nullptr;
  const double tol = gcEnvironment_c::get()->getUserTolerances().getBCurveOutputTol();
  double range[2] = {ta, tb};
  int periodic = 0;
  curve->getEndParams(range, &periodic);
  // Pulls in an end that overshoots the curve's range by no more than the tolerance: for a range
  // of 0 to 1 and a tolerance of 0.001, tb = 1.0004 becomes 1, while 1.01 stays. A periodic curve
  // is left alone, since an interval across its seam may rightly pass the end of the range.
  if (!periodic) {
    if (ta < range[0] && range[0] - ta <= tol) ta = range[0];
    if (tb > range[1] && tb - range[1] <= tol) tb = range[1];
  }
  gcCurve_w* piece = gcTrimmedCurve_w::make(curve, ta, tb);
  if (piece && sense == 0) piece->reverse();
  return piece;
}

void gcEdge_w::getTrimmedCurveParams(int curve, int*, double* start, double* end, double* ta,
                                     double* tb) const {
  // The range comes from the curve passed in, not from this edge. If it cannot be read, none of
  // the outputs is written.
  double range[2] = {0.0, 0.0};
  if (!gc_detail::curveRange(curve, range)) return;
  int ifail = KERR_ok;
  double a = range[0], b = range[1];
  const double hi = std::max(a, b), lo = std::min(a, b);
  // Keeps both parameters on one side of zero and off zero itself, the positive side being
  // preferred. A range of 0 to 5 becomes 1e-8 to 5, -3 to 2 becomes 1e-8 to 2, and -4 to 0 becomes
  // -4 to -1e-8.
  if (hi > kZero) {
    if (a <= kZero) a = kZero;
    if (b <= kZero) b = kZero;
  } else if (lo < -kZero) {
    if (a >= -kZero) a = -kZero;
    if (b >= -kZero) b = -kZero;
  } else {
    a = b = kZero;
  }
  if (ta) *ta = a;
  if (tb) *tb = b;
  const int nderiv = 0;
  double p[3];
  if (start) {
    // Evaluated at the adjusted parameter, so the point agrees with *ta. It goes through p so that
    // a failed evaluation leaves the caller's start unchanged.
    gc_kernelCall([&] { ENPOPC(&curve, &a, &nderiv, p, &ifail); });
    if (ifail == KERR_ok) start[0] = p[0], start[1] = p[1], start[2] = p[2];
  }
  if (end) {
    gc_kernelCall([&] { ENPOPC(&curve, &b, &nderiv, p, &ifail); });
    if (ifail == KERR_ok) end[0] = p[0], end[1] = p[1], end[2] = p[2];
  }
}

gcBody_w* gcEdge_w::createEwire(int reverse) const {
  gcCoEdge_w* fin = coEdge();
  if (!fin) return nullptr;
  gcEdge_w* edge = fin->edge();
  if (!edge) return nullptr;
  gcCurve_w* curve = edge->makeTrimmedCurve();
  if (!curve) return nullptr;
  const int finTag = gc_tagOf(fin);
  PK_LOGICAL_t positive = 1;
  if (gc_kernelCall([&] { return PK_FIN_is_positive(finTag, &positive); }) != KERR_ok)
    return nullptr;
  // The trimmed curve runs with the edge. It is flipped for a positive fin with reverse set, or
  // for a negative fin without it, so the wire follows the fin by default and opposes it on
  // request.
  if ((positive != 0) == (reverse != 0)) {
    gcCurve_w* reversed = curve->makeReverseCopy();
    curve->destroy();
    if (!reversed) return nullptr;
    curve = reversed;
  }
  gcBody_w* body = makeGeneralWire(curve, -1.0, -2.0);
  if (!body) curve->destroy();
  return body;
}

int gcEdge_w::save(char* name) const {
  gcCurve_w* curve = makeTrimmedCurve();
  if (!curve) return 0;
  gcBody_w* body = makeGeneralWire(curve, -1.0, -2.0);
  if (!body) {
    curve->destroy();
    return 0;
  }
  // The wire body exists only for this call: it is destroyed whether or not saving worked, and the
  // result of the save is passed on.
  const int saved = body->save(name, 0, 1, 0);
  body->destroy(0);
  return saved;
}

gcCurve_w* gcEdge_w::makeApproxCurve(double tol, int option1, int option2) const {
  // The working tolerance is a tiny fraction of tol, and the limit below means tol must be about
  // 0.002 or more: 0.01 gives 1e-7 and passes, 0.001 gives 1e-8 and is refused.
  const double t = tol * 1e-5;
  if (t < 2e-8) return nullptr;
  // The basis curve and the edge's interval on it.
  gcCurve_w* basis = nullptr;
  double range[2] = {0.0, 0.0};
  if (!getCurveData(&basis, nullptr, nullptr, nullptr, &range[0], &range[1], nullptr, nullptr) ||
      !basis)
    return nullptr;
  gcCurve_w* c = basis->approximateByBcurve(option1, option2, t, range, nullptr);
  if (!c) return nullptr;
  mgPoint_c es, ee;
  getEndPts(&es, &ee);
  if (es == ee) return c;
  mgPoint_c bs, be;
  basis->getEndPts(&bs, &be);
  // The end checks below matter only for an open edge on a closed basis curve, where two different
  // arcs join the same two points. In other cases the first approximation is returned as it is.
  if (!bs.isSame(be, t)) return c;
  mgPoint_c cs, ce;
  c->getEndPts(&cs, &ce);
  if (cs.isSame(es, t) && ce.isSame(ee, t)) return c;
  if (cs.isSame(ee, t) && ce.isSame(es, t)) return c->reverse();
  // The ends fit neither way round, so the approximation is dropped and tried again on a reversed
  // copy of the basis, with the edge's ends located afresh there. If either end has no parameter
  // on it, the result is null.
  c->destroy();
  gcCurve_w* reversed = basis->makeReverseCopy();
  if (!reversed) return nullptr;
  double a = 0.0, b = 0.0;
  gcCurve_w* result = nullptr;
  if (reversed->getPtParam(es, &a) && reversed->getPtParam(ee, &b)) {
    double r[2] = {std::min(a, b), std::max(a, b)};
    result = reversed->approximateByBcurve(option1, option2, t, r, nullptr);
  }
  reversed->destroy();
  return result;
}

gcCurve_w* gcEdge_w::makeOrientedCurve(int sameSense, int rebuildClosedConic, double tol) const {
  mgPoint_c start, end;
  getEndPts(&start, &end);
  const bool closed = start == end;
  // The edge is changed for a short time although the method is const: the vertex added to a ring
  // edge is merged away again.
  gcEdge_w* self = const_cast<gcEdge_w*>(this);
  gcVertex_w* added = nullptr;
  // A ring edge has no ends to approximate between: give it a vertex for
  // the while.
  if (!startVertex()) self->splitAtPoint(start, &added, nullptr);
  gcCurve_w* c = makeApproxCurve(tol, 0, 0);
  // Must come before the null test, or a failed approximation would leave the extra vertex on the
  // edge.
  if (added) self->merge(added);
  if (!c) return nullptr;
  if (!sameSense) c->reverse();
  const int type = curveType();
  if ((type == gcCurve_w::circleType() || type == gcCurve_w::ellipseType()) &&
      (!closed || rebuildClosedConic)) {
    gcCurve_w* rebuilt = nullptr;
    if (closed) {
      rebuilt = gc_rebuildClosedConicBcurve(c);
    } else {
      double* distinct = nullptr;
      int* multiplicities = nullptr;
      int order = 0;
      const int n = gc_getBcurveDistinctKnots(c, &distinct, &multiplicities, &order);
      delete[] distinct;
      delete[] multiplicities;
      // Three distinct knots mean at least one inside the curve: 0, 0.5, 1 qualifies, while 0, 1
      // is a single span and is left alone. The arrays were needed only for this count.
      if (n >= 3) rebuilt = gc_removeMiddleBcurveCtrlPoint(c);
    }
    // The helper may hand back c itself, and destroying it then would destroy the result.
    if (rebuilt && rebuilt != c) {
      c->destroy();
      c = rebuilt;
    }
  }
  // A closed edge's curve must start where the edge does, or a chain built
  // from it would begin somewhere else on the loop.
  if (closed) {
    mgPoint_c cs, ce;
    c->getEndPts(&cs, &ce);
    if (!(cs.isSame(ce, kSeamTol) && cs.isSame(start, kSeamTol))) {
      gcCurve_w* reseamed = gc_reseamClosedBcurve(c, start);
      if (reseamed != c) {
        // A reseamed curve that crosses itself is dropped and c keeps its old seam, so the start
        // point is not guaranteed. The comparison with getCurve() keeps the edge's own curve from
        // being destroyed.
        if (c != getCurve() && !reseamed->isSelfIntersecting()) {
          c->destroy();
          c = reseamed;
        } else {
          reseamed->destroy();
        }
      }
    }
  }
  return c;
}
