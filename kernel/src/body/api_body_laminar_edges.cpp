// PK_BODY_find_laminar_edges: the open edges of a body, grouped by the
// vertices they share.
#include <algorithm>
#include <numeric>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

namespace {

// Follows the parent links up to the entry that is its own parent, pointing entries at their
// grandparents on the way to shorten later walks. With parent {0, 0, 1, 2} and i = 3, entry 3 is
// linked to 1, the walk moves to 1, then to 0, and returns 0.
int root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i)
    i = parent[static_cast<std::size_t>(i)] =
        parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
  return i;
}

}  // namespace

extern "C" {

// The edges come back as one flat array, group after group, with counts giving the group lengths.
// Counts of 3 and 4 put the first group at edges[0] to edges[2] and the second at edges[3] to
// edges[6].
PK_ERROR_code_t PK_BODY_find_laminar_edges(PK_ENTITY_t body, int* n_groups, int** counts,
                                           PK_ENTITY_t** edges) {
  NOXK_PK_ENTRY("PK_BODY_find_laminar_edges", true, [&]() -> int {
    if (!n_groups) return KERR_null_argument;
    *n_groups = 0;
    if (counts) *counts = nullptr;
    if (edges) *edges = nullptr;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, body, &code);
    if (!b) return code;
    noxk::TopologyView& view = b->view();
    const int n = static_cast<int>(view.edges().size());
    std::vector<int> open;
    for (int i = 0; i < n; ++i)
      if (view.facesOfEdge(i).size() == 1) open.push_back(i);
    // Edges meeting at a vertex belong to one group.
    std::vector<int> parent(open.size());
    // Entries of parent are positions in open, not edge indices in the view. Each edge starts as a
    // group of its own.
    std::iota(parent.begin(), parent.end(), 0);
    // Holds, for each vertex, the first open edge found there, or -1 before one is found.
    std::vector<int> groupOfVertex(view.vertices().size(), -1);
    for (std::size_t k = 0; k < open.size(); ++k)
      for (int v : {view.edgeStart(open[k]), view.edgeEnd(open[k])}) {
        // An end without a vertex joins the edge to nothing.
        if (v < 0) continue;
        int& g = groupOfVertex[static_cast<std::size_t>(v)];
        if (g < 0) {
          g = static_cast<int>(k);
        } else {
          // The roots are linked, not the edges themselves, so whole groups merge. A closed edge
          // meets its own entry at its second end, and its root is simply linked to itself.
          parent[static_cast<std::size_t>(root(parent, static_cast<int>(k)))] = root(parent, g);
        }
      }
    std::vector<int> roots;
    std::vector<std::vector<int>> groups;
    // Needs the joining finished, since a root can change until then. Groups come out in the order
    // of their first open edge.
    for (std::size_t k = 0; k < open.size(); ++k) {
      const int r = root(parent, static_cast<int>(k));
      auto at = std::find(roots.begin(), roots.end(), r);
      if (at == roots.end()) {
        roots.push_back(r);
        groups.emplace_back();
        at = roots.end() - 1;
      }
      groups[static_cast<std::size_t>(at - roots.begin())].push_back(
          noxk::subEntityTagAt(s, body, *b, PK_CLASS_edge, open[k]));
    }
    if (groups.empty()) return KERR_ok;
    // Taken first, so it has to be given back if the second allocation throws.
    int* c = counts ? noxk::newCallerArray<int>(groups.size()) : nullptr;
    PK_ENTITY_t* e = nullptr;
    if (edges) {
      try {
        e = noxk::newCallerArray<PK_ENTITY_t>(open.size());
      } catch (...) {
        noxk::releaseCallerArray(c);
        throw;
      }
    }
    std::size_t at = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (c) c[g] = static_cast<int>(groups[g].size());
      for (int tag : groups[g])
        if (e) e[at++] = tag;
    }
    // The caller's pointers are set once both arrays are filled, so a throw above leaves them
    // null.
    if (counts) *counts = c;
    if (edges) *edges = e;
    *n_groups = static_cast<int>(groups.size());
    return KERR_ok;
  });
}

}  // extern "C"
