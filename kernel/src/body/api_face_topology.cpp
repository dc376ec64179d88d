// A face's place in its body: body, neighbour in the body's order, loops,
// edges, vertices and the faces across its fins.
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

namespace {

template <class T>
void handOut(const std::vector<T>& values, T** array) {
  if (!array) return;
  *array = nullptr;
  if (values.empty()) return;
  T* a = noxk::newCallerArray<T>(values.size());
  std::copy(values.begin(), values.end(), a);
  *array = a;
}

// The face's visible edges in the order their first fin comes.
std::vector<noxk::SubKey> edgeKeysOf(noxk::FaceRef& f) {
  noxk::TopologyView& v = f.view();
  std::vector<noxk::SubKey> keys;
  for (int l : v.loopsOfFace(f.index)) {
    for (int fi : v.loops()[static_cast<std::size_t>(l)].fins) {
      noxk::SubKey k =
          noxk::shapeKey(PK_CLASS_edge, v.fins()[static_cast<std::size_t>(fi)].edge);
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
  }
  return keys;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_ask_body(PK_ENTITY_t face, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_FACE_ask_body", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    *body = f.ref.bodyTag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_ask_next_in_body(PK_ENTITY_t face, PK_ENTITY_t* next) {
  NOXK_PK_ENTRY("PK_FACE_ask_next_in_body", true, [&]() -> int {
    if (!next) return KERR_null_argument;
    *next = 0;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    noxk::TopologyView& v = f.view();
    if (f.index + 1 < v.count(PK_CLASS_face))
      *next = noxk::subEntityTagAt(Session::get(), f.ref.bodyTag, *f.ref.body, PK_CLASS_face,
                                   f.index + 1);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_ask_first_loop(PK_ENTITY_t face, PK_ENTITY_t* loop) {
  NOXK_PK_ENTRY("PK_FACE_ask_first_loop", true, [&]() -> int {
    if (!loop) return KERR_null_argument;
    *loop = 0;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    noxk::TopologyView& v = f.view();
    const std::vector<int>& loops = v.loopsOfFace(f.index);
    if (!loops.empty())
      *loop = noxk::subEntityTagAt(Session::get(), f.ref.bodyTag, *f.ref.body, PK_CLASS_loop,
                                   loops.front());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_ask_edges(PK_ENTITY_t face, int* n, PK_ENTITY_t** edges) {
  NOXK_PK_ENTRY("PK_FACE_ask_edges", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (edges) *edges = nullptr;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    std::vector<int> tags;
    for (const noxk::SubKey& k : edgeKeysOf(f))
      tags.push_back(noxk::subEntityTag(Session::get(), f.ref.bodyTag, *f.ref.body, k));
    handOut(tags, edges);
    *n = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_ask_vertices(PK_ENTITY_t face, int* n, PK_ENTITY_t** vertices) {
  NOXK_PK_ENTRY("PK_FACE_ask_vertices", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (vertices) *vertices = nullptr;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    noxk::TopologyView& v = f.view();
    std::vector<noxk::SubKey> keys;
    for (const noxk::SubKey& ek : edgeKeysOf(f)) {
      TopoDS_Edge e = TopoDS::Edge(v.shapeOf(ek));
      for (const TopoDS_Vertex& vx : {TopExp::FirstVertex(e, Standard_True),
                                      TopExp::LastVertex(e, Standard_True)}) {
        if (vx.IsNull()) continue;
        noxk::SubKey k = noxk::shapeKey(PK_CLASS_vertex, vx);
        // Ring edges have no vertices to callers.
        if (v.indexOf(k) < 0) continue;
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
      }
    }
    std::vector<int> tags;
    for (const noxk::SubKey& k : keys)
      tags.push_back(noxk::subEntityTag(Session::get(), f.ref.bodyTag, *f.ref.body, k));
    handOut(tags, vertices);
    *n = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_ask_fin_partners(PK_ENTITY_t face, int* n, PK_ENTITY_t** fins,
                                         PK_ENTITY_t** edges, int** senses,
                                         PK_ENTITY_t** partners) {
  NOXK_PK_ENTRY("PK_FACE_ask_fin_partners", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    for (PK_ENTITY_t** a : {fins, edges, partners})
      if (a) *a = nullptr;
    if (senses) *senses = nullptr;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    Session& s = Session::get();
    noxk::TopologyView& v = f.view();
    std::vector<int> finTags, edgeTags, senseFlags, partnerTags;
    for (int l : v.loopsOfFace(f.index)) {
      for (int fi : v.loops()[static_cast<std::size_t>(l)].fins) {
        const noxk::FinView& fin = v.fins()[static_cast<std::size_t>(fi)];
        finTags.push_back(noxk::subEntityTagAt(s, f.ref.bodyTag, *f.ref.body, PK_CLASS_fin, fi));
        edgeTags.push_back(
            noxk::subEntityTagAt(s, f.ref.bodyTag, *f.ref.body, PK_CLASS_edge, fin.edgeIndex));
        // A fin is positive when it runs the way its edge does, and the
        // edge runs as its OCCT edge runs forward.
        senseFlags.push_back(fin.edge.Orientation() == TopAbs_FORWARD ? 1 : 0);
        int other = -1;
        for (int g : v.facesOfEdge(fin.edgeIndex))
          if (g != f.index) other = g;
        partnerTags.push_back(
            other < 0 ? 0 : noxk::subEntityTagAt(s, f.ref.bodyTag, *f.ref.body, PK_CLASS_face, other));
      }
    }
    // All or nothing: memory refused half way must not leave arrays behind.
    try {
      handOut(finTags, fins);
      handOut(edgeTags, edges);
      handOut(senseFlags, senses);
      handOut(partnerTags, partners);
    } catch (const noxk::Aborted&) {
      for (PK_ENTITY_t** a : {fins, edges, partners})
        if (a && *a) {
          noxk::releaseCallerArray(*a);
          *a = nullptr;
        }
      if (senses && *senses) {
        noxk::releaseCallerArray(*senses);
        *senses = nullptr;
      }
      throw;
    }
    *n = static_cast<int>(finTags.size());
    return KERR_ok;
  });
}

}  // extern "C"
