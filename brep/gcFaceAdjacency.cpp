// gcFace_w adjacency: the shell a face bounds, walks along smooth edges, and
// the edges a face shares with another face or a body.
#include <cstdint>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcShell_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"

namespace {

// The smoothness factor of the walks along smooth edges (x 1e-11 rad).
constexpr double kSmoothWalkFactor = 100.0;
// End points of two edges this close are the same point.
constexpr double kSameEnd = 1e-6;

std::vector<gcEdge_w*> edgesOf(const gcFace_w* face) {
  gcEdge_w** edges = nullptr;
  int n = 0;
  face->getEdges(&n, &edges);
  std::vector<gcEdge_w*> out(edges, edges + (edges ? n : 0));
  gc_detail::freeKernelArray(edges);
  return out;
}

// The face on the other side of a fin; null at a sheet's boundary.
gcFace_w* faceAcross(const gcCoEdge_w* fin) {
  gcCoEdge_w* other = fin ? fin->partner() : nullptr;
  gcLoop_w* loop = other ? other->loop() : nullptr;
  return loop ? loop->face() : nullptr;
}

gcFace_w* faceOf(const gcCoEdge_w* fin) {
  gcLoop_w* loop = fin ? fin->loop() : nullptr;
  return loop ? loop->face() : nullptr;
}

bool holds(const suPtrArray& a, const void* p) {
  for (int i = 0; i < a.GetSize(); ++i)
    if (a.GetAt(i) == p) return true;
  return false;
}

gcCoEdge_w* step(const gcCoEdge_w* fin, bool forward) {
  return forward ? fin->next() : fin->previous();
}

// One walk from the fin along smooth edges, appending the pairs it meets.
int walk(gcCoEdge_w* c, bool forward, suPtrArray* faces, suPtrArray* edges) {
  int added = 0;
  // Each pass appends a new edge or stops, so the walk ends.
  while (c) {
    gcCoEdge_w* c2 = step(c, forward);
    if (!c2) break;
    gcFace_w* f = faceAcross(c2);
    if (holds(*faces, f)) break;
    gcEdge_w* e2 = c2->edge();
    if (!e2 || !e2->isSmooth(kSmoothWalkFactor)) break;
    if (f == faceAcross(c)) {
      // The same neighbour across the next edge too: on along this face.
      f = faceOf(c2);
      c = c2;
    } else {
      gcCoEdge_w* over = c2->partner();
      c = over ? step(over, forward) : nullptr;
      if (!c) break;
    }
    gcEdge_w* e = c->edge();
    if (holds(*edges, e)) break;
    faces->SetAtGrow(faces->GetSize(), f);
    edges->SetAtGrow(edges->GetSize(), e);
    ++added;
  }
  return added;
}

}  // namespace

gcShell_w* gcFace_w::getShell() const {
  const int face = tag();
  if (face == 0) return nullptr;
  int n = 0;
  int* shells = nullptr;
  if (gc_kernelCall([&] { return PK_FACE_ask_shells(face, &n, &shells); }) != KERR_ok)
    return nullptr;
  gcShell_w* found = nullptr;
  for (int i = 0; i < n && !found; ++i)
    if (gc_wrap<gcShell_w>(shells[i])->enclosesMaterial()) found = gc_wrap<gcShell_w>(shells[i]);
  gc_detail::freeKernelArray(shells);
  return found;
}

int gcFace_w::getSmoothNeighbors(suPtrArray* faces, suPtrArray* edges) {
  if (!faces || !edges) return 0;
  int added = 0;
  const int initial = faces->GetSize() < edges->GetSize() ? faces->GetSize() : edges->GetSize();
  for (int i = 0; i < initial; ++i) {
    auto* face = static_cast<gcFace_w*>(faces->GetAt(i));
    auto* edge = static_cast<gcEdge_w*>(edges->GetAt(i));
    if (!edge) continue;
    gcCoEdge_w* start = edge->getCoEdgeOnFace(face);
    if (!start) continue;
    added += walk(start, true, faces, edges);
    added += walk(start, false, faces, edges);
  }
  return added;
}

int gcFace_w::getMatchingEdges(gcFace_w* other, gcEntityList_c* mine, gcEntityList_c* matches) {
  if (!other || !mine || !matches) return 0;
  std::vector<gcEdge_w*> candidates = edgesOf(other);
  std::vector<bool> taken(candidates.size(), false);
  bool all = true;
  for (gcEdge_w* e : edgesOf(this)) {
    mine->add(e);
    mgPoint_c s, t;
    e->getEndPts(&s, &t);
    bool found = false;
    for (std::size_t k = 0; k < candidates.size() && !found; ++k) {
      if (taken[k]) continue;
      mgPoint_c s2, t2;
      candidates[k]->getEndPts(&s2, &t2);
      const bool closed = s == t && s2 == t2;
      found = (closed && candidates[k]->isPointOn(s, kSameEnd) && e->isPointOn(s2, kSameEnd)) ||
              (s.distance(s2) < kSameEnd && t.distance(t2) < kSameEnd) ||
              (s.distance(t2) < kSameEnd && t.distance(s2) < kSameEnd);
      if (found) {
        taken[k] = true;
        matches->add(candidates[k]);
      }
    }
    all = all && found;
  }
  return all ? 1 : 0;
}

void gcFace_w::getMatchedEdges(gcBody_w* body, suPtrArray& these, suPtrArray& others,
                               suPtrArray& codes) {
  if (!body) return;
  for (gcEdge_w* e : edgesOf(this)) e->getMatchedEdges(body, these, others, codes);
}
