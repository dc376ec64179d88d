// A run of edges made into one B-curve: each edge's curve prepared for the
// join (approximated, turned, given knots or refitted by kind), then joined.
#include <vector>

#include "brep/gcEdge_w.h"
#include "geometry/gcBcurveSmooth.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"

namespace {

// The kept curve is matched by pointer, so a join that hands back one of its own inputs does not
// lose it. With a null keep every curve goes.
void destroyAll(std::vector<gcCurve_w*>& curves, const gcCurve_w* keep) {
  for (gcCurve_w* c : curves)
    if (c && c != keep) c->destroy();
  curves.clear();
}

}  // namespace

gcCurve_w* gc_makeBcurveFromEdgeChain(int first, int last, gcEdge_w** edges, int lineKnots,
                                      double tol, int* senses, int option1, int option2,
                                      int equalSpan, int segments, double joinTol,
                                      int* knotCount, double** knots) {
  // The run is half open: first 2 and last 5 take edges 2, 3 and 4.
  if (edges == nullptr || first < 0 || last <= first) return nullptr;
  std::vector<gcCurve_w*> curves;
  for (int i = first; i < last; ++i) {
    gcEdge_w* edge = edges[i];
    if (edge == nullptr) continue;
    gcCurve_w* c = edge->makeApproxCurve(tol, option1, option2);
    if (c == nullptr) {
      destroyAll(curves, nullptr);
      return nullptr;
    }
    // senses is indexed by the edge's place in edges, since skipped null edges would shift an
    // index into curves. A null array turns nothing.
    if (senses && senses[i] == 0) c->reverse();
    // The kind is asked of the edge's own curve, because c is already the approximation.
    gcCurve_w* own = edge->getCurve();
    const int kind = own ? own->curveType(0) : 0;
    if (option2 && lineKnots && kind == PK_CLASS_line) {
      double range[2] = {0.0, 0.0};
      c->getEndParams(range, nullptr);
      const double span = range[1] - range[0];
      // Knots go at one and two thirds of the range: 0 to 6 gets them at 2 and 4.
      gc_insertBcurveKnot(c, range[0] + span / 3.0, nullptr);
      gc_insertBcurveKnot(c, range[0] + 2.0 * span / 3.0, nullptr);
    } else if (option1 && !equalSpan && (kind == PK_CLASS_circle || kind == PK_CLASS_ellipse)) {
      gcCurve_w* refit = gc_refitBcurveWithoutMultipleKnots(c);
      // A null or unchanged refit leaves c in place; only a distinct curve replaces it, and the
      // old one is then destroyed.
      if (refit && refit != c) {
        c->destroy();
        c = refit;
      }
    }
    curves.push_back(c);
  }
  if (curves.empty()) return nullptr;
  // The test is on the length of the run, not on the curves gathered. A run of one edge skips the
  // join, so knotCount and knots are not written.
  if (last - first == 1) return curves.front();
  gcCurve_w* joined = gc_joinCurvesToBcurve(static_cast<int>(curves.size()), curves.data(),
                                            joinTol, equalSpan, segments, knotCount, knots);
  // When the join fails joined is null, and all the prepared curves are destroyed.
  destroyAll(curves, joined);
  return joined;
}
