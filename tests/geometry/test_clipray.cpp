// Moving a pick ray's start onto a box, and distances between parallel
// planes.
#include "geom_test_support.h"

#include "geometry/gcClipRay.h"
#include "geometry/gcPlaneDistance.h"

#include <string>
#include <vector>

using namespace geomtest;

TEST(ClipRay, Table_HitsMissesObliqueMissesAndStartsInside) {
  const mgBBox_c box(mgPoint_c(0, 0, 0), mgPoint_c(1, 1, 1));
  struct Case {
    std::string name;
    mgPoint_c start;
    mgUnitVector_c dir;
    int result;
    mgPoint_c out;
  };
  const std::vector<Case> cases = {
      {"start inside", {0.5, 0.2, 0.9}, {0, 0, 1}, 1, {0.5, 0.2, 0.9}},
      {"start on a face", {1, 0.5, 0.5}, {1, 0, 0}, 1, {1, 0.5, 0.5}},
      {"straight hit", {-10, 0.5, 0.5}, {1, 0, 0}, 1, {0, 0.5, 0.5}},
      {"straight hit from above", {0.25, 0.75, 8}, {0, 0, -1}, 1, {0.25, 0.75, 1}},
      {"running away", {-10, 0.5, 0.5}, {-1, 0, 0}, 0, {-10, 0.5, 0.5}},
      {"parallel outside a slab", {-10, 5, 0.5}, {1, 0, 0}, 0, {-10, 5, 0.5}},
      // Past the corner (0, 1): the slab-by-slab walk would stop on the x
      // slab at (0, 1.5, .5), outside the box, and report a hit.
      {"oblique miss past a corner", {-1, 0.5, 0.5}, {1, 1, 0}, 0, {-1, 0.5, 0.5}},
      // Enters through y = 0 at (0.5, 0, 0.5); moving onto the x slab first
      // would carry the point to y = 40 and report a miss.
      {"oblique hit through a later slab", {-0.5, -10, 0.5}, {0.1, 1, 0}, 1, {0.5, 0, 0.5}},
      {"oblique hit through two slabs at an edge", {-1, -1, 0.5}, {1, 1, 0}, 1, {0, 0, 0.5}},
      {"box behind the start", {2, 0.5, 0.5}, {1, 0, 0}, 0, {2, 0.5, 0.5}},
      {"no direction", {-1, 0.5, 0.5}, {0, 0, 0}, 0, {-1, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    mgPoint_c out(99, 99, 99);
    EXPECT_EQ(gc_ClipRay(c.start, c.dir, box, out), c.result) << c.name;
    EXPECT_NEAR3(out, c.out, 1e-12) << c.name;
    if (c.result) {
      EXPECT_TRUE(box.containsPoint(out)) << c.name;
    }
  }
  mgPoint_c out;
  EXPECT_EQ(gc_ClipRay(mgPoint_c(-1, 0, 0), mgUnitVector_c::xAxis, mgBBox_c(), out), 0);
}

TEST(PlaneDistance, SignedAlongFirstNormal_ZeroWhenNotParallel) {
  const mgPlane_c z0(mgPoint_c(0, 0, 0), mgUnitVector_c::zAxis);
  const mgPlane_c z2(mgPoint_c(5, -3, 2), mgUnitVector_c::zAxis);
  const mgPlane_c z0down(mgPoint_c(1, 1, 0), -mgUnitVector_c::zAxis);
  const mgPlane_c tilted(mgPoint_c(0, 0, 2), mgUnitVector_c(0, 1, 1));
  EXPECT_DOUBLE_EQ(gc_calcDistanceBetweenParallelPlanes(z0, z2), 2.0);
  EXPECT_DOUBLE_EQ(gc_calcDistanceBetweenParallelPlanes(z0down, z2), -2.0);
  EXPECT_DOUBLE_EQ(gc_calcDistanceBetweenParallelPlanes(z2, z0down), -2.0);
  EXPECT_EQ(gc_calcDistanceBetweenParallelPlanes(z0, tilted), 0.0);
}
