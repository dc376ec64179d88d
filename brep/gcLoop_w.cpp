/*
 * Answers topology and measurement queries about one loop by passing its tag to the modelling
 * kernel and turning the returned tags into wrapper pointers. Single-entity queries go through
 * loopTag, and the fin-based ones start from finTags. Tag arrays from the kernel are temporary:
 * each method frees its own and hands out a separate wrapper array. Failures come back as 0 or
 * null, so callers get no error code.
 */
#include "brep/gcLoop_w.h"

#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcVertex_w.h"
#include "session/detail/gcListCalls.h"

using gc_detail::askTags;
using gc_detail::freeKernelArray;

namespace {

// Folds a null loop and a failed kernel call into tag 0, so callers can pass the result straight
// to gc_wrap.
template <class Call>
int loopTag(int loop, Call&& call) {
  if (loop == 0) return 0;
  int out = 0;
  if (gc_kernelCall([&] { return call(loop, &out); }) != KERR_ok) return 0;
  return out;
}

int loopKind(int loop) {
  if (loop == 0) return 0;
  int kind = 0, ifail = 0;
  // ENLOTY reports through ifail, not a return value, so success is tested there. Kind 0 therefore
  // means unknown.
  gc_kernelCall([&] { ENLOTY(&loop, &kind, &ifail); });
  return ifail == 0 ? kind : 0;
}

// The fins' tags; -1 on failure.
int finTags(int loop, int** tags) {
  *tags = nullptr;
  // The tags pointer is already null here, so callers can run the same cleanup on every path.
  if (loop == 0) return -1;
  return askTags([&](int* n, int** a) { return PK_LOOP_ask_fins(loop, n, a); }, tags);
}

// The edge of each fin.
gcEdge_w** edgesOfFins(int n, const int* fins) {
  // Slots start at 0 and are filled by fin index, which keeps the edges parallel to the fins.
  std::vector<int> edges(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    const int fin = fins[i];
    gc_kernelCall([&] { return PK_FIN_ask_edge(fin, &edges[static_cast<std::size_t>(i)]); });
  }
  return gc_detail::wrapperArray<gcEdge_w>(n, edges.data());
}

// The edge's length from the kernel's mass properties at its default
// accuracy; 0 when the kernel gives none, so that a sum stays meaningful.
double edgeLength(int edge) {
  const int nopts = 0;
  const double accuracy = -1.0;
  int periphery = 0, amount = 0, mass = 0, centre = 0, inertia = 0, ifail = 0;
  gc_kernelCall([&] {
    MASSPR(&edge, &nopts, nullptr, &accuracy, &periphery, &amount, &mass, &centre, &inertia,
           &ifail);
  });
  double length = 0.0;
  if (ifail == 0 && !gc_detail::listGetReals(amount, 1, 1, &length)) length = 0.0;
  // The lists are deleted even after a failure. Starting the tags at 0 lets this loop skip any
  // that were not created.
  for (int list : {periphery, amount, mass, centre, inertia})
    if (list != 0) gc_detail::listDelete(list);
  return length;
}

}  // namespace

gcFace_w* gcLoop_w::face() const { return gc_wrap<gcFace_w>(loopTag(tag(), PK_LOOP_ask_face)); }

gcBody_w* gcLoop_w::getBody() const { return gc_wrap<gcBody_w>(loopTag(tag(), PK_LOOP_ask_body)); }

gcCoEdge_w* gcLoop_w::getFirstCoEdge() const {
  return gc_wrap<gcCoEdge_w>(loopTag(tag(), PK_LOOP_ask_first_fin));
}

gcLoop_w* gcLoop_w::getNextInFace() const {
  return gc_wrap<gcLoop_w>(loopTag(tag(), PK_LOOP_ask_next_in_face));
}

int gcLoop_w::getCoEdges(gcCoEdge_w*** fins) const {
  int* tags = nullptr;
  const int n = finTags(tag(), &tags);
  // A null output asks for the count alone, and the -1 of a failed query becomes 0.
  if (n <= 0 || fins == nullptr) {
    freeKernelArray(tags);
    return n < 0 ? 0 : n;
  }
  gcCoEdge_w** out = gc_detail::wrapperArray<gcCoEdge_w>(n, tags);
  freeKernelArray(tags);
  if (out == nullptr) return 0;
  *fins = out;
  return n;
}

