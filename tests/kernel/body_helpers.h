// Small helpers for the body tests: making primitives and reading the
// topology lists the kernel hands out.
#pragma once

#include "support/kernel_fixture.h"

#include <vector>

namespace bodytest {

inline int box(double w = 10, double d = 20, double h = 30, double x = 0, double y = 0,
               double z = 0) {
  const double p[3] = {x, y, z}, axis[3] = {0, 0, 1};
  int body = 0, ifail = -1;
  CRBXSO(p, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

inline int cylinder(double r, double h, double x = 0, double y = 0, double z = 0,
                    double ax = 0, double ay = 0, double az = 1) {
  const double p[3] = {x, y, z}, axis[3] = {ax, ay, az};
  int body = 0, ifail = -1;
  CRCYSO(p, axis, &r, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

using AskList = PK_ERROR_code_t (*)(PK_ENTITY_t, int*, PK_ENTITY_t**);

// The entities a list query gives, with the kernel array freed again.
inline std::vector<int> ask(AskList query, int entity) {
  int n = -1;
  PK_ENTITY_t* a = nullptr;
  EXPECT_EQ(query(entity, &n, &a), KERR_ok);
  std::vector<int> out(a, a + (n > 0 ? n : 0));
  EXPECT_EQ(PK_MEMORY_free(a), KERR_ok);
  return out;
}

inline int count(AskList query, int entity) { return static_cast<int>(ask(query, entity).size()); }

inline bool alive(int tag) {
  PK_LOGICAL_t is = 0;
  PK_ENTITY_is(tag, &is);
  return is != 0;
}

inline int identifier(int tag) {
  int id = 0;
  EXPECT_EQ(PK_ENTITY_ask_identifier(tag, &id), KERR_ok);
  return id;
}

inline int classOf(int tag) {
  PK_CLASS_t c = 0;
  EXPECT_EQ(PK_ENTITY_ask_class(tag, &c), KERR_ok);
  return c;
}

inline std::vector<double> boxOf(int entity) {
  std::vector<double> b(6, 0.0);
  int ifail = -1;
  ENBXEN(&entity, b.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return b;
}

}  // namespace bodytest
