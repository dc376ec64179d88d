// Sets of curves turned to run alike.
#include "geom_test_support.h"

#include "geometry/gcCircle_w.h"
#include "geometry/gcCurveSetOrient.h"
#include "geometry/gcLine_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"

#include <gtest/gtest.h>

using geomtest::GeomTest;

namespace {

// Checks that gc_orientCurveSet makes the curves of an array run alike. This helper gives the
// direction in which a curve sets out, and the tests compare its sign along one axis before and
// after the call. The curves are always read through the array that was handed in. Without end
// points the first curve decides the sense; with them, their order does.
mgVector_c startTangent(const gcCurve_w* c) {
  double range[2] = {0.0, 0.0};
  c->getEndParams(range, nullptr);
  mgPoint_c p;
  mgVector_c d;
  c->getParamPnt(range[0], &p, &d, nullptr, nullptr);
  return d;
}

}  // namespace

TEST_F(GeomTest, ConcentricCirclesOfOppositeSenseTurnAlike) {
  const mgPoint_c o(0, 0, 0);
  // Both circles start on the +x axis. About +z the start tangent points along +y, about -z along
  // -y, so the product below is negative until they are turned alike.
  gcCurve_w* c[2] = {gcCircle_w::make(o, mgUnitVector_c(0, 0, 1), 1.0, mgPoint_c(1, 0, 0), o),
                     gcCircle_w::make(o, mgUnitVector_c(0, 0, -1), 2.0, mgPoint_c(2, 0, 0), o)};
  ASSERT_NE(c[0], nullptr);
  ASSERT_NE(c[1], nullptr);
  EXPECT_LT(startTangent(c[0]).y() * startTangent(c[1]).y(), 0.0);
  EXPECT_EQ(gc_orientCurveSet(2, c, nullptr), 1);
  EXPECT_GT(startTangent(c[0]).y(), 0.0);  // the first sets the sense
  EXPECT_GT(startTangent(c[1]).y(), 0.0);
  c[0]->destroy();
  c[1]->destroy();
}

TEST_F(GeomTest, OpenChainRunsOneWayAndFollowsTheEnds) {
  auto chain = [](gcCurve_w** c) {
    c[0] = gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
    c[1] = gc_makeLineSegment(mgPoint_c(2, 0, 0), mgPoint_c(1, 0, 0));  // against
    c[2] = gc_makeLineSegment(mgPoint_c(2, 0, 0), mgPoint_c(3, 0, 0));
  };
  // The given ends are those of the first line. Naming them as (1, 0, 0) then (0, 0, 0) asks for
  // that line backwards, and the other two must follow it towards -x.
  struct Case {
    const char* name;
    bool withEnds;
    mgPoint_c ends[2];
    double sign;  // the way every line runs afterwards, along x
  } cases[] = {{"no ends", false, {}, 1.0},
               {"ends in order", true, {mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)}, 1.0},
               {"ends reversed", true, {mgPoint_c(1, 0, 0), mgPoint_c(0, 0, 0)}, -1.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gcCurve_w* c[3];
    // Built afresh for each case, because the call turns the curves and the loop below destroys
    // them.
    chain(c);
    for (gcCurve_w* one : c) ASSERT_NE(one, nullptr);
    EXPECT_EQ(gc_orientCurveSet(3, c, k.withEnds ? k.ends : nullptr), 1);
    for (gcCurve_w* one : c) {
      EXPECT_GT(startTangent(one).x() * k.sign, 0.0);
      one->destroy();
    }
  }
}

TEST_F(GeomTest, CurveSetsTooSmallOrWithNullsAreLeftAlone) {
  // Runs from x = 1 to x = 0, so a curve turned by mistake would show as a positive tangent. The
  // refused sets still return 1.
  gcCurve_w* line = gc_makeLineSegment(mgPoint_c(1, 0, 0), mgPoint_c(0, 0, 0));
  gcCurve_w* c[2] = {line, nullptr};
  EXPECT_EQ(gc_orientCurveSet(1, c, nullptr), 1);
  EXPECT_EQ(gc_orientCurveSet(2, c, nullptr), 1);
  EXPECT_EQ(gc_orientCurveSet(2, nullptr, nullptr), 1);
  EXPECT_LT(startTangent(line).x(), 0.0);
  line->destroy();
}
