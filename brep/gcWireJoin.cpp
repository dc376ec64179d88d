// A wire's edges joined into one B-curve: open as they come, or closed and
// starting at a given point.
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcWire_w.h"
#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "session/gcArrayKeeper_c.h"

namespace {

constexpr double kSame = 1e-6;
constexpr double kLeastJoinTol = 1e-6;

std::vector<gcEdge_w*> edgesOf(gcBody_w* body) {
  int n = 0;
  gcEdge_w** array = nullptr;
  body->getEdges(&n, &array);
  gcArrayKeeper_c keep(array);
  return std::vector<gcEdge_w*>(array, array + n);
}

// The edges' curves in the given order, each running with its edge, joined
// into one B-curve; every curve made on the way that is not the answer is
// deleted.
gcCurve_w* joinEdges(const std::vector<gcEdge_w*>& edges, double tol, int* knotCount,
                     double** knots) {
  std::vector<gcCurve_w*> curves;
  for (gcEdge_w* e : edges) {
    gcCurve_w* c = e->makeTrimmedCurve();
    if (!c) {
      for (gcCurve_w* made : curves) made->destroy();
      return nullptr;
    }
    curves.push_back(c);
  }
  if (curves.empty()) return nullptr;
  gcCurve_w* joined =
      gc_joinCurvesToBcurve(static_cast<int>(curves.size()), curves.data(),
                            tol > kLeastJoinTol ? tol : kLeastJoinTol, 0, 0, knotCount, knots);
  for (gcCurve_w* c : curves)
    if (c && c != joined) c->destroy();
  return joined;
}

// The curve on [0, 1]; the first one goes when a new one is made.
gcCurve_w* normalised(gcCurve_w* c) {
  if (!c) return nullptr;
  gcCurve_w* n = gc_normaliseBcurveParams(c);
  if (!n) return c;
  if (n != c) c->destroy();
  return n;
}

bool startsAt(gcCurve_w* c, const mgPoint_c& p) {
  mgPoint_c s, e;
  c->getEndPts(&s, &e);
  return s.isSame(p, kSame);
}

bool hasEndAt(gcEdge_w* e, const mgPoint_c& p) {
  mgPoint_c s, t;
  e->getEndPts(&s, &t);
  return s.isSame(p, kSame) || t.isSame(p, kSame);
}

}  // namespace

gcCurve_w* gcWire_w::makeBsplineCurve(double tolerance, int, int, int, int, int, int, double*,
                                      int* knotCount, double** knots) {
  const std::vector<gcEdge_w*> edges = edgesOf(this);
  if (edges.empty()) return nullptr;
  return normalised(joinEdges(edges, tolerance, knotCount, knots));
}

gcCurve_w* gcWire_w::makeClosedBsplineCurve(const mgPoint_c& start, double tolerance, int, int,
                                            int, int, int) {
  // An open wire has two free ends; a closed one leaves the points alone.
  mgPoint_c a, b;
  getEndData(&a, &b, nullptr, nullptr);
  if (a != b) return nullptr;
  std::vector<gcEdge_w*> edges = edgesOf(this);
  if (edges.empty()) return nullptr;
  // Some joint must lie at the start: split the edge through it otherwise.
  bool atJoint = false;
  for (gcEdge_w* e : edges) atJoint = atJoint || hasEndAt(e, start);
  if (!atJoint) {
    for (gcEdge_w* e : edges) {
      if (!e->isPointOn(start, kSame)) continue;
      e->splitAtPoint(start, nullptr, nullptr);
      break;
    }
    edges = edgesOf(this);
  }
  // The chain taken from each edge at the start in turn, until the joined
  // curve begins there; an edge that ends at the start joins into a curve
  // that begins at its other end.
  const int n = static_cast<int>(edges.size());
  for (int first = 0; first < n; ++first) {
    if (!hasEndAt(edges[first], start)) continue;
    std::vector<gcEdge_w*> order;
    for (int k = 0; k < n; ++k) order.push_back(edges[(first + k) % n]);
    gcCurve_w* joined = normalised(joinEdges(order, tolerance, nullptr, nullptr));
    if (!joined) continue;
    if (startsAt(joined, start)) return joined;
    // The join put its seam elsewhere on the loop: move it to the start.
    gcCurve_w* reseamed = gc_reseamClosedBcurve(joined, start);
    if (reseamed != joined && startsAt(reseamed, start)) {
      joined->destroy();
      return reseamed;
    }
    if (reseamed != joined) reseamed->destroy();
    joined->destroy();
  }
  return nullptr;
}
