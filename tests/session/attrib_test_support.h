// Helpers of the attribute tests: owners, and reading attribute arrays back
// as plain vectors (freeing the kernel arrays).
#pragma once

#include "engine_test_support.h"

#include "brep/gcBody_w.h"
#include "session/gcAttrib_w.h"
#include "session/gcTag.h"

#include <vector>

namespace attribtest {

// Makes kernel entities for the attribute tests and turns kernel answers into plain vectors of
// wrappers. The makers call the kernel, check its error code and wrap the new tag; the list
// helpers pass their tag arrays to wrapAll, and attribute arrays go through collect, both of which
// free the array after copying it. A kernel session must be running. Failed checks are recorded
// but do not stop the helper.
inline gcTopEnt_w* makeLine(double x = 0.0) {
  const double root[3] = {x, 0.0, 0.0}, dir[3] = {0.0, 0.0, 1.0};
  int tag = 0, ifail = -1;
  CRLICU(root, dir, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcTopEnt_w>(tag);
}

// The kernel is asked about the tag behind the wrapper, and a failed query counts as not alive.
inline bool alive(const void* wrapper) {
  PK_LOGICAL_t is = 0;
  return PK_ENTITY_is(gc_tagOf(wrapper), &is) == KERR_ok && is != 0;
}

// The wrappers of a getAll answer; the array is freed, and the count must
// match it.
template <class W>
std::vector<W*> collect(int n, W** array) {
  EXPECT_EQ(n == 0, array == nullptr);
  // A negative count yields an empty vector instead of a range that ends before it starts.
  std::vector<W*> out(array, array + (n > 0 ? n : 0));
  // The array is released even when it is null, and that call must report success too.
  EXPECT_EQ(gcAttrib_w::freeAttribList(reinterpret_cast<gcAttrib_w**>(array)), 1);
  return out;
}

inline std::vector<gcAttrib_w*> onEntity(gcTopEnt_w* owner, gcAttribDef_w* def) {
  gcAttrib_w** a = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(owner, def, &a);
  return collect(n, a);
}

template <class B>
std::vector<gcAttrib_w*> inBody(B* body, gcAttribDef_w* def) {
  gcAttrib_w** a = nullptr;
  // The cast is unchecked, so B has to be a wrapper that really stands for a body.
  const int n = gcAttrib_w::getAllFromBody(reinterpret_cast<gcBody_w*>(body), def, &a);
  return collect(n, a);
}

}  // namespace attribtest

namespace attribtest {

// A box of 10 x 20 x 30 standing on the origin: 6 faces, 12 edges, 8
// vertices.
inline gcBody_w* makeBox(double x = 0.0) {
  const double point[3] = {x, 0.0, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  const double width = 10.0, depth = 20.0, height = 30.0;
  int body = 0, ifail = -1;
  CRBXSO(point, axis, &width, &depth, &height, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcBody_w>(body);
}

inline std::vector<gcTopEnt_w*> wrapAll(int n, int* tags) {
  std::vector<gcTopEnt_w*> out;
  for (int i = 0; i < n; ++i) out.push_back(gc_wrap<gcTopEnt_w>(tags[i]));
  // The tag array is used up here; callers must not read or free it afterwards.
  PK_MEMORY_free(tags);
  return out;
}

inline std::vector<gcTopEnt_w*> facesOf(const gcBody_w* body) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(gc_tagOf(body), &n, &tags), KERR_ok);
  return wrapAll(n, tags);
}

inline std::vector<gcTopEnt_w*> edgesOf(const gcBody_w* body) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_BODY_ask_edges(gc_tagOf(body), &n, &tags), KERR_ok);
  return wrapAll(n, tags);
}

inline std::vector<gcTopEnt_w*> verticesOf(const gcBody_w* body) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_BODY_ask_vertices(gc_tagOf(body), &n, &tags), KERR_ok);
  return wrapAll(n, tags);
}

inline std::vector<gcTopEnt_w*> loopsOf(const gcTopEnt_w* face) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_FACE_ask_loops(gc_tagOf(face), &n, &tags), KERR_ok);
  return wrapAll(n, tags);
}

inline gcBody_w* copyOf(const gcBody_w* body) {
  int original = gc_tagOf(body), copy = 0, ifail = -1;
  COPYEN(&original, &copy, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcBody_w>(copy);
}

}  // namespace attribtest
