// A kernel session for the wrapper, list and guard tests, with small makers
// of free entities and a liveness probe that goes straight to the kernel.
#pragma once

#include "frustrum_test_support.h"
#include "kernel/api/nox_test_hooks.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcTag.h"
#include "session/gcTopEnt_w.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace wrtest {

inline bool alive(int tag) {
  PK_LOGICAL_t is = 0;
  return PK_ENTITY_is(tag, &is) == KERR_ok && is != 0;
}
inline bool alive(const void* wrapper) { return alive(gc_tagOf(wrapper)); }

inline gcTopEnt_w* makeLine(double x = 0.0) {
  const double root[3] = {x, 0.0, 0.0}, dir[3] = {0.0, 0.0, 1.0};
  int tag = 0, ifail = -1;
  CRLICU(root, dir, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcTopEnt_w>(tag);
}

inline gcTopEnt_w* makePoint(double x = 0.0) {
  const double xyz[3] = {x, 1.0, 2.0};
  int tag = 0, ifail = -1;
  CRCAPO(xyz, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcTopEnt_w>(tag);
}

// An axis-aligned box solid with its low corner at the origin.
inline int makeBox(double w = 1.0, double d = 2.0, double h = 3.0) {
  const double base[3] = {w / 2, d / 2, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  int body = 0, ifail = -1;
  CRBXSO(base, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

// The body's faces (or edges) straight from the kernel, in its order.
inline std::vector<int> facesOf(int body) {
  int n = 0;
  int* faces = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(body, &n, &faces), KERR_ok);
  std::vector<int> out(faces, faces + n);
  PK_MEMORY_free(faces);
  return out;
}
inline std::vector<int> edgesOf(int body) {
  int n = 0;
  int* edges = nullptr;
  EXPECT_EQ(PK_BODY_ask_edges(body, &n, &edges), KERR_ok);
  std::vector<int> out(edges, edges + n);
  PK_MEMORY_free(edges);
  return out;
}

// A bare kernel tag list holding the given tags.
inline int makeTagList(std::initializer_list<int> tags) {
  const int type = LIST_TYPE_tag, start = 0;
  int list = 0, ifail = -1;
  CRLIST(&type, &list, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  const int n = static_cast<int>(tags.size());
  if (n > 0) PTTGLI(&list, &start, &n, tags.begin(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

// A null wrapper the compiler cannot see through (a literal null `this`
// draws a warning, though a null wrapper is the null tag by design).
template <class W>
W* nullWrapper() {
  volatile int zero = 0;
  return gc_wrap<W>(zero);
}

inline long calls(const char* name) { return NOXK_call_count(name); }

// Each test starts a fresh session with counts reset.
class WrapperTest : public frtest::KernelSessionTest {
 protected:
  void SetUp() override {
    frtest::KernelSessionTest::SetUp();
    NOXK_reset_call_counts();
  }
};

}  // namespace wrtest
