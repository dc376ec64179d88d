// A wire's ends, joints, closure, tangency, lengths and placing: walks over
// the body's edges in the kernel's order.
#include <cmath>
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "brep/gcWire_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXform_c.h"
#include "platform/mgXformMakers.h"
#include "platform/suDynamicArray.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcKernelLock.h"

namespace {

// A cosine of 0.999999 allows an angle of about 0.0014 radians, or 0.08 degrees, between two
// directions.
constexpr double kTangentCos = 0.999999;

// The body's edges, freed with the holder.
struct Edges {
  // The keeper owns the array, so edges must not be used once the holder is gone. The gcEdge_w
  // pointers are tags rather than array storage, so one copied out of the holder stays usable.
  explicit Edges(gcBody_w* body) {
    gcEdge_w** array = nullptr;
    body->getEdges(&count, &array);
    keeper.keep(array);
    edges = array;
  }
  gcEdge_w* operator[](int i) const { return edges[i]; }
  int count = 0;
  gcEdge_w** edges = nullptr;
  gcArrayKeeper_c keeper;
};

struct Ends {
  mgPoint_c start, end;
};

}  // namespace

// Walks from the first edge through its end vertex, edge to edge, until it comes back. For a
// triangle the third step returns to the first edge with steps == 3 == count, giving 1. A loop
// that comes back sooner has left edges out and gives 0.
int gcWire_w::isClosed() {
  gcEdge_w* first = getFirstEdge();
  if (!first) return 0;
  Edges all(this);
  gcVertex_w* v = first->endVertex();
  if (!v) return 1;
  gcEdge_w* current = first;
  int steps = 0;
  // The chain cannot be longer than the edges; a branch ends the walk early.
  while (steps <= all.count) {
    gcVertex_w* far = nullptr;
    gcEdge_w* next = current->getNextToVertex(v, &far);
    ++steps;
    if (!next) return 0;
    if (next == first) return steps == all.count ? 1 : 0;
    current = next;
    v = far;
    if (!v) return 0;
  }
  return 0;
}

// An end is free when its vertex has exactly one oriented edge. Both edge outputs are cleared
// first, but the end numbers are written only when an end is found. The search stops at the second
// free end.
int gcWire_w::getTwoEnds(gcEdge_w** firstEdge, int* firstEnd, gcEdge_w** secondEdge,
                         int* secondEnd) {
  if (firstEdge) *firstEdge = nullptr;
  if (secondEdge) *secondEdge = nullptr;
  int count = 0, found = 0;
  gcEdge_w* already = nullptr;
  for (gcEdge_w* e = getFirstEdge(); e; e = e->getNextInBody()) {
    gcVertex_w* ends[2] = {e->startVertex(), e->endVertex()};
    if (!ends[0] || !ends[1]) return 0;
    for (int end = 0; end < 2; ++end) {
      const int v = gc_tagOf(ends[end]);
      int n = 0;
      PK_ENTITY_t* edges = nullptr;
      int* orients = nullptr;
      if (gc_kernelCall([&] { return PK_VERTEX_ask_oriented_edges(v, &n, &edges, &orients); }) !=
          KERR_ok)
        continue;
      // The kernel allocates both arrays on every pass, so they are handed to keepers before any
      // continue or return can skip freeing them.
      gcArrayKeeper_c a(edges), b(orients);
      // A closed edge is listed twice at its vertex, so n is 2 there and the vertex does not count
      // as free.
      if (n != 1) continue;
      // Counts edges, not ends: a lone open edge has both free ends and returns 1, while a chain
      // of two or more edges with its free ends on different edges returns 2.
      if (found == 0 || e != already) ++count;
      if (found == 0) {
        if (firstEdge) *firstEdge = e;
        if (firstEnd) *firstEnd = end;
        already = e;
        found = 1;
      } else {
        if (secondEdge) *secondEdge = e;
        if (secondEnd) *secondEnd = end;
        return count;
      }
    }
  }
  return count;
}