// The return value is 1 even on failure; only a count of 0 shows it.
int gcLoop_w::getCoEdges(int* count, gcCoEdge_w*** fins) const {
  const int n = getCoEdges(fins);
  if (count) *count = n;
  return 1;
}

int gcLoop_w::getEdges(gcEdge_w*** edges) const {
  const int loop = tag();
  if (loop == 0) return 0;
  if (edges == nullptr) {
    int n = 0;
    gc_kernelCall([&] { return PK_LOOP_ask_fins(loop, &n, nullptr); });
    return n;
  }
  int* tags = nullptr;
  const int n = finTags(loop, &tags);
  if (n <= 0) {
    freeKernelArray(tags);
    return n < 0 ? 0 : n;
  }
  gcEdge_w** out = edgesOfFins(n, tags);
  freeKernelArray(tags);
  if (out == nullptr) return 0;
  *edges = out;
  return n;
}

int gcLoop_w::getEdges(int* count, gcEdge_w*** edges) const {
  int* tags = nullptr;
  int n = finTags(tag(), &tags);
  if (n > 0 && edges != nullptr) {
    gcEdge_w** out = edgesOfFins(n, tags);
    // If wrapping fails, the count drops to 0 so that it never promises an array that was not
    // delivered.
    if (out == nullptr) n = 0;
    else *edges = out;
  }
  freeKernelArray(tags);
  if (count) *count = n < 0 ? 0 : n;
  return 1;
}

double gcLoop_w::getPerimeter() const {
  int* tags = nullptr;
  const int n = finTags(tag(), &tags);
  double sum = 0.0;
  // With n at -1 the loop does not run and the sum stays 0. Fins on edges of length 5, 5 and 2
  // give 12.
  for (int i = 0; i < n; ++i) {
    const int fin = tags[i];
    int edge = 0;
    if (gc_kernelCall([&] { return PK_FIN_ask_edge(fin, &edge); }) == KERR_ok)
      sum += edgeLength(edge);
  }
  freeKernelArray(tags);
  return sum;
}

int gcLoop_w::isHole() const { return loopKind(tag()) == TOKEN_LOOP_hole ? 1 : 0; }

int gcLoop_w::isPeripheral() const { return loopKind(tag()) == TOKEN_LOOP_peripheral ? 1 : 0; }

// A failed kind query gives 0 here too: an unknown loop is not claimed to be
// anything.
int gcLoop_w::isNotHole() const {
  // Any known kind except hole gives 1, so this is wider than isPeripheral.
  const int kind = loopKind(tag());
  return kind != 0 && kind != TOKEN_LOOP_hole ? 1 : 0;
}

int gcLoop_w::getVertices(gcVertex_w*** vertices) const {
  const int loop = tag();
  if (loop == 0) return 0;
  int* tags = nullptr;
  const int n = askTags([&](int* c, int** a) { return PK_LOOP_ask_vertices(loop, c, a); }, &tags);
  if (n <= 0) {
    freeKernelArray(tags);
    return 0;
  }
  gcVertex_w** out = gc_detail::wrapperArray<gcVertex_w>(n, tags);
  freeKernelArray(tags);
  if (out == nullptr) return 0;
  // Without an output pointer nobody else would own the wrapper array, so it is freed here and
  // only the count is returned.
  if (vertices) *vertices = out;
  else freeKernelArray(out);
  return n;
}

gcVertex_w* gcLoop_w::getMinTolVertex(double* tolerance) const {
  gcVertex_w** vertices = nullptr;
  const int n = getVertices(&vertices);
  double best = 1e100;
  gcVertex_w* result = nullptr;
  for (int i = 0; i < n; ++i) {
    // A vertex that reports no tolerance keeps a value above any best.
    double tol = 2e100;
    vertices[i]->getTol(&tol);
    // The strict comparison keeps the first among equals: tolerances 2e100, 1e-5, 1e-6, 1e-6
    // select the third vertex.
    if (tol < best) {
      best = tol;
      result = vertices[i];
    }
  }
  // Only the array goes; result is a pointer copied out of it and stays usable.
  freeKernelArray(vertices);
  if (tolerance) *tolerance = best;
  return result;
}
