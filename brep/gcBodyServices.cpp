// Placement, representative points and the self-intersection check of a
// body.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcEnt_w.h"
#include "session/detail/gcListCalls.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcKernelLock.h"

#include <vector>

namespace {

// The edge's middle point (gcEdge_w::getMidData); its start when there is none.
mgPoint_c edgeMiddle(const gcEdge_w* edge, const mgPoint_c& start) {
  mgPoint_c middle = start;
  // The return value decides, so a failed call yields the start and not whatever was left in
  // middle.
  if (!edge->getMidData(&middle, nullptr, nullptr)) return start;
  return middle;
}

}  // namespace

// Transforms this body itself, not a copy. The kernel transform exists only for this call and is
// deleted whether or not APPTRA succeeds.
int gcBody_w::applyXform(const mgXform_c& xform) {
  int body = tag();
  if (body == 0) return 0;
  int transf = 0;
  if (!gc_makeTransf(&xform, &transf) || transf == 0) return 0;
  int ifail = 0;
  gc_kernelCall([&] { APPTRA(&body, &transf, &ifail); });
  gc_detail::deleteEntity(transf);
  return ifail == 0 ? 1 : 0;
}

// Tries the first edge's start, then a point on the first face, then the first vertex, so a body
// made of a lone vertex still has an answer. If all of these fail, the default-constructed point
// is returned, which a caller cannot tell from a real one.
mgPoint_c gcBody_w::getAPoint() {
  mgPoint_c point;
  if (gcEdge_w* edge = getFirstEdge()) {
    // A negative result means the end points could not be had, and the search moves on to the
    // faces.
    if (edge->getEndPts(&point, nullptr) >= 0) return point;
  }
  if (gcFace_w* face = getFirstFace()) return face->anyPointOn();
  const int body = tag();
  if (body == 0) return point;
  int n = 0;
  int* vertices = nullptr;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_BODY_ask_vertices(body, &n, &vertices); });
  gcArrayKeeper_c keeper(vertices);
  if (code == KERR_ok && n > 0) point = gc_wrap<gcVertex_w>(vertices[0])->point();
  return point;
}

mgPoint_c gcBody_w::getCenter() {
  int n = 0;
  gcEdge_w** edges = nullptr;
  getEdges(&n, &edges);
  gcArrayKeeper_c keeper(edges);
  mgPoint_c centre;
  if (n <= 0 || edges == nullptr) return centre;
  if (n == 1) {
    gcEdge_w* edge = edges[0];
    double radius = 0.0, major = 0.0, minor = 0.0;
    mgUnitVector_c axis, majorDir, minorDir;
    // A circular or elliptical edge has an exact centre, so no sampling is needed.
    if (edge->getCircleData(&radius, &centre, &axis) ||
        edge->getEllipseData(&centre, &majorDir, &minorDir, &major, &minor))
      return centre;
    mgPoint_c start, end;
    edge->getEndPts(&start, &end);
    centre = start + 0.5 * (edgeMiddle(edge, start) - start);
  } else {
    mgVector_c sum;
    for (int i = 0; i < n; ++i) {
      mgPoint_c start, end;
      edges[i]->getEndPts(&start, &end);
      const mgPoint_c middle = edgeMiddle(edges[i], start);
      // This equals (start + 2 * middle + end) / 4. A half circle from (-1, 0) over (0, 1) to (1,
      // 0) gives (0, 0.5), and a straight edge gives its midpoint.
      const mgPoint_c p = start + (2.0 * (middle - start) + (end - start)) / 4.0;
      sum += p - mgPoint_c();
    }
    // Each edge counts equally whatever its length, so a cluster of short edges pulls the centre
    // towards itself.
    centre = mgPoint_c() + sum / static_cast<double>(n);
  }
  return centre;
}

// Returns 0 only when the check ran and counted nothing. A missing body or a failed check gives 1,
// so callers treat it like a body with a fault.
int gcBody_w::checkSelfIntersect() {
  int body = tag();
  if (body == 0) return 1;
  const int opts[3] = {CHECK_edges, CHECK_self_intersect, CHECK_edge_crossing};
  const int maxFaults = 1, nopts = 3;
  int faults = 0, faulty = 0, extra = 0, n = 0, ifail = 0;
  gc_kernelCall([&] {
    CHCKEN(&body, &maxFaults, &nopts, opts, &faults, &faulty, &extra, &n, &ifail);
  });
  // The lists are deleted even after a failed check, since the call may already have made some of
  // them.
  for (int list : {faults, faulty, extra})
    if (list != 0) gc_detail::listDelete(list);
  return ifail == 0 ? n : 1;
}

// Collects the tags in the caller's order and adds them with a single kernel call. A null array is
// accepted only when count is 0.
int gcBody_w::addGeometry(const gcEnt_w** geometry, int count) {
  const int body = tag();
  if (body == 0 || count < 0 || (count > 0 && geometry == nullptr)) return 0;
  std::vector<int> tags;
  tags.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) tags.push_back(gc_tagOf(geometry[i]));
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_PART_add_geoms(body, count, tags.data()); });
  return code == KERR_ok ? 1 : 0;
}
