// gcFace_w incidence: the faces across a face's edges, optionally across
// smooth edges only, and the faces reached along tangent chains.
#include <algorithm>
#include <utility>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"

namespace {

// Extents of a face's box below this carry no size to measure its
// tolerance against.
constexpr double kLeastExtent = 1e-8;
// The smallest extent starts here, so that faces bigger than this all
// round measure their tolerance against this size.
constexpr double kExtentCeiling = 100.0;
// Tolerances relative to a face's size up to this are as good as exact:
// the edge is tested at factor kExactFactor; beyond it at kTolerantFactor.
constexpr double kExactRatio = 1e-11;
constexpr double kExactFactor = 100.0;
constexpr double kTolerantFactor = 1000.0;

double faceTolerance(const gcFace_w* face) {
  int f = gc_tagOf(face), ifail = 0;
  double tol = 0.0;
  gc_kernelCall([&] { OUTLEN(&f, &tol, &ifail); });
  return ifail == KERR_ok ? tol : 0.0;
}

// The face's tolerance against the middle extent of its box; 0 when the
// box cannot be had or is too small to measure against.
double toleranceRatio(const gcFace_w* face) {
  mgBBox_c box;
  if (!face->getBBox(&box)) return 0.0;
  const double extents[3] = {box.getMax().x() - box.getMin().x(),
                             box.getMax().y() - box.getMin().y(),
                             box.getMax().z() - box.getMin().z()};
  double largest = 0.0, smallest = kExtentCeiling;
  for (double e : extents) {
    largest = std::max(largest, e);
    smallest = std::min(smallest, e);
  }
  double middle = largest;
  for (double e : extents)
    if (e >= smallest && e < largest) middle = e;
  if (middle < kLeastExtent) return 0.0;
  return faceTolerance(face) / middle;
}

// The smoothness factor for an edge from the tolerances of its faces; the
// factor set for an earlier edge stays where the faces are exact.
void updateFactor(gcFace_w* const faces[2], int count, double* factor) {
  double r = 0.0;
  for (int i = 0; i < count; ++i)
    if (faces[i]) r = std::max(r, toleranceRatio(faces[i]));
  if (r <= 0.0) return;
  *factor = r <= kExactRatio ? kExactFactor : kTolerantFactor;
}

bool holds(const gcEntityList_c* list, const gcFace_w* face) {
  return list && list->find(const_cast<gcFace_w*>(face)) >= 0;
}

}  // namespace

int gcFace_w::getIncidentFaces(gcEntityList_c* result, int smoothOnly, double factor,
                               gcEntityList_c* exclude, int goOn) const {
  if (result == nullptr) return 1;
  gcEdge_w** edges = nullptr;
  int n = 0;
  getEdges(&n, &edges);
  for (int i = 0; i < n; ++i) {
    gcEdge_w* e = edges[i];
    gcFace_w* two[2] = {nullptr, nullptr};
    int count = 0;
    e->getTwoAdjacentFaces(two, &count);
    gcFace_w* candidate = two[0] == this ? two[1] : two[0];
    if (candidate == nullptr || candidate == this) continue;
    if (holds(exclude, candidate)) {
      if (!goOn) break;
      continue;
    }
    if (holds(result, candidate)) continue;
    if (smoothOnly) {
      updateFactor(two, count, &factor);
      if (!e->isSmooth(factor)) continue;
    }
    result->add(candidate);
  }
  gc_detail::freeKernelArray(edges);
  return 1;
}

void gcFace_w::findFacesAlongTangecy(gcEntityList_c& faces, gcFace_w* leaveOut, int goOn) {
  // The new smooth neighbours of a face, added to the list in edge order.
  auto grow = [&](gcFace_w* from) {
    gcEntityList_c around;
    from->getIncidentFaces(&around, 1, kTolerantFactor, &faces, goOn);
    std::vector<gcFace_w*> added;
    for (int i = 0; i < around.count(); ++i) {
      auto* g = reinterpret_cast<gcFace_w*>(around.getAt(i));
      if (g == leaveOut || holds(&faces, g)) continue;
      faces.add(g);
      added.push_back(g);
    }
    return added;
  };
  // Depth first, each new face's own neighbours before its next sibling's,
  // on a stack of its own rather than the call stack: a tangent chain can
  // run through thousands of faces. Every face joins the list once, so the
  // walk ends.
  std::vector<std::pair<std::vector<gcFace_w*>, std::size_t>> pending;
  pending.emplace_back(grow(this), 0);
  while (!pending.empty()) {
    auto& top = pending.back();
    if (top.second == top.first.size()) {
      pending.pop_back();
      continue;
    }
    gcFace_w* next = top.first[top.second++];
    std::vector<gcFace_w*> added = grow(next);
    if (!added.empty()) pending.emplace_back(std::move(added), 0);
  }
}
