// A face's place in its body: body, neighbour in the body's order, loops,
// edges, vertices and the faces across its fins.
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

namespace {

// Copies the values into a new array for the caller. A null array means this output was not asked
// for, so nothing is allocated. *array is cleared before the allocation, so that the caller finds
// null there if newCallerArray throws.
template <class T>
void handOut(const std::vector<T>& values, T** array) {
  if (!array) return;
  *array = nullptr;
  if (values.empty()) return;
  T* a = noxk::newCallerArray<T>(values.size());
  std::copy(values.begin(), values.end(), a);
  *array = a;
}

// The face's visible edges (indices into the view's edges) in the order
// their first fin comes.
std::vector<int> edgesOf(noxk::FaceRef& f) {
  // The walk lists an edge once for each of its fins, and firstOfEach drops the repeats: fins on
  // edges 4, 7, 4, 9 give 4, 7, 9.
  noxk::TopologyView& v = f.view();
  std::vector<int> all;
  for (int l : v.loopsOfFace(f.index))
    for (int fi : v.loops()[static_cast<std::size_t>(l)].fins)
      all.push_back(v.fins()[static_cast<std::size_t>(fi)].edgeIndex);
  return noxk::topol::firstOfEach(all);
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
    // Indices end at count - 1: with 6 faces, the face at index 5 tests 6 < 6, so *next stays 0
    // and the call still succeeds. That 0 ends a walk through the faces.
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
    // A face without loops is no error: *loop stays 0 and the code is KERR_ok.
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
    for (int e : edgesOf(f))
      tags.push_back(
          noxk::subEntityTagAt(Session::get(), f.ref.bodyTag, *f.ref.body, PK_CLASS_edge, e));
    // The count is written after handOut, so if the allocation throws, *n is still 0 and matches
    // the null array. With edges null the caller gets just the count.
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
    // Start then end of each edge as the body holds it; hidden vertices
    // (a ring edge's) are none to callers.
    std::vector<int> all;
    for (int e : edgesOf(f)) {
      // An edge held reversed gives its ends the other way round: start 3 and end 8 go in as 8, 3.
      const bool reversed = v.edges()[static_cast<std::size_t>(e)].Orientation() == TopAbs_REVERSED;
      const int a = v.edgeStart(e), b = v.edgeEnd(e);
      for (int vx : {reversed ? b : a, reversed ? a : b})
        if (vx >= 0) all.push_back(vx);
    }
    std::vector<int> tags;
    // Neighbouring edges share vertices: edges 2-5, 5-8 and 8-2 collect 2, 5, 5, 8, 8, 2, which
    // comes down to 2, 5, 8.
    for (int vx : noxk::topol::firstOfEach(all))
      tags.push_back(
          noxk::subEntityTagAt(Session::get(), f.ref.bodyTag, *f.ref.body, PK_CLASS_vertex, vx));
    handOut(tags, vertices);
    *n = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

// Fills four parallel arrays in loop order, where entry i of each belongs to the same fin. Edges
// are not reduced to distinct ones, so an edge that two fins of the face use is listed twice,
// unlike in PK_FACE_ask_edges. Each array may be null, n may not.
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
        // An edge that bounds just this face leaves other at -1 and gives partner 0, which keeps
        // the arrays aligned. Where several other faces meet at the edge, the last one in
        // facesOfEdge is taken.
        int other = -1;
        for (int g : v.facesOfEdge(fin.edgeIndex))
          if (g != f.index) other = g;
        partnerTags.push_back(
            other < 0 ? 0
                      : noxk::subEntityTagAt(s, f.ref.bodyTag, *f.ref.body, PK_CLASS_face, other));
      }
    }
    // All or nothing: memory refused half way must not leave arrays behind.
    try {
      handOut(finTags, fins);
      handOut(edgeTags, edges);
      handOut(senseFlags, senses);
      handOut(partnerTags, partners);
    } catch (const noxk::Aborted&) {
      // handOut nulls its output before allocating, so a non-null pointer here is an array already
      // handed out. If the third allocation throws, fins and edges are released, while senses and
      // partners are still null. *n has not been written yet and stays 0.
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
