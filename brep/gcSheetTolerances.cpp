// Raising edge and face tolerances of sheets so that nearly matching edges
// knit and sew, and taking the widening back afterwards.
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/detail/gcListCalls.h"

#include <algorithm>

namespace {

constexpr double kEdgeShare = 0.2;  // of the shortest edge: an edge may not swallow it
constexpr double kFaceFactor = 0.5;
constexpr double kFloor = 1e-8;
constexpr double kUnknitShare = 0.2;  // of the edge itself
constexpr double kUnknitFloor = 2e-8;
constexpr double kNoEdge = 1e32;
constexpr double kAccuracy = -1.0;
// The body check at six options: geometry, edges, faces, edge crossing,
// loops, vertices on faces.
constexpr int kRestoreCheckLevel = 6;

// The entity's tolerance: true with it in *tolerance when the kernel knows
// one. An exact entity has the least tolerance, which every raise exceeds.
bool toleranceOf(int entity, double* tolerance) {
  double t = 0.0;
  int ifail = 0;
  gc_kernelCall([&] { OUTLEN(&entity, &t, &ifail); });
  if (ifail == KERR_no_tolerance) t = 0.0;
  else if (ifail != 0) return false;
  *tolerance = t;
  return true;
}

// Raises the edge's or face's tolerance to at least `to`; false when the
// kernel refuses.
bool raise(int entity, double to) {
  double now = 0.0;
  if (!toleranceOf(entity, &now) || now >= to) return true;
  int changed = 0, flag = -1, ifail = 0;
  gc_kernelCall([&] { SETLEN(&entity, &to, &changed, &flag, &ifail); });
  if (changed != 0) gc_detail::listDelete(changed);
  return ifail == 0;
}

}  // namespace

int gcSheet_w::SetTol(gcEntityList_c& sheets, double edgeTolerance, double /*faceTolerance*/) {
  for (int i = 0; i < sheets.count(); ++i) {
    gcSheet_w* sheet = static_cast<gcSheet_w*>(sheets.getAt(i));
    if (gc_tagOf(sheet) == 0) continue;
    int n = 0;
    gcEdge_w** edges = nullptr;
    sheet->getEdges(&n, &edges);
    gcArrayKeeper_c keeper(edges);
    double shortest = kNoEdge;
    for (int k = 0; k < n; ++k) {
      double length = 0.0;
      if (edges[k]->getLength(&length, kAccuracy, nullptr)) shortest = std::min(shortest, length);
    }
    const double m = std::min(edgeTolerance, kEdgeShare * shortest);
    const double edgeTol = std::max(m, kFloor), faceTol = std::max(kFaceFactor * m, kFloor);
    if (gcFace_w* face = sheet->getFirstFace())
      if (!raise(gc_tagOf(face), faceTol)) return 0;
    for (int k = 0; k < n; ++k)
      if (!raise(gc_tagOf(edges[k]), edgeTol)) return 0;
  }
  return 1;
}

int gcSheet_w::setUnknitEdgeTol(gcEntityList_c* edges, double tolerance) {
  if (edges == nullptr) return 1;
  for (int i = 0; i < edges->count(); ++i) {
    gcEdge_w* edge = static_cast<gcEdge_w*>(edges->getAt(i));
    if (gc_tagOf(edge) == 0) continue;
    double length = 0.0;
    if (!edge->getLength(&length, kAccuracy, nullptr)) continue;
    raise(gc_tagOf(edge), std::max(std::min(tolerance, kUnknitShare * length), kUnknitFloor));
  }
  return 1;
}

int gcSheet_w::restoreTolerances() {
  int n = 0;
  gcEdge_w** edges = nullptr;
  getEdges(&n, &edges);
  gcArrayKeeper_c keeper(edges);
  int lastFailure = 0;
  for (int k = 0; k < n; ++k) {
    int edge = gc_tagOf(edges[k]), status = 0;
    gc_kernelCall([&] { RETLEN(&edge, &status, &lastFailure); });
  }
  gcIntList_c faults;
  check(&faults, nullptr, kRestoreCheckLevel);
  for (int i = 0; i < faults.count(); ++i)
    if (faults.getAt(i) == FAULT_degenerate_edge || faults.getAt(i) == FAULT_orientation) return 1;
  return lastFailure != 0 ? 1 : 0;
}
