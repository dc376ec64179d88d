// Boxes: union, clash of touching, disjoint and nested boxes, ray limits.
#include "platform/mgBBox_c.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

mgBBox_c box(double x0, double y0, double z0, double x1, double y1, double z1) {
  mgBBox_c b;
  b.set(x0, y0, z0, x1, y1, z1);
  return b;
}

TEST(BBox, UnionWithEmpty_KeepsBox_UnionOfTwoSpansBoth) {
  mgBBox_c a = box(0, 0, 0, 1, 1, 1);
  EXPECT_TRUE(mgBBox_c().isEmpty());
  mgBBox_c u = a + mgBBox_c();
  EXPECT_FALSE(u.isEmpty());
  EXPECT_TRUE(u.getMin() == a.getMin() && u.getMax() == a.getMax());
  mgBBox_c e;
  e += a;
  EXPECT_TRUE(e.getMax() == mgPoint_c(1, 1, 1));
  mgBBox_c both = a + box(3, -2, 0.5, 4, 0, 0.7);
  EXPECT_TRUE(both.getMin() == mgPoint_c(0, -2, 0));
  EXPECT_TRUE(both.getMax() == mgPoint_c(4, 1, 1));
  // Swapped corners are put in order.
  EXPECT_TRUE(box(1, 1, 1, 0, 0, 0).getMin() == mgPoint_c(0, 0, 0));
}

TEST(BBox, Clash_TouchingAndNestedClash_DisjointAndEmptyDoNot) {
  mgBBox_c a = box(0, 0, 0, 1, 1, 1);
  struct Case {
    mgBBox_c other;
    bool clash;
  } cases[] = {
      {box(1, 0, 0, 2, 1, 1), true},                // a shared face
      {box(1, 1, 1, 2, 2, 2), true},                // a shared corner
      {box(0.25, 0.25, 0.25, 0.5, 0.5, 0.5), true}, // nested
      {box(-5, -5, -5, 5, 5, 5), true},             // around
      {box(1.000001, 0, 0, 2, 1, 1), false},        // a gap in x only
      {box(0, 0, 2, 1, 1, 3), false},               // apart in z
      {mgBBox_c(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.clash(c.other), c.clash);
    EXPECT_EQ(c.other.clash(a), c.clash);
  }
}

TEST(BBox, ContainsPoint_BoundaryInside_OutsideNot) {
  mgBBox_c a = box(0, 0, 0, 1, 1, 1);
  EXPECT_TRUE(a.containsPoint(mgPoint_c(1, 0.5, 0)));
  EXPECT_FALSE(a.containsPoint(mgPoint_c(1.0000001, 0.5, 0.5)));
  EXPECT_FALSE(mgBBox_c().containsPoint(mgPoint_c()));
}

TEST(BBox, LimitRay_EntryAndExitAlongLine) {
  mgBBox_c a = box(0, 0, 0, 1, 1, 1);
  double t0 = -1, t1 = -1;
  // From outside, axis-parallel.
  ASSERT_EQ(a.limitRay(mgPoint_c(-10, 0.5, 0.5), mgVector_c(1, 0, 0), t0, t1), 1);
  EXPECT_DOUBLE_EQ(t0, 10);
  EXPECT_DOUBLE_EQ(t1, 11);
  // From inside: entry behind the start.
  ASSERT_EQ(a.limitRay(mgPoint_c(0.5, 0.5, 0.5), mgVector_c(0, 0, 2), t0, t1), 1);
  EXPECT_DOUBLE_EQ(t0, -0.25);
  EXPECT_DOUBLE_EQ(t1, 0.25);
  // Diagonal through opposite corners.
  ASSERT_EQ(a.limitRay(mgPoint_c(-1, -1, -1), mgVector_c(1, 1, 1), t0, t1), 1);
  EXPECT_DOUBLE_EQ(t0, 1);
  EXPECT_DOUBLE_EQ(t1, 2);
  // Parallel to a slab and outside it; an oblique miss past a corner.
  EXPECT_EQ(a.limitRay(mgPoint_c(-10, 5, 0.5), mgVector_c(1, 0, 0), t0, t1), 0);
  EXPECT_EQ(t0, 0.0);
  EXPECT_EQ(t1, 0.0);
  EXPECT_EQ(a.limitRay(mgPoint_c(-1, 1.5, 0.5), mgVector_c(1, 1, 0), t0, t1), 0);
  // A null direction or an empty box.
  EXPECT_EQ(a.limitRay(mgPoint_c(0.5, 0.5, 0.5), mgVector_c(), t0, t1), 0);
  EXPECT_EQ(mgBBox_c().limitRay(mgPoint_c(), mgVector_c(1, 0, 0), t0, t1), 0);
}

TEST(BBox, GrowAndScale_KeepCentre_ScaledBoxHoldsOriginal) {
  mgBBox_c a = box(10, 10, 10, 11, 12, 13);
  EXPECT_DOUBLE_EQ(a.diagonalLength(), std::sqrt(14.0));
  mgBBox_c g = a + 0.5;
  EXPECT_TRUE(g.getMin() == mgPoint_c(9.5, 9.5, 9.5));
  // Scaling keeps the centre, so the scaled box still holds the original.
  mgBBox_c s = a * 2.0;
  EXPECT_TRUE(s.getMin() == mgPoint_c(9.5, 9, 8.5));
  EXPECT_TRUE(s.getMax() == mgPoint_c(11.5, 13, 14.5));
  // Shrinking past the centre collapses onto it.
  mgBBox_c shrunk = a + (-0.75);
  EXPECT_TRUE(shrunk.getMin() == mgPoint_c(10.5, 10.75, 10.75));
  EXPECT_TRUE(shrunk.getMax() == mgPoint_c(10.5, 11.25, 12.25));
  EXPECT_EQ(mgBBox_c().diagonalLength(), 0.0);
}

}  // namespace
