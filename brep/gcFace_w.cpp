/*
 * Answers questions about a face's surroundings (its body, loops, edges, vertices, coedges and
 * neighbouring faces) by asking the kernel for tags and wrapping them. The array queries copy what
 * the kernel returns into vectors and free it, so the methods mostly work on plain tags. Fin data
 * comes as parallel lists, and the lookups by edge or partner depend on equal indices meaning the
 * same fin. Loops, edges and vertices go out in kernel arrays but the per-coedge results in new[]
 * arrays, so callers must free the two kinds differently. Callbacks run over tags copied
 * beforehand.
 */
#include "brep/gcFace_w.h"

#include <vector>

#include "kernel/api/nox_kernel.h"
#include "platform/suPtrArray.h"
#include "session/detail/gcKernelArrays.h"
#include "session/gcKernelLock.h"

namespace {

using gc_detail::freeKernelArray;

// A kernel array of tags, copied out and freed.
std::vector<int> takeTags(int n, int* tags) {
  std::vector<int> out;
  if (tags != nullptr && n > 0) out.assign(tags, tags + n);
  // Done whatever n is, so the callers take their arrays before they act on the query's code.
  freeKernelArray(tags);
  return out;
}

// The caller's kernel array of wrappers over the tags (a tag is 32 bits, a
// wrapper 64, so the array is a kernel array of its own); null when there
// are none or the memory is refused.
template <class W>
W** kernelWrapperArray(const std::vector<int>& tags) {
  return gc_detail::wrapperArray<W>(static_cast<int>(tags.size()), tags.data());
}

// What the kernel gives per fin of the face, in face order.
struct FinData {
  // Entry i of each list belongs to fin i. Partners stays empty unless it was asked for, so it may
  // be indexed only after a call with wantPartners set.
  std::vector<int> fins, edges, senses, partners;
  bool ok = false;
};

FinData finData(int face, bool wantPartners) {
  FinData d;
  if (face == 0) return d;
  int n = 0;
  int *fins = nullptr, *edges = nullptr, *senses = nullptr, *partners = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_FACE_ask_fin_partners(face, &n, &fins, &edges, &senses,
                                    wantPartners ? &partners : nullptr);
  });
  d.fins = takeTags(n, fins);
  d.edges = takeTags(n, edges);
  d.senses = takeTags(n, senses);
  d.partners = takeTags(n, partners);
  // Set after all four arrays are taken over, so a failed query goes through the same freeing.
  // Callers must test ok before pairing the lists.
  d.ok = code == KERR_ok;
  return d;
}

std::vector<int> faceEdges(int face) {
  if (face == 0) return {};
  int n = 0;
  int* edges = nullptr;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_ask_edges(face, &n, &edges); });
  std::vector<int> out = takeTags(n, edges);
  // A failed query looks like a face without edges; callers that return a count report 0 for both.
  if (code != KERR_ok) out.clear();
  return out;
}

std::vector<int> faceLoops(int face) {
  if (face == 0) return {};
  int n = 0;
  int* loops = nullptr;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_ask_loops(face, &n, &loops); });
  std::vector<int> out = takeTags(n, loops);
  if (code != KERR_ok) out.clear();
  return out;
}

bool contains(const std::vector<int>& v, int x) {
  for (int y : v)
    if (y == x) return true;
  return false;
}

}  // namespace

gcBody_w* gcFace_w::getBody() const {
  const int face = tag();
  if (face == 0) return nullptr;
  int body = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_FACE_ask_body(face, &body); });
  // Tag 0 wraps to the null pointer, which is how a failed call reaches the caller.
  return gc_wrap<gcBody_w>(code == KERR_ok ? body : 0);
}

gcFace_w* gcFace_w::getNextInBody() {
  const int face = tag();
  if (face == 0) return nullptr;
  int next = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_ask_next_in_body(face, &next); });
  return gc_wrap<gcFace_w>(code == KERR_ok ? next : 0);
}

gcLoop_w* gcFace_w::getFirstLoop() const {
  const int face = tag();
  if (face == 0) return nullptr;
  int loop = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_ask_first_loop(face, &loop); });
  return gc_wrap<gcLoop_w>(code == KERR_ok ? loop : 0);
}

int gcFace_w::getLoops(gcLoop_w*** loops) const {
  int count = 0;
  getLoops(&count, loops);
  return count;
}

int gcFace_w::getLoops(int* count, gcLoop_w*** loops) const {
  const std::vector<int> tags = faceLoops(tag());
  gcLoop_w** array = loops ? kernelWrapperArray<gcLoop_w>(tags) : nullptr;
  if (loops) *loops = array;
  // The count must never promise entries the array lacks. For a face with three loops, a call
  // without an array gives 3, while a call whose array could not be made gives 0.
  if (count) *count = (loops && array == nullptr) ? 0 : static_cast<int>(tags.size());
  return 1;
}

