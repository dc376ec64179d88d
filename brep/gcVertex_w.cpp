#include "brep/gcVertex_w.h"

#include <vector>

#include "brep/detail/gcOrientedEdges.h"
#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "session/gcEntityList_c.h"

using gc_detail::freeKernelArray;

namespace {

// One fin per oriented edge: the one whose sense differs from the edge's
// flag, which is the fin that starts at the vertex.
std::vector<gcCoEdge_w*> startingFins(int vertex) {
  const gc_detail::gcOrientedEdges_s at = gc_detail::orientedEdgesAt(vertex);
  std::vector<gcCoEdge_w*> out;
  for (std::size_t i = 0; i < at.edges.size(); ++i) {
    gcCoEdge_w* fin = gc_wrap<gcEdge_w>(at.edges[i])->coEdge();
    if (fin != nullptr && fin->sameDirectionAsEdge() == at.orients[i]) fin = fin->partner();
    // A wire edge has no fin, and a sheet's boundary edge none that starts here.
    if (fin != nullptr) out.push_back(fin);
  }
  return out;
}

}  // namespace

mgPoint_c gcVertex_w::point() const {
  int vertex = tag();
  if (vertex == 0) return mgPoint_c();
  int point = 0, ifail = 0;
  gc_kernelCall([&] { IDPOFV(&vertex, &point, &ifail); });
  double xyz[3] = {0.0, 0.0, 0.0};
  if (ifail == 0) gc_kernelCall([&] { OUTPOI(&point, xyz, &ifail); });
  return mgPoint_c(xyz);
}

gcBody_w* gcVertex_w::getBody() const {
  const int vertex = tag();
  if (vertex == 0) return nullptr;
  int body = 0;
  if (gc_kernelCall([&] { return PK_VERTEX_ask_body(vertex, &body); }) != KERR_ok) return nullptr;
  return gc_wrap<gcBody_w>(body);
}

int gcVertex_w::getTol(double* tolerance) const {
  int vertex = tag();
  if (vertex == 0 || tolerance == nullptr) return 1;
  int ifail = 0;
  gc_kernelCall([&] { OUTLEN(&vertex, tolerance, &ifail); });
  return 1;
}

int gcVertex_w::setTol(double tolerance) {
  const int vertex = tag();
  if (vertex == 0) return 0;
  return gc_kernelCall([&] { return PK_VERTEX_set_precision(vertex, tolerance); }) == KERR_ok ? 1
                                                                                              : 0;
}

int gcVertex_w::getEdges(gcEntityList_c* edges) const {
  const gc_detail::gcOrientedEdges_s at = gc_detail::orientedEdgesAt(tag());
  const int n = static_cast<int>(at.edges.size());
  if (edges != nullptr && n > 0) edges->addTags(n, at.edges.data());
  return n;
}

int gcVertex_w::getFaces(gcEntityList_c* faces) const {
  const int vertex = tag();
  if (vertex == 0) return 0;
  int* tags = nullptr;
  const int n = gc_detail::askTags(
      [&](int* c, int** a) { return PK_VERTEX_ask_faces(vertex, c, a); }, &tags);
  if (faces != nullptr && n > 0) faces->addTags(n, tags);
  freeKernelArray(tags);
  return n < 0 ? 0 : n;
}

int gcVertex_w::getCoEdges(gcEntityList_c* fins) const {
  const std::vector<gcCoEdge_w*> found = startingFins(tag());
  if (fins != nullptr)
    for (gcCoEdge_w* f : found) fins->add(f);
  return static_cast<int>(found.size());
}

int gcVertex_w::getOrientedCoEdges(gcEntityList_c* fins) const {
  const std::vector<gcCoEdge_w*> found = startingFins(tag());
  const int n = static_cast<int>(found.size());
  if (fins == nullptr) return n;
  if (n <= 2) {
    for (gcCoEdge_w* f : found) fins->add(f);
    return n;
  }
  // Walking round: the fin that ends at the vertex before the current one
  // in its loop has a partner that starts at the vertex in the next face.
  std::vector<gcCoEdge_w*> walk;
  gcCoEdge_w* current = found[0];
  for (int i = 0; i < n && current != nullptr; ++i) {
    bool seen = false;
    for (gcCoEdge_w* w : walk) seen = seen || w == current;
    if (seen) break;
    walk.push_back(current);
    gcCoEdge_w* before = current->previous();
    current = before ? before->partner() : nullptr;
  }
  // A sheet's boundary ends the walk early: the fins it did not reach follow.
  for (gcCoEdge_w* f : found) {
    bool seen = false;
    for (gcCoEdge_w* w : walk) seen = seen || w == f;
    if (!seen && static_cast<int>(walk.size()) < n) walk.push_back(f);
  }
  for (gcCoEdge_w* f : walk) fins->add(f);
  return n;
}