// Works from coordinates instead of vertices. Outputs are written only after the needed points
// have been evaluated, so a return of 0 leaves them as they were; makeClosedBsplineCurve relies on
// this when it compares two untouched points to recognise a closed wire.
int gcWire_w::getEndData(mgPoint_c* start, mgPoint_c* end, mgVector_c* startD1,
                         mgVector_c* endD1) {
  Edges all(this);
  if (all.count == 0) return 0;
  std::vector<Ends> ends(static_cast<std::size_t>(all.count));
  for (int i = 0; i < all.count; ++i)
    if (all[i]->getEndPts(&ends[i].start, &ends[i].end) == 1) return 0;
  // Edge i itself is left out of the comparison, so an end is free when no other edge starts or
  // ends at the same point.
  auto isFree = [&](int i, const mgPoint_c& p) {
    for (int j = 0; j < all.count; ++j)
      if (j != i && (ends[j].start == p || ends[j].end == p)) return false;
    return true;
  };
  std::vector<int> withFree;
  std::vector<bool> startFree(static_cast<std::size_t>(all.count));
  for (int i = 0; i < all.count; ++i) {
    startFree[i] = isFree(i, ends[i].start);
    if (startFree[i] || isFree(i, ends[i].end)) withFree.push_back(i);
  }
  // An edge is listed once even if both its ends are free, so a wire of one edge arrives here and
  // supplies both points itself.
  if (withFree.size() == 1) {
    gcEdge_w* e = all[withFree[0]];
    double t1 = 0.0, t2 = 0.0;
    e->getEndParams(&t1, &t2, nullptr);
    mgPoint_c p, q;
    mgVector_c dp, dq;
    if (!e->getParamPt(t1, &p, &dp) || !e->getParamPt(t2, &q, &dq)) return 0;
    if (start) *start = p;
    if (startD1) *startD1 = dp;
    if (end) *end = q;
    if (endD1) *endD1 = dq;
    return 2;
  }
  if (withFree.size() != 2) return 0;
  mgPoint_c pts[2];
  mgVector_c ds[2];
  for (int k = 0; k < 2; ++k) {
    gcEdge_w* e = all[withFree[k]];
    double t1 = 0.0, t2 = 0.0;
    e->getEndParams(&t1, &t2, nullptr);
    // Evaluates the edge at whichever end is free: the start parameter if the start is free,
    // otherwise the end parameter.
    if (!e->getParamPt(startFree[withFree[k]] ? t1 : t2, &pts[k], &ds[k])) return 0;
  }
  if (start) *start = pts[0];
  if (startD1) *startD1 = ds[0];
  if (end) *end = pts[1];
  if (endD1) *endD1 = ds[1];
  return 2;
}

mgPoint_c gcWire_w::getFirstPoint() {
  gcEdge_w* e = getFirstEdge();
  if (!e) return mgPoint_c();
  // An edge without a start vertex, such as a ring, falls through to the point its curve gives.
  if (gcVertex_w* v = e->startVertex()) return v->point();
  mgPoint_c s, t;
  e->getEndPts(&s, &t);
  return s;
}

gcEdge_w* gcWire_w::getEdgeByIndex(int index) {
  Edges all(this);
  return index >= 0 && index < all.count ? all[index] : nullptr;
}

// The loop runs on after a match, so with duplicate ids the later edge wins. *index is left alone
// when nothing matches.
gcEdge_w* gcWire_w::getEdgeById(unsigned long id, int* index) {
  Edges all(this);
  gcEdge_w* found = nullptr;
  int at = -1;
  for (int i = 0; i < all.count; ++i)
    if (all[i]->getId() == id) found = all[i], at = i;
  if (found && index) *index = at;
  return found;
}

// An edge that cannot be measured is skipped, so *total then holds the sum of the others while the
// result is 0.
int gcWire_w::getLengthOfAllEdges(double* total) {
  Edges all(this);
  double sum = 0.0;
  int ok = 1;
  for (int i = 0; i < all.count; ++i) {
    double len = 0.0;
    if (all[i]->getLength(&len, -1.0, nullptr))
      sum += len;
    else
      ok = 0;
  }
  if (total) *total = sum;
  return ok;
}

// Intersects the two edges and takes the first returned point that is an end of b. If the edges
// meet at both ends, the order of the returned points therefore decides which joint is reported.
int gcWire_w::findEdgeJoint(gcEdge_w* a, gcEdge_w* b, mgPoint_c* joint, int* aStart,
                            int* bStart) {
  if (!a || !b) return 0;
  mgPoint_c as, ae, bs, be;
  a->getEndPts(&as, &ae);
  b->getEndPts(&bs, &be);
  double endsA[2][3] = {{as.x(), as.y(), as.z()}, {ae.x(), ae.y(), ae.z()}};
  double endsB[2][3] = {{bs.x(), bs.y(), bs.z()}, {be.x(), be.y(), be.z()}};
  suDynamicArray<mgPoint_c> points;
  if (!gcEdge_w::edgeXedge(a, endsA, b, endsB, points, 1, nullptr)) return 0;
  for (int i = 0; i < points.count(); ++i) {
    const mgPoint_c& p = points[i];
    if (p == bs) {
      if (joint) *joint = p;
      if (bStart) *bStart = 1;
      if (aStart) *aStart = p == as ? 1 : 0;
      return 1;
    }
    if (p == be) {
      if (joint) *joint = p;
      if (bStart) *bStart = 0;
      if (aStart) *aStart = p == ae ? 0 : 1;
      return 1;
    }
  }
  return 0;
}

