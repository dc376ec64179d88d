// Small wrappers over the curve, point and transform calls for the kernel
// tests: each reports a failure code it did not expect through GoogleTest.
#pragma once

#include "kernel/api/nox_kernel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace curvetest {

using V = std::array<double, 3>;

inline V add(const V& a, const V& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V mul(const V& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Right-handed: x cross y gives z.
inline V cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double norm(const V& a) { return std::sqrt(dot(a, a)); }
// The vector must not be zero, or the division yields values that are not finite.
inline V unit(const V& a) { return mul(a, 1.0 / norm(a)); }
inline double dist(const V& a, const V& b) { return norm(sub(a, b)); }

inline int line(const V& root, const V& dir) {
  // The code starts at -1, so a call that never writes it fails the check. The helpers below do
  // the same, and the tag stays 0 if none was written.
  int tag = 0, ifail = -1;
  CRLICU(root.data(), dir.data(), &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

inline int circle(const V& centre, const V& normal, double radius) {
  int tag = 0, ifail = -1;
  CRCICU(centre.data(), normal.data(), &radius, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

inline int ellipse(const V& centre, const V& normal, double major, const V& majorDir,
                   double minor) {
  int tag = 0, ifail = -1;
  CRELCU(centre.data(), normal.data(), &major, majorDir.data(), &minor, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

inline int trim(int curve, double t0, double t1) {
  int tag = 0, ifail = -1;
  CRTRCU(&curve, &t0, &t1, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

// Position and derivatives: out[0] position, out[k] the k-th derivative.
struct Eval {
  V d[4];
};

inline Eval eval(int curve, double t, int nderiv = 2) {
  // Room for four vectors, the position and three derivatives, so nderiv must lie between 0 and 3.
  double v[12] = {};
  int ifail = -1;
  ENPOPC(&curve, &t, &nderiv, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  Eval e{};
  // Vector k starts at 3 * k: the second derivative is v[6] to v[8]. Entries above nderiv stay
  // zero from the initialisation.
  for (int k = 0; k <= nderiv; ++k) e.d[k] = {v[3 * k], v[3 * k + 1], v[3 * k + 2]};
  return e;
}

inline V at(int curve, double t) { return eval(curve, t, 0).d[0]; }

// The inverse of at() for points on the curve.
inline double param(int curve, const V& p) {
  double t = 0.0;
  int ifail = -1;
  ENPAPC(&curve, p.data(), &t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return t;
}

struct Range {
  double lo = 0, hi = 0;
  int forms[2] = {0, 0};
};

inline Range range(int curve) {
  Range r;
  double v[2] = {};
  int further = -1, ifail = -1;
  ENCUPA(&curve, v, r.forms, &further, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The helper has room for one interval, so a curve that reports anything further fails here.
  EXPECT_EQ(further, 0);
  r.lo = v[0];
  r.hi = v[1];
  return r;
}

inline int classOf(int entity) {
  PK_CLASS_t cls = 0;
  EXPECT_EQ(PK_ENTITY_ask_class(entity, &cls), KERR_ok);
  return cls;
}

inline bool alive(int entity) {
  PK_LOGICAL_t is = 0;
  // The return code is left unchecked because the tag may already be dead, which is a valid
  // question here.
  PK_ENTITY_is(entity, &is);
  return is != 0;
}

// Deleting must succeed, so removing a dead tag is reported as a failure.
inline void remove(int entity) {
  int ifail = -1;
  DELENT(&entity, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

// The curve under the trim with both ends, given as points and as parameters.
struct Trimmed {
  int base = 0;
  V start{}, end{};
  double t0 = 0, t1 = 0;
};

inline Trimmed trimmedData(int curve) {
  Trimmed d;
  double params[2] = {};
  int ifail = -1;
  OUTRCU(&curve, &d.base, d.start.data(), d.end.data(), params, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  d.t0 = params[0];
  d.t1 = params[1];
  return d;
}

inline int transf(const double m[16]) {
  int tag = 0, ifail = -1;
  CRETFM(m, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

// The entity itself is changed and keeps its tag; no copy is returned.
inline void apply(int entity, int transform) {
  int ifail = -1;
  APPTRA(&entity, &transform, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

// The image of p under the matrix, read as CRETFM reads it (column vectors,
// homogeneous last row).
inline V image(const double m[16], const V& p) {
  // The matrix is stored row by row, with the translation in m[3], m[7] and m[11]. Dividing by
  // m[15] applies the scale, so an identity block with m[15] = 0.5 doubles p. m[15] must not be
  // zero, and m[12] to m[14] are not read.
  V q{};
  for (int r = 0; r < 3; ++r)
    q[r] = (m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3]) / m[15];
  return q;
}

// Binding the arguments to references evaluates them once, though they are used several times. The
// do-while makes the macro a single statement, and the full name of dist lets it work outside the
// namespace.
#define EXPECT_NEAR_V(a, b, tol)                                           \
  do {                                                                     \
    const auto& va_ = (a);                                                 \
    const auto& vb_ = (b);                                                 \
    EXPECT_LE(::curvetest::dist(va_, vb_), tol)                            \
        << "(" << va_[0] << ", " << va_[1] << ", " << va_[2] << ") vs ("   \
        << vb_[0] << ", " << vb_[1] << ", " << vb_[2] << ")";              \
  } while (0)

}  // namespace curvetest
