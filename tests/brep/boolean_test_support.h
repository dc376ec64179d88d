// Real bodies for the Boolean driver and mass property tests: boxes and
// cylinders placed by their base centre, checked and measured.
#pragma once

#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/engine_test_support.h"
#include "session/gcTag.h"

namespace booltest {

const double kPi = std::acos(-1.0);

// A box of w x d x h whose base face is centred on (x, y, z): x in
// [x - w/2, x + w/2], y in [y - d/2, y + d/2], z in [z, z + h].
inline gcBody_w* box(double w, double d, double h, double x = 0, double y = 0, double z = 0) {
  double v[9] = {x, y, z, 0, 0, 1, w, d, h};
  gcBody_w* b = gcBody_w::createBodyFromBox(v);
  EXPECT_NE(b, nullptr);
  return b;
}

// A cylinder standing on (x, y, z) along z.
inline gcBody_w* cylinder(double r, double h, double x = 0, double y = 0, double z = 0) {
  gcBody_w* b = gcBody_w::createCylindricalSolid(mgPoint_c(x, y, z), mgUnitVector_c(0, 0, 1), r, h);
  EXPECT_NE(b, nullptr);
  return b;
}

inline bool alive(const void* w) {
  PK_LOGICAL_t is = 0;
  PK_ENTITY_is(gc_tagOf(w), &is);
  return is != 0;
}

inline double volumeOf(gcBody_w* b) {
  double v = -1;
  EXPECT_EQ(b->getVolume(&v, 0.999999), 1);
  return v;
}

// 0 when the kernel's full check finds no fault.
inline int faultOf(gcBody_w* b) { return b->genericCheck(4095, nullptr); }

inline std::vector<int> facesOf(gcBody_w* b) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(gc_tagOf(b), &n, &tags), KERR_ok);
  std::vector<int> out(tags, tags + n);
  PK_MEMORY_free(tags);
  return out;
}

inline std::vector<int> edgesOf(gcBody_w* b) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_BODY_ask_edges(gc_tagOf(b), &n, &tags), KERR_ok);
  std::vector<int> out(tags, tags + n);
  PK_MEMORY_free(tags);
  return out;
}

// The entity's box: low corner then high corner.
inline std::vector<double> boxOf(int entity) {
  std::vector<double> b(6, 0.0);
  int ifail = -1;
  ENBXEN(&entity, b.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return b;
}

}  // namespace booltest