gcLoop_w* gcFace_w::getLoopOnEdge(gcEdge_w* edge) const {
  const int e = gc_tagOf(edge);
  if (e == 0) return nullptr;
  const FinData d = finData(tag(), false);
  if (!d.ok) return nullptr;
  std::vector<int> onEdge;
  // Fin data does not name the loop, so the edge's fins are collected here and then looked for
  // loop by loop. A seam edge has two fins on the same face, hence a list; the first loop in face
  // order holding either one wins.
  for (std::size_t i = 0; i < d.fins.size(); ++i)
    if (d.edges[i] == e) onEdge.push_back(d.fins[i]);
  if (onEdge.empty()) return nullptr;
  for (int loop : faceLoops(tag())) {
    int n = 0;
    int* fins = nullptr;
    const PK_ERROR_code_t code =
        gc_kernelCall([&] { return PK_LOOP_ask_fins(loop, &n, &fins); });
    if (code != KERR_ok) continue;
    for (int fin : takeTags(n, fins))
      if (contains(onEdge, fin)) return gc_wrap<gcLoop_w>(loop);
  }
  return nullptr;
}

int gcFace_w::getEdges(int* count, gcEdge_w*** edges) const {
  const std::vector<int> tags = faceEdges(tag());
  gcEdge_w** array = edges ? kernelWrapperArray<gcEdge_w>(tags) : nullptr;
  if (edges) *edges = array;
  if (count) *count = (edges && array == nullptr) ? 0 : static_cast<int>(tags.size());
  return 1;
}

int gcFace_w::getVerts(int* count, gcVertex_w*** vertices) const {
  std::vector<int> tags;
  const int face = tag();
  if (face != 0) {
    int n = 0;
    int* array = nullptr;
    const PK_ERROR_code_t code =
        gc_kernelCall([&] { return PK_FACE_ask_vertices(face, &n, &array); });
    tags = takeTags(n, array);
    // Cleared so that a failed query ends as count 0 and a null array; the return value is 1
    // either way.
    if (code != KERR_ok) tags.clear();
  }
  gcVertex_w** array = vertices ? kernelWrapperArray<gcVertex_w>(tags) : nullptr;
  if (vertices) *vertices = array;
  if (count) *count = (vertices && array == nullptr) ? 0 : static_cast<int>(tags.size());
  return 1;
}

gcEdge_w* gcFace_w::getOneEdge(int* count) const {
  const std::vector<int> tags = faceEdges(tag());
  // This is the number of all the face's edges, though only the first is returned.
  if (count) *count = static_cast<int>(tags.size());
  return tags.empty() ? nullptr : gc_wrap<gcEdge_w>(tags.front());
}

int gcFace_w::getCoEdges(int* count, gcCoEdge_w*** coedges) const {
  // One entry per fin, not per edge: a seam edge, which the face meets from both sides, appears
  // twice here.
  const FinData d = finData(tag(), false);
  const int n = d.ok ? static_cast<int>(d.fins.size()) : 0;
  if (count) *count = n;
  if (coedges) {
    *coedges = nullptr;
    if (n > 0) {
      *coedges = new gcCoEdge_w*[static_cast<std::size_t>(n)];
      for (int i = 0; i < n; ++i)
        (*coedges)[i] = gc_wrap<gcCoEdge_w>(d.fins[static_cast<std::size_t>(i)]);
    }
  }
  return 1;
}

int gcFace_w::getEdgesWithDirPartner(int* count, gcEdge_w*** edges, gcFace_w*** partners,
                                     int** senses) const {
  // Cleared before anything can fail, so each return of 0 leaves the caller with null arrays and a
  // zero count.
  if (count) *count = 0;
  if (edges) *edges = nullptr;
  if (partners) *partners = nullptr;
  if (senses) *senses = nullptr;
  // Partners are fetched, and insisted on below, only when asked for. A rectangular sheet's face,
  // with nothing across its edges, therefore returns 0 with partners but 1 and a count of 4
  // without.
  const FinData d = finData(tag(), partners != nullptr);
  if (!d.ok) return 0;
  const std::size_t n = d.fins.size();
  // Every coedge needs its edge, and its partner when partners are asked;
  // one missing gives nothing at all.
  for (std::size_t i = 0; i < n; ++i)
    if (d.edges[i] == 0 || (partners && d.partners[i] == 0)) return 0;
  // All entries have been checked by now, so no array has to be given back on a refusal. A face
  // without fins skips this block and still returns 1, with null arrays.
  if (n > 0) {
    if (edges) {
      *edges = new gcEdge_w*[n];
      for (std::size_t i = 0; i < n; ++i) (*edges)[i] = gc_wrap<gcEdge_w>(d.edges[i]);
    }
    if (partners) {
      *partners = new gcFace_w*[n];
      for (std::size_t i = 0; i < n; ++i) (*partners)[i] = gc_wrap<gcFace_w>(d.partners[i]);
    }
    if (senses) {
      *senses = new int[n];
      for (std::size_t i = 0; i < n; ++i) (*senses)[i] = d.senses[i];
    }
  }
  if (count) *count = static_cast<int>(n);
  return 1;
}

