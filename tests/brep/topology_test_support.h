// Real bodies and their topology for the edge, coedge, loop and vertex tests.
#pragma once

#include <vector>

#include "kernel/api/nox_kernel.h"
#include "session/gcTag.h"
#include "session/wrapper_test_support.h"

namespace toptest {

// A cylinder standing on the origin along z.
inline int makeCylinder(double radius = 1.0, double height = 2.0) {
  const double base[3] = {0.0, 0.0, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  int body = 0, ifail = -1;
  CRCYSO(base, axis, &radius, &height, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

template <class W>
std::vector<W*> wrapped(const std::vector<int>& tags) {
  std::vector<W*> out;
  for (int t : tags) out.push_back(gc_wrap<W>(t));
  return out;
}

inline std::vector<int> verticesOf(int body) {
  int n = 0;
  int* vs = nullptr;
  EXPECT_EQ(PK_BODY_ask_vertices(body, &n, &vs), KERR_ok);
  std::vector<int> out(vs, vs + n);
  PK_MEMORY_free(vs);
  return out;
}

inline std::vector<int> loopsOf(int face) {
  int n = 0;
  int* ls = nullptr;
  EXPECT_EQ(PK_FACE_ask_loops(face, &n, &ls), KERR_ok);
  std::vector<int> out(ls, ls + n);
  PK_MEMORY_free(ls);
  return out;
}

}  // namespace toptest
