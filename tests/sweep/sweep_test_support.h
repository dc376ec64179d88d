// Profiles for the sweep tests: sheets copied from faces of real solids, so
// that each profile's area and edges are known exactly.
#pragma once

#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/engine_test_support.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"

namespace sweeptest {

const double kPi = std::acos(-1.0);

inline std::vector<int> tags(PK_ERROR_code_t (*q)(PK_ENTITY_t, int*, PK_ENTITY_t**), int of) {
  int n = 0;
  PK_ENTITY_t* a = nullptr;
  EXPECT_EQ(q(of, &n, &a), KERR_ok);
  std::vector<int> out(a, a + (n > 0 ? n : 0));
  PK_MEMORY_free(a);
  return out;
}

inline std::vector<double> boxOf(int entity) {
  std::vector<double> b(6, 0.0);
  int ifail = -1;
  ENBXEN(&entity, b.data(), &ifail);
  return b;
}

inline int boxSolid(double w, double d, double h, double x = 0, double y = 0, double z = 0) {
  const double p[3] = {x, y, z}, axis[3] = {0, 0, 1};
  int body = 0, ifail = -1;
  CRBXSO(p, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

inline int cylinderSolid(double r, double h) {
  const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  int body = 0, ifail = -1;
  CRCYSO(p, axis, &r, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

// The face of the body lying in the plane z = z (0 when none).
inline int faceAtZ(int body, double z) {
  for (int f : tags(PK_BODY_ask_faces, body)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - z) < 1e-6 && std::abs(b[5] - z) < 1e-6) return f;
  }
  return 0;
}

inline int sheetOfFace(int face) {
  int n = 1, sheet = 0, ifail = -1;
  CRSHFA(&n, &face, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return sheet;
}

// The top face (z = h) of the solid as a profile sheet; the solid goes.
inline gcBody_w* topOf(int solid, double h) {
  const int sheet = sheetOfFace(faceAtZ(solid, h));
  int ifail = -1;
  DELENT(&solid, &ifail);
  return gc_wrap<gcBody_w>(sheet);
}

inline gcBody_w* rectangle(double w, double d) { return topOf(boxSolid(w, d, 1), 1); }
inline gcBody_w* circle(double r) { return topOf(cylinderSolid(r, 1), 1); }

// A 20 x 20 square less its 10 x 10 corner at x, y > 0: an L of six edges.
inline gcBody_w* lProfile() {
  int target = boxSolid(20, 20, 1), tool = boxSolid(10, 10, 1, 5, 5);
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int opts[1] = {BOOL_subtract}, data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&list, &ifail);
  return topOf(target, 1);
}

// A 20 x 20 square with a round hole of radius 3 through its middle: four
// sides and a ring.
inline gcBody_w* drilledSquare() {
  int target = boxSolid(20, 20, 1), tool = 0, ifail = -1;
  const double p[3] = {0, 0, -1}, axis[3] = {0, 0, 1};
  double r = 3, h = 3;
  CRCYSO(p, axis, &r, &h, &tool, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  int nopts = 1, list = 0, n = 0;
  const int opts[1] = {BOOL_subtract};
  BOPBYS(&target, &tool, &nopts, opts, nullptr, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&list, &ifail);
  return topOf(target, 1);
}

// A disc whose rim is two semicircles.
inline gcBody_w* twoSemicircles(double r) {
  gcBody_w* disc = circle(r);
  int edge = tags(PK_BODY_ask_edges, gc_tagOf(disc))[0];
  int vertex = 0, added = 0, ifail = -1;
  const double a[3] = {r, 0, 1}, b[3] = {-r, 0, 1};
  ADVXED(&edge, a, &vertex, &added, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  ADVXED(&edge, b, &vertex, &added, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return disc;
}

inline double volumeOf(gcBody_w* body) {
  double v = 0;
  EXPECT_EQ(body->getVolume(&v, 0.999999), 1);
  return v;
}

// The first value of the definition's attribute on the entity; 0 when none.
inline unsigned long firstValue(gcTopEnt_w* owner, gcAttribDef_w* def) {
  auto* a = static_cast<gcPointerAttrib_w*>(gcAttrib_w::getFromEntity(owner, def));
  return a ? static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(a->getPointer())) : 0;
}

// The three values of the first "SOURCEEDGE_ID" on the entity; empty when none.
inline std::vector<int> sourceIds(gcTopEnt_w* owner) {
  auto* a = static_cast<gcPointerAttrib_w*>(
      gcAttrib_w::getFromEntity(owner, gcFaceIdAttrib_w::edgeSource_ad));
  if (!a) return {};
  int* v = nullptr;
  const int n = a->getIntValues(&v);
  std::vector<int> out(v, v + n);
  PK_MEMORY_free(v);
  return out;
}

}  // namespace sweeptest
