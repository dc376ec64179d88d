// Boundary edits of B-surfaces: aligned control legs and legs made tangent
// to an adjacent surface, checked on the control nets and sampled points.
#include "geom_test_support.h"

#include "geometry/gcBsurface_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSphere_w.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

// A bicubic patch over [0, 1]^2 with 5 x 4 poles: column i at x = i,
// rows at y = j, heights that make every first leg point another way.
gcBsurface_w* patch(double firstLegScale = 1.0) {
  std::vector<double> c;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) {
      const double x = i == 1 ? firstLegScale : i;
      c.insert(c.end(), {x, double(j), 0.4 * i * (j - 1.5) + 0.1 * j});
    }
  double ku[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kv[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  gcBsurface_w* s = gcBsurface_w::make(3, 4, 4, 5, 4, c.data(), ku, kv, 0, 0);
  EXPECT_NE(s, nullptr);
  return s;
}

struct NetView {
  int nU = 0, nV = 0, periodic[2] = {0, 0};
  mgPoint_c** rows = nullptr;
  explicit NetView(gcSurface_w* s) {
    gcControlNetQuery_c q;
    q.nU = &nU;
    q.nV = &nV;
    q.periodic = periodic;
    q.rows = &rows;
    EXPECT_NE(static_cast<gcBsurface_w*>(s)->getControlNet(q), nullptr);
  }
  ~NetView() {
    for (int j = 0; rows && j < nV; ++j) delete[] rows[j];
    delete[] rows;
  }
  NetView(const NetView&) = delete;
  NetView& operator=(const NetView&) = delete;
};

mgPoint_c at(gcSurface_w* s, double u, double v) {
  mgPoint_c p;
  EXPECT_EQ(s->evaluatePoint(u, v, &p), 1);
  return p;
}

}  // namespace

TEST_F(GeomTest, AlignedStartLegsShareOneDirectionAndOnlyAStripChanges) {
  gcBsurface_w* s = patch();
  int align[2] = {1, 0}, refine[2] = {0, 0};
  gcSurface_w* r = s->alignBoundaryTangents(align, refine);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r, s);
  NetView net(r);
  ASSERT_GE(net.nU, 3);
  const mgUnitVector_c d(net.rows[0][1] - net.rows[0][0]);
  for (int j = 0; j < net.nV; ++j) {
    const mgVector_c l = net.rows[j][1] - net.rows[j][0];
    EXPECT_LT((l * d).length(), 1e-9 * l.length()) << "row " << j;
    EXPECT_GT(l % d, 0.0);
  }
  for (double v : {0.0, 0.3, 0.8, 1.0}) {
    EXPECT_NEAR3(at(r, 0.0, v), at(s, 0.0, v), 1e-9);  // the boundary stays
    EXPECT_NEAR3(at(r, 0.2, v), at(s, 0.2, v), 1e-9);  // beyond the strip
    EXPECT_NEAR3(at(r, 1.0, v), at(s, 1.0, v), 1e-9);
  }
  // The original net keeps its legs.
  NetView before(s);
  EXPECT_EQ(before.nU, 5);
  int off[2] = {0, 0};
  EXPECT_EQ(s->alignBoundaryTangents(off, align), s);
}

TEST_F(GeomTest, AlignedEndLegsAndAZeroFirstLegTakesTheLastRowsDirection) {
  gcBsurface_w* s = patch();
  int align[2] = {0, 1};
  gcSurface_w* r = s->alignBoundaryTangents(align, nullptr);
  ASSERT_NE(r, nullptr);
  NetView net(r);
  const int e = net.nU - 1;
  const mgUnitVector_c d(net.rows[0][e - 1] - net.rows[0][e]);
  for (int j = 0; j < net.nV; ++j)
    EXPECT_LT(((net.rows[j][e - 1] - net.rows[j][e]) * d).length(), 1e-9);
  for (double v : {0.0, 0.5, 1.0}) EXPECT_NEAR3(at(r, 1.0, v), at(s, 1.0, v), 1e-9);

  // Row 0's first leg of zero length: every leg follows the last row's.
  std::vector<double> c;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const bool collapsed = j == 0 && i == 1;
      c.insert(c.end(), {collapsed ? 0.0 : double(i), double(j), collapsed ? 0.0 : 0.3 * i * j});
    }
  double k[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  gcBsurface_w* z = gcBsurface_w::make(3, 4, 4, 4, 4, c.data(), k, k, 0, 0);
  ASSERT_NE(z, nullptr);
  int start[2] = {1, 0};
  gcSurface_w* rz = z->alignBoundaryTangents(start, nullptr);
  ASSERT_NE(rz, nullptr);
  NetView nz(rz);
  const mgUnitVector_c last(nz.rows[nz.nV - 1][1] - nz.rows[nz.nV - 1][0]);
  for (int j = 1; j < nz.nV; ++j)
    EXPECT_LT(((nz.rows[j][1] - nz.rows[j][0]) * last).length(), 1e-9) << j;
  EXPECT_NEAR3(nz.rows[0][1], nz.rows[0][0], 1e-12);  // a zero leg stays
}

TEST_F(GeomTest, LegsNextToAPlaneLieInItAndTheCornerRowsStay) {
  gcBsurface_w* s = patch();
  // The u = 0 boundary lies in the plane x = 0.
  gcPlane_w* wall = gcPlane_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0));
  gcSurface_w* r = s->makeTangentToSurfaceAtBoundary(wall, 1, 1);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r, s);
  NetView net(r);
  for (int j = 1; j + 1 < net.nV; ++j)
    EXPECT_NEAR((net.rows[j][1] - net.rows[j][0]).x(), 0.0, 1e-12) << j;
  EXPECT_GT((net.rows[0][1] - net.rows[0][0]).x(), 1e-3);  // first row untouched
  EXPECT_GT((net.rows[net.nV - 1][1] - net.rows[net.nV - 1][0]).x(), 1e-3);
  for (double v : {0.0, 0.4, 1.0}) EXPECT_NEAR3(at(r, 0.0, v), at(s, 0.0, v), 1e-9);
  // Next to a sphere: the surface itself.
  const double centre[3] = {0, 0, 0};
  EXPECT_EQ(s->makeTangentToSurfaceAtBoundary(gc_makeSphereSurface(centre, 1.0), 1, 1), s);
}

TEST_F(GeomTest, LegsNextToACylinderAreTangentToItAtEachBoundaryPoint) {
  // A surface whose u = 0 boundary runs along a ruling of the cylinder of
  // radius 2 about z, the rows climbing in z.
  std::vector<double> c;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) c.insert(c.end(), {2.0 + i, 0.5 * i * (j - 1), double(j)});
  double k[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  gcBsurface_w* s = gcBsurface_w::make(3, 4, 4, 4, 4, c.data(), k, k, 0, 0);
  ASSERT_NE(s, nullptr);
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 2.0);
  gcSurface_w* r = s->makeTangentToSurfaceAtBoundary(cyl, 1, 1);
  ASSERT_NE(r, nullptr);
  NetView net(r);
  for (int j = 1; j + 1 < net.nV; ++j) {
    const mgPoint_c& p = net.rows[j][0];
    const mgUnitVector_c radial(mgVector_c(p.x(), p.y(), 0));
    EXPECT_NEAR((net.rows[j][1] - p) % radial, 0.0, 1e-9) << j;
  }
}