// Turns the fraction into a target length, adds up edge lengths until they reach it, then
// evaluates the edge that holds it. Edges may run either way, so findEdgeJoint decides from which
// end an edge is walked.
int gcWire_w::getPointAtLength(double fraction, mgPoint_c* point, mgUnitVector_c* dir1,
                               mgUnitVector_c* dir2) {
  Edges all(this);
  if (all.count == 0) return 0;
  std::vector<double> lengths(static_cast<std::size_t>(all.count), 0.0);
  double total = 0.0;
  for (int i = 0; i < all.count; ++i) {
    double len = 0.0;
    // An edge that cannot be measured keeps length 0 and takes up no part of the total.
    if (all[i]->getLength(&len, -1.0, nullptr)) lengths[i] = len;
    total += lengths[i];
  }
  const double target = total * fraction;
  // The point `within` of the way along edge i from its start or its end.
  auto at = [&](int i, int fromStart, double within) -> int {
    gcCurve_w* curve = all[i]->getCurve();
    if (!curve) return 0;
    double range[2] = {0.0, 0.0};
    all[i]->getEndParams(&range[0], &range[1], nullptr);
    const mgPoint_c p = curve->getPointAtLength(fromStart, range, within, dir1, dir2);
    if (point) *point = p;
    return 1;
  };
  // With one edge the fraction of the wire is the fraction of the edge, so no joint is needed to
  // find the direction.
  if (all.count == 1) return fraction > 1.0 ? 0 : at(0, 1, fraction);
  if (fraction > 1.0) return 0;
  // Before the wire's first edge: its first end.
  if (target <= 0.0) {
    int aStart = 1, bStart = 1;
    // If the joint with the second edge is at the first edge's start, the wire begins at that
    // edge's end. Without a joint the edge's own start is used.
    const int fromStart =
        findEdgeJoint(all[0], all[1], nullptr, &aStart, &bStart) ? (aStart ? 0 : 1) : 1;
    return at(0, fromStart, 0.0);
  }
  // Edge i - 1 holds the point: it is walked from the end it shares with
  // the edge before it (for the first edge, from the end it does not share
  // with the second).
  auto onEdge = [&](int i, double acc) -> int {
    const int e = i - 1;
    const double len = lengths[e];
    int fromStart = 1;
    int aStart = 0, bStart = 0;
    if (e >= 1) {
      if (findEdgeJoint(all[e - 1], all[e], nullptr, &aStart, &bStart)) fromStart = bStart;
    } else if (findEdgeJoint(all[0], all[1], nullptr, &aStart, &bStart)) {
      fromStart = aStart ? 0 : 1;
    }
    // acc is the length up to the end of edge e. With lengths 2, 3 and 5 and fraction 0.4 the
    // target is 4; the sum reaches 5 after the second edge, so within is (3 - (5 - 4)) / 3 = 2/3.
    // A zero length would divide by zero and gives 0 instead.
    const double within = len > 0.0 ? (len - (acc - target)) / len : 0.0;
    return at(e, fromStart, within);
  };
  double acc = 0.0;
  // The test comes before the addition, so it looks at the edges already summed. The full sum is
  // left to the check after the loop, which allows for rounding.
  for (int i = 0; i < all.count; ++i) {
    if (i >= 1 && acc >= target) return onEdge(i, acc);
    acc += lengths[i];
  }
  // The last edge, within rounding of the total.
  if (acc >= target - 1e-12 * std::max(1.0, total)) return onEdge(all.count, std::max(acc, target));
  return 0;
}

int gcWire_w::isTangent(suDynamicArray<mgPoint_c>* corners) {
  Edges all(this);
  if (all.count == 0) return 0;
  mgPoint_c p0, p1;
  all[0]->getEndPts(&p0, &p1);
  if (all.count == 1) return 1;
  gcEdge_w* previous = all[0];
  // Compares each edge with the one before it. The last turn wraps to edge 0, so three edges give
  // the pairs 0-1, 1-2 and 2-0.
  for (int k = 1; k <= all.count; ++k) {
    const int i = k % all.count;
    mgPoint_c q0, q1;
    all[i]->getEndPts(&q0, &q1);
    bool has = true;
    mgPoint_c joint;
    // p0 and p1 are the ends of the previous edge. For neighbours in the list p1 is taken as the
    // joint when p0 does not match; the wrapped pair must really share a point, because an open
    // wire has no joint there.
    if (p0 == q0 || p0 == q1)
      joint = p0;
    else if (i > 0)
      joint = p1;
    else if (p1 == q0 || p1 == q1)
      joint = p1;
    else
      has = false;
    if (has) {
      mgUnitVector_c d1, d2;
      previous->dirAtEndPt(joint, &d1, 1);
      all[i]->dirAtEndPt(joint, &d2, 1);
      const double c = d1.x() * d2.x() + d1.y() * d2.y() + d1.z() * d2.z();
      // The absolute value is needed because neighbouring edges may run in opposite directions,
      // which gives a cosine near -1 at a smooth joint.
      if (std::fabs(c) < kTangentCos) {
        // Without a list the first corner settles the answer; with one the walk goes on to collect
        // the rest.
        if (!corners) return 0;
        corners->add(joint);
      }
    }
    p0 = q0;
    p1 = q1;
    previous = all[i];
  }
  if (!corners) return 1;
  return corners->count() > 0 ? 1 : 0;
}