gcFace_w* gcFace_w::getPartner(gcEdge_w* edge) const {
  const int e = gc_tagOf(edge);
  if (e == 0) return nullptr;
  const FinData d = finData(tag(), true);
  if (!d.ok) return nullptr;
  // The first fin on the edge decides. Partner 0, nothing across the edge, wraps to null just as
  // an edge that is not on this face does.
  for (std::size_t i = 0; i < d.fins.size(); ++i)
    if (d.edges[i] == e) return gc_wrap<gcFace_w>(d.partners[i]);
  return nullptr;
}

gcEdge_w* gcFace_w::commonEdge(const gcFace_w* f1, const gcFace_w* f2, suPtrArray* edges) {
  // The walk follows f1's order, so swapping the faces can change which edge is returned when they
  // share several.
  const std::vector<int> e1 = faceEdges(gc_tagOf(f1));
  if (e1.empty()) return nullptr;
  const std::vector<int> e2 = faceEdges(gc_tagOf(f2));
  gcEdge_w* found = nullptr;
  for (int e : e1) {
    if (!contains(e2, e)) continue;
    found = gc_wrap<gcEdge_w>(e);
    // Without an array the first match ends the search. If f1 has edges 11, 12, 13 and f2 has 13,
    // 12, this returns 12; with an array 12 and 13 are appended and 13 is returned.
    if (edges == nullptr) return found;
    edges->Add(found);
  }
  return found;
}

gcFace_w* gcFace_w::connectingFace(gcFace_w* f1, gcFace_w* f2) {
  const FinData d1 = finData(gc_tagOf(f1), true);
  if (!d1.ok) return nullptr;
  const FinData d2 = finData(gc_tagOf(f2), true);
  if (!d2.ok) return nullptr;
  for (int a : d1.partners) {
    // Zero marks a fin with no face across it. Without this skip, two open faces would match on 0
    // and return null before a real common neighbour was tried.
    if (a == 0) continue;
    if (contains(d2.partners, a)) return gc_wrap<gcFace_w>(a);
  }
  return nullptr;
}

int gcFace_w::getCommonEdges(suPtrArray* faces, suPtrArray* edges, int all) {
  if (faces == nullptr || edges == nullptr) return 0;
  // Stays 1 for an empty list of faces. Once a face without a shared edge sets it to 0 the loop
  // still goes on, so the remaining faces add their edges.
  int result = 1;
  for (int i = 0; i < faces->GetSize(); ++i) {
    const gcFace_w* f = static_cast<const gcFace_w*>(faces->GetAt(i));
    gcEdge_w* e = nullptr;
    if (all != 0) {
      e = commonEdge(f, this, edges);
    } else {
      e = commonEdge(f, this, nullptr);
      // Null is added too, which keeps one entry per face: if edges came in empty, edge i belongs
      // to face i. The branch above gives no such pairing, as a face may add several edges or
      // none.
      edges->Add(e);
    }
    if (e == nullptr) result = 0;
  }
  return result;
}

void gcFace_w::doForAllCoEdgesIf(gcCoEdgeAction_f action, void* actionData, int n,
                                 gcCoEdgeFilter_f filter, void* filterData) {
  if (action == nullptr) return;
  // The coedges are read first; the host's functions run without the lock.
  const FinData d = finData(tag(), false);
  // The list is a snapshot, so what an action does to the face does not change which fins are
  // visited.
  for (int fin : d.fins) {
    gcCoEdge_w* c = gc_wrap<gcCoEdge_w>(fin);
    if (filter == nullptr || filter(c, filterData, actionData, n) != 0) action(c, actionData, n);
  }
}

void gcFace_w::doForAllEdgesIf(gcEdgeAction_f action, void* actionData, gcEdgeFilter_f filter,
                               void* filterData) {
  if (action == nullptr) return;
  // The edges are read once, before the first callback, and the walk keeps to that list.
  for (int e : faceEdges(tag())) {
    gcEdge_w* edge = gc_wrap<gcEdge_w>(e);
    // A filter's 0 passes over this edge only, while an action's 0 ends the walk. With three
    // edges, a filter refusing the first and an action returning 0 on the second, the third is
    // never seen.
    if (filter != nullptr && filter(edge, filterData, actionData) == 0) continue;
    if (action(edge, actionData) == 0) return;
  }
}
