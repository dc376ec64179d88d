// Small helpers for the body tests: making primitives and reading the
// topology lists the kernel hands out.
#pragma once

#include <vector>

#include "support/kernel_fixture.h"

namespace bodytest {

inline int box(double w = 10, double d = 20, double h = 30, double x = 0, double y = 0,
               double z = 0) {
  const double p[3] = {x, y, z}, axis[3] = {0, 0, 1};
  int body = 0, ifail = -1;
  CRBXSO(p, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

inline int cylinder(double r, double h, double x = 0, double y = 0, double z = 0, double ax = 0,
                    double ay = 0, double az = 1) {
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

// The values of a kernel list (tags or integers), the list left alone.
inline std::vector<int> tagList(int list) {
  int n = 0, ifail = -1;
  COLIST(&list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> out(static_cast<std::size_t>(n));
  int start = 1;
  if (n > 0) GTTGLI(&list, &start, &n, out.data(), &ifail);
  return out;
}

// The values of a kernel integer list, the list left alone.
inline std::vector<int> intList(int list) {
  int n = 0, ifail = -1;
  COLIST(&list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> out(static_cast<std::size_t>(n));
  int start = 1;
  if (n > 0) GTINLI(&list, &start, &n, out.data(), &ifail);
  return out;
}

inline std::vector<double> realList(int list) {
  int n = 0, ifail = -1;
  COLIST(&list, &n, &ifail);
  std::vector<double> out(static_cast<std::size_t>(n));
  int start = 1;
  if (n > 0) GTRLLI(&list, &start, &n, out.data(), &ifail);
  return out;
}

inline void drop(int tag) {
  int ifail = 0;
  if (tag != 0) DELENT(&tag, &ifail);
}

struct Mass {
  int code = -1;
  double periphery = 0, amount = 0, mass = 0;
  double centre[3] = {0, 0, 0};
  std::vector<double> inertia;
};

// Mass properties at a fine accuracy, the lists deleted again.
inline Mass massOf(int entity, double accuracy = 0.999999) {
  Mass m;
  int opts[2] = {MASS_level_inertia, MASS_periphery}, nopts = 2;
  int lists[5] = {0, 0, 0, 0, 0};
  MASSPR(&entity, &nopts, opts, &accuracy, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
         &m.code);
  if (m.code != KERR_ok) return m;
  m.periphery = realList(lists[0]).at(0);
  m.amount = realList(lists[1]).at(0);
  m.mass = realList(lists[2]).at(0);
  std::vector<double> c = realList(lists[3]);
  for (int i = 0; i < 3; ++i) m.centre[i] = c.at(static_cast<std::size_t>(i));
  m.inertia = realList(lists[4]);
  for (int l : lists) drop(l);
  return m;
}

inline double volume(int body) { return massOf(body).amount; }

// An attribute definition of one integer field on faces, edges and bodies.
inline int markDefinition(const char* name, int attClass = 5806) {
  const PK_CLASS_t owners[] = {PK_CLASS_face, PK_CLASS_edge, PK_CLASS_body};
  const int fields[] = {5901};
  PK_ATTDEF_sf_t sf{name, attClass, 3, owners, 1, fields};
  PK_ATTDEF_t def = 0;
  EXPECT_EQ(PK_ATTDEF_create(&sf, &def), KERR_ok);
  return def;
}

// Puts an attribute of the definition with one value on the owner.
inline int mark(int owner, int def, long long value) {
  PK_ATTRIB_t a = 0;
  EXPECT_EQ(PK_ATTRIB_create_empty(owner, def, &a), KERR_ok);
  PK_INT64_t v = value;
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 0, 1, &v), KERR_ok);
  return a;
}

// The values of the definition's attributes on the owner, in order.
inline std::vector<long long> marks(int owner, int def) {
  int n = 0;
  PK_ATTRIB_t* as = nullptr;
  EXPECT_EQ(PK_ENTITY_ask_attribs(owner, def, &n, &as), KERR_ok);
  std::vector<long long> out;
  for (int i = 0; i < n; ++i) {
    PK_INT64_t v = 0;
    EXPECT_EQ(PK_ATTRIB_ask_nth_int(as[i], 0, 0, &v), KERR_ok);
    out.push_back(v);
  }
  PK_MEMORY_free(as);
  return out;
}

// Faces of the body carrying the definition's attribute with the value.
inline std::vector<int> facesMarked(int body, int def, long long value) {
  std::vector<int> out;
  for (int f : ask(PK_BODY_ask_faces, body))
    for (long long v : marks(f, def))
      if (v == value) out.push_back(f);
  return out;
}

}  // namespace bodytest
