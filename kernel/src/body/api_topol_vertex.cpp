// Vertex queries: body, faces, edges with their orientation, point.
#include <algorithm>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;
namespace topol = noxk::topol;

namespace {

using EdgeAt = noxk::EdgeAtVertex;

// Passes on a reference without copying, so callers must finish reading the list before anything
// changes the view it comes from.
const std::vector<EdgeAt>& edgesAt(const topol::Sub& v) { return v.view().edgesAtVertex(v.index); }

}  // namespace

extern "C" {

// The body's tag comes straight from the reference the lookup fills in; a failed lookup leaves 0
// in `body`.
PK_ERROR_code_t PK_VERTEX_ask_body(PK_ENTITY_t vertex, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_VERTEX_ask_body", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    topol::Sub v;
    if (int code = topol::find(vertex, PK_CLASS_vertex, &v)) return code;
    *body = v.ref.bodyTag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_VERTEX_ask_faces(PK_ENTITY_t vertex, int* n, PK_ENTITY_t** faces) {
  NOXK_PK_ENTRY("PK_VERTEX_ask_faces", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    // Only `n` is mandatory; a null `faces` is not an error.
    if (faces) *faces = nullptr;
    topol::Sub v;
    if (int code = topol::find(vertex, PK_CLASS_vertex, &v)) return code;
    // Holds face positions, not tags, each kept once however many edges lead to it: at a cube's
    // corner three edges with two faces each give six hits but three entries.
    std::vector<int> at;
    for (const EdgeAt& e : edgesAt(v))
      for (int f : v.view().facesOfEdge(e.edge))
        if (std::find(at.begin(), at.end(), f) == at.end()) at.push_back(f);
    // Sorting by position makes the answer independent of the order of the edges around the
    // vertex.
    std::sort(at.begin(), at.end());
    std::vector<int> tags;
    for (int f : at) tags.push_back(v.tagAt(PK_CLASS_face, f));
    return topol::handOut(tags, n, faces);
  });
}

PK_ERROR_code_t PK_VERTEX_ask_oriented_edges(PK_ENTITY_t vertex, int* n, PK_ENTITY_t** edges,
                                             int** orients) {
  NOXK_PK_ENTRY("PK_VERTEX_ask_oriented_edges", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (edges) *edges = nullptr;
    if (orients) *orients = nullptr;
    topol::Sub v;
    if (int code = topol::find(vertex, PK_CLASS_vertex, &v)) return code;
    const std::vector<EdgeAt>& at = edgesAt(v);
    // Both lists grow in the same loop, so entry i of `orients` belongs to entry i of `edges`.
    // Repeated edges are not merged here, unlike the faces above.
    std::vector<int> tags, flags;
    for (const EdgeAt& e : at) {
      tags.push_back(v.tagAt(PK_CLASS_edge, e.edge));
      flags.push_back(e.orient);
    }
    // With no edges at the vertex nothing is allocated and `orients` stays null.
    if (orients && !flags.empty()) {
      int* a = noxk::newCallerArray<int>(flags.size());
      std::copy(flags.begin(), flags.end(), a);
      *orients = a;
    }
    try {
      return topol::handOut(tags, n, edges);
    } catch (...) {
      // Nothing is handed out when the second array cannot be had.
      if (orients && *orients) noxk::releaseCallerArray(*orients);
      // Cleared after the release so that the caller is not left with a dangling pointer.
      if (orients) *orients = nullptr;
      throw;
    }
  });
}

void IDPOFV(const PK_ENTITY_t* vertex, PK_ENTITY_t* point, int* ifail) {
  NOXK_KI_ENTRY("IDPOFV", ifail, true, [&]() -> int {
    // The tag itself arrives by pointer, so it is checked before the lookup reads it.
    if (!vertex || !point) return KERR_null_argument;
    *point = 0;
    topol::Sub v;
    if (int code = topol::find(*vertex, PK_CLASS_vertex, &v)) return code;
    *point = topol::vertexPoint(Session::get(), v);
    return KERR_ok;
  });
}

}  // extern "C"
