// Shared pieces of the geometry tests: a kernel session per test, a count of
// live kernel entities for "nothing left behind" checks, the switch that
// reverses the PK_ parametrisation, and comparisons of value types.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcTag.h"
#include "support/kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace geomtest {

// The point of surface s at (u, v), checked to evaluate.
inline std::vector<double> surfacePointAt(int s, double u, double v) {
  std::vector<double> p(3);
  const int zero = 0, no = 0;
  int ifail = -1;
  ENPOPS(&s, &u, &v, &zero, &zero, &no, p.data(), nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return p;
}

constexpr double kPi = 3.14159265358979323846;

using noxtest::liveEntities;

// The null wrapper, made where the compiler cannot see it is null: calling a
// member on the null tag is part of the wrappers' contract.
template <class W>
W* none() {
  static volatile int zero = 0;
  return gc_wrap<W>(zero);
}

inline bool alive(const void* wrapper) {
  PK_LOGICAL_t is = 0;
  PK_ENTITY_is(static_cast<int>(reinterpret_cast<std::intptr_t>(wrapper)), &is);
  return is != 0;
}

inline int classOf(const void* wrapper) {
  PK_CLASS_t cls = PK_CLASS_null;
  PK_ENTITY_ask_class(static_cast<int>(reinterpret_cast<std::intptr_t>(wrapper)), &cls);
  return cls;
}

// The kernel answers "parametrisations differ" for the guard's life.
class ReversedPkParms {
 public:
  ReversedPkParms() { NOXK_test_reverse_pk_parms(1); }
  ~ReversedPkParms() { NOXK_test_reverse_pk_parms(0); }
  ReversedPkParms(const ReversedPkParms&) = delete;
  ReversedPkParms& operator=(const ReversedPkParms&) = delete;
};

class GeomTest : public noxtest::KernelTest {
 protected:
  void TearDown() override {
    NOXK_test_reverse_pk_parms(0);
    noxtest::KernelTest::TearDown();
  }
};

inline ::testing::AssertionResult near3(const char* ea, const char* eb, const char*,
                                        const mgVector_c& a, const mgVector_c& b, double tol) {
  if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ea << " = (" << a.x() << ", " << a.y() << ", " << a.z() << ") but " << eb << " = ("
         << b.x() << ", " << b.y() << ", " << b.z() << "), apart by " << (a - b).length();
}

inline mgVector_c vec(const mgPoint_c& p) { return p.toVector(); }
inline const mgVector_c& vec(const mgVector_c& v) { return v; }

}  // namespace geomtest

// Points and vectors alike, within tol.
#define EXPECT_NEAR3(a, b, tol) \
  EXPECT_PRED_FORMAT3(::geomtest::near3, ::geomtest::vec(a), ::geomtest::vec(b), tol)
