// Making the analytic surfaces in kernel tests; each expects the kernel to
// take the values given.
#pragma once

#include "curve_helpers.h"

namespace surftest {

using curvetest::V;

// Wraps the kernel's surface-creating calls so that a test gets a tag back from plain vectors and
// radii. The status starts at -1, so a call that left it unwritten would fail the check. That
// check does not stop the test, so after a refusal the caller still receives whatever tag was
// left.
inline int plane(const V& root, const V& n) {
  int tag = 0, ifail = -1;
  CRPLSU(root.data(), n.data(), &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}
inline int cylinder(const V& p, const V& axis, double r) {
  int tag = 0, ifail = -1;
  CRCYSU(p.data(), axis.data(), &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}
inline int cone(const V& p, const V& axis, double r, double a) {
  int tag = 0, ifail = -1;
  CRCOSU(p.data(), axis.data(), &r, &a, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}
inline int sphere(const V& c, double r) {
  int tag = 0, ifail = -1;
  CRSPSU(c.data(), &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}
inline int torus(const V& c, const V& axis, double R, double r) {
  int tag = 0, ifail = -1;
  CRTOSU(c.data(), axis.data(), &R, &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

}  // namespace surftest