int gcWire_w::isPointOnVertex(const mgPoint_c& point, double tolerance) {
  Edges all(this);
  if (all.count == 0) return 0;
  if (all.count == 1) {
    if (gcVertex_w* v = all[0]->startVertex()) return point.isSame(v->point(), tolerance) ? 1 : 0;
    // A ring edge: the distance to the edge itself.
    mgPoint_c nearest;
    double distance = 0.0;
    if (!all[0]->closestPointOn(point, &nearest, nullptr, &distance, nullptr)) return 0;
    return distance < tolerance ? 1 : 0;
  }
  for (int i = 0; i < all.count; ++i) {
    mgPoint_c s, e;
    all[i]->getEndPts(&s, &e);
    if (point.isSame(s, tolerance) || point.isSame(e, tolerance)) return 1;
  }
  return 0;
}

// Changes the body in place, so this wrapper keeps its tag. Calls that take ifail report through
// it, while the PK calls report through their return value.
int gcWire_w::changeToWireFromSheet() {
  const int body = tag();
  int kind = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  if (ifail != KERR_ok) return 0;
  if (kind == TOKEN_BODY_wire) return 1;
  if (kind != TOKEN_BODY_sheet) return 0;
  int n = 0;
  // Passing null for the array asks for the face count alone, so there is nothing to free.
  if (gc_kernelCall([&] { return PK_BODY_ask_faces(body, &n, nullptr); }) != KERR_ok || n != 1)
    return 0;
  int face = 0;
  if (gc_kernelCall([&] { return PK_BODY_ask_first_face(body, &face); }) != KERR_ok) return 0;
  gc_kernelCall([&] { PIERCE(&face, &ifail); });
  return ifail == KERR_ok ? 1 : 0;
}

int gcWire_w::isSelfIntersecting() { return genericCheck(66, nullptr); }

// A body that is not a wire must first show a face with a surface; a failed query on the way also
// returns 1. If the body kind cannot be read, the check is run directly.
int gcWire_w::isSelfIntersectingWS() {
  const int body = tag();
  int kind = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  if (ifail == KERR_ok && kind != TOKEN_BODY_wire) {
    int face = 0, surface = 0;
    if (gc_kernelCall([&] { return PK_BODY_ask_first_face(body, &face); }) != KERR_ok ||
        face == 0)
      return 1;
    int sense = 0;
    gc_kernelCall([&] { IDSOFF(&face, &surface, &sense, &ifail); });
    if (ifail != KERR_ok || surface == 0) return 1;
  }
  return isSelfIntersecting();
}

// Measures the box along the direction from one point of the wire, with distances relative to that
// point, so a negative nearT means the box begins behind it.
int gcWire_w::adjustWireForExtrude(const mgBBox_c& box, const mgUnitVector_c& direction,
                                   int keepPlace, mgVector_c* extent) {
  const mgPoint_c p = getAPoint();
  double nearT = 0.0, farT = 0.0;
  box.limitRay(p, direction, nearT, farT);
  if (keepPlace && farT < 1e-8) return 0;
  // The margin at both ends carries the extent slightly past the faces of the box.
  nearT -= 1e-5;
  farT += 1e-5;
  if (nearT < 0.0 && !keepPlace) {
    applyXform(mg_TranslateXform(direction * nearT));
    // Moving the wire back lengthens the way to the far side. With nearT -2 and farT 5 the margins
    // give -2.00001 and 5.00001, the wire moves back by 2.00001 and farT becomes 7.00002.
    farT -= nearT;
  }
  if (extent) *extent = direction * farT;
  return 1;
}

// The transform is applied to the copy, so this wire stays where it is. *moved is written before
// copying and is therefore set even when the copy fails, but not when the transform cannot be
// read.
gcWire_w* gcWire_w::getWireFromXform(int transform, const mgPoint_c& point, mgPoint_c* moved) {
  mgXform_c x;
  if (!gc_readTransf(transform, &x)) return nullptr;
  if (moved) *moved = point * x;
  gcBody_w* copied = copy(1, 0);
  if (!copied) return nullptr;
  copied->applyXform(x);
  return static_cast<gcWire_w*>(copied);
}
