// The B-surface control net drawn as line wires and point markers.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcPlane_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suPtrArray.h"
#include "session/gcSession.h"

#include <gtest/gtest.h>

#include <vector>

using geomtest::GeomTest;

namespace {

// One drawn body: a segment (one edge, a to b) or a marker (three edges,
// centred at a, half-width size).
struct Drawn {
  // Decides which fields count: b is set only for a segment, size only for a marker.
  bool marker = false;
  mgPoint_c a, b;
  double size = 0.0;
};

// Empties the array and destroys its bodies, so the tests work on copied points. It must be given
// nothing but bodies.
std::vector<Drawn> read(suPtrArray& bodies) {
  std::vector<Drawn> out;
  for (int k = 0; k < bodies.GetSize(); ++k) {
    auto* body = static_cast<gcBody_w*>(bodies.GetAt(k));
    int n = 0;
    gcEdge_w** edges = nullptr;
    body->getEdges(&n, &edges);
    Drawn d;
    mgPoint_c s, e;
    // One edge is enough for both kinds: a segment is that edge, and a marker's centre and
    // half-width follow from the midpoint and half the length of its first edge.
    if (n > 0) edges[0]->getEndPts(&s, &e);
    // Releases the list of edge pointers only; the edges go with their body.
    gc_MemoryFree(edges);
    EXPECT_TRUE(n == 1 || n == 3) << n;
    d.marker = n == 3;
    if (d.marker) {
      d.a = mgPoint_c((s.x() + e.x()) / 2, (s.y() + e.y()) / 2, (s.z() + e.z()) / 2);
      d.size = (e - s).length() / 2;
    } else {
      d.a = s;
      d.b = e;
    }
    out.push_back(d);
    // Destroyed only after the end points have been copied out.
    body->destroy(0);
  }
  // The entries point to destroyed bodies by now, so they must not stay in the array.
  bodies.RemoveAll();
  return out;
}

double dist(const mgPoint_c& p, const mgPoint_c& q) { return (p - q).length(); }

// A polynomial net of nU x nV points (i, j, 0.3 i j), clamped, order = count
// in each direction unless that exceeds 4.
gcBsurface_w* grid(int nU, int nV, std::vector<double>* coords, const mgPoint_c* first = nullptr) {
  // The caller's vector is refilled with the poles used, so it can serve as the expected data.
  coords->clear();
  for (int j = 0; j < nV; ++j)
    for (int i = 0; i < nU; ++i) coords->insert(coords->end(), {double(i), double(j), 0.3 * i * j});
  // Overwrites pole 0, which lets a test make it coincide with a neighbour.
  if (first) {
    (*coords)[0] = first->x();
    (*coords)[1] = first->y();
    (*coords)[2] = first->z();
  }
  // Gives n + order knots with integer interior values: n = 5 yields 0, 0, 0, 0, 1, 2, 2, 2, 2,
  // and n = 3 yields 0, 0, 0, 1, 1, 1.
  auto knots = [](int n) {
    const int order = n < 4 ? n : 4;
    std::vector<double> k(order, 0.0);
    for (int m = 1; m <= n - order; ++m) k.push_back(double(m));
    k.insert(k.end(), order, double(n - order + 1));
    return k;
  };
  std::vector<double> ku = knots(nU), kv = knots(nV);
  return gcBsurface_w::make(3, nU < 4 ? nU : 4, nV < 4 ? nV : 4, nU, nV, coords->data(),
                            ku.data(), kv.data(), 0, 0);
}

// The index counts poles with u running fastest, so pole (i, j) is j * nU + i.
mgPoint_c at(const std::vector<double>& c, int index) {
  return mgPoint_c(c[3 * index], c[3 * index + 1], c[3 * index + 2]);
}

}  // namespace

TEST_F(GeomTest, PolygonNetDrawsEachRowAsSegmentsAndMarkers) {
  struct Case {
    int nU, nV;
  } cases[] = {{4, 4}, {4, 3}, {3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nU << " x " << c.nV);
    std::vector<double> coords;
    gcBsurface_w* s = grid(c.nU, c.nV, &coords);
    ASSERT_NE(s, nullptr);
    suPtrArray bodies;
    ASSERT_EQ(s->makePolygonNet(&bodies), 1);
    // The count follows from the net: 4 x 4 gives 4 rows of 3 segments and 4 markers, 28 bodies in
    // all.
    std::vector<Drawn> drawn = read(bodies);
    // Per row: (segment, marker) for each segment, then the row's last marker.
    ASSERT_EQ(drawn.size(), std::size_t(c.nV * (2 * (c.nU - 1) + 1)));
    // Runs on across the rows, because the order in which bodies are drawn is part of what is
    // checked.
    std::size_t k = 0;
    for (int j = 0; j < c.nV; ++j) {
      for (int i = 0; i + 1 < c.nU; ++i) {
        const mgPoint_c p = at(coords, j * c.nU + i), q = at(coords, j * c.nU + i + 1);
        const Drawn& seg = drawn[k++];
        ASSERT_FALSE(seg.marker);
        EXPECT_LT(dist(seg.a, p), 1e-9);
        EXPECT_LT(dist(seg.b, q), 1e-9);
        const Drawn& mark = drawn[k++];
        ASSERT_TRUE(mark.marker);
        EXPECT_LT(dist(mark.a, p), 1e-9);
        // The first segment runs from (0, 0, 0) to (1, 0, 0), so 1 / 20 = 0.05 holds for every
        // marker, even beside the longer segments of later rows.
        EXPECT_NEAR(mark.size, 0.05, 1e-9);  // a twentieth of the first segment
      }
      const Drawn& last = drawn[k++];
      ASSERT_TRUE(last.marker);
      EXPECT_LT(dist(last.a, at(coords, j * c.nU + c.nU - 1)), 1e-9);
    }
    s->destroy();
  }
}

TEST_F(GeomTest, PolygonNetOfARepeatedFirstPointStillMarksIt) {
  std::vector<double> coords;
  // Equal to pole 1 of the grid, so the first two poles of row 0 coincide.
  const mgPoint_c second(1, 0, 0);
  gcBsurface_w* s = grid(3, 3, &coords, &second);
  ASSERT_NE(s, nullptr);
  suPtrArray bodies;
  ASSERT_EQ(s->makePolygonNet(&bodies), 1);
  std::vector<Drawn> drawn = read(bodies);
  // The first row's first segment has no length: no wire, two markers.
  ASSERT_EQ(drawn.size(), std::size_t(3 * 5 - 1));
  // With the wire left out, the first body is already a marker.
  ASSERT_TRUE(drawn[0].marker);
  EXPECT_LT(dist(drawn[0].a, second), 1e-9);
  for (const Drawn& d : drawn) {
    if (d.marker) {
      // A twentieth of a zero length would give markers without size, so a fixed 1e-4 takes its
      // place on all of them.
      EXPECT_NEAR(d.size, 1e-4, 1e-12);
    }
  }
  s->destroy();
}

TEST_F(GeomTest, PolygonNetOfARationalSurfaceMarksTheControlPoints) {
  // A 3 x 2 net with a heavy middle column: the points are drawn where they
  // are, whatever their weights.
  std::vector<double> ctrl;
  std::vector<mgPoint_c> pts;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const double w = i == 1 ? 2.5 : 1.0;
      pts.emplace_back(double(i), double(j), i == 1 ? 1.0 : 0.0);
      // The coordinates go in as they are, not multiplied by the weight, and the markers are
      // expected at these same numbers.
      ctrl.insert(ctrl.end(), {pts.back().x(), pts.back().y(), pts.back().z(), w});
    }
  double ku[6] = {0, 0, 0, 1, 1, 1}, kv[4] = {0, 0, 1, 1};
  gcBsurface_w* s = gcBsurface_w::make(4, 3, 2, 3, 2, ctrl.data(), ku, kv, 0, 0);
  ASSERT_NE(s, nullptr);
  suPtrArray bodies;
  ASSERT_EQ(s->makePolygonNet(&bodies), 1);
  std::vector<Drawn> drawn = read(bodies);
  std::vector<mgPoint_c> marked;
  for (const Drawn& d : drawn)
    if (d.marker) marked.push_back(d.a);
  // Two rows of three points give six markers; the wires between them are left out of the list.
  ASSERT_EQ(marked.size(), pts.size());
  for (std::size_t k = 0; k < pts.size(); ++k) EXPECT_LT(dist(marked[k], pts[k]), 1e-9) << k;
  s->destroy();
}

TEST_F(GeomTest, PolygonNetRefusesOtherSurfacesAndLeavesTheArray) {
  gcSurface_w* plane = gcPlane_w::make(mgPoint_c(), mgUnitVector_c(0, 0, 1));
  suPtrArray bodies;
  // Any address will do as an entry, since it is only counted. It is no body, so this array must
  // not go through read().
  int sentinel = 0;
  bodies.Add(&sentinel);
  // The refusal must come before anything is added, so the sentinel remains the only entry.
  EXPECT_EQ(static_cast<gcBsurface_w*>(plane)->makePolygonNet(&bodies), 0);
  EXPECT_EQ(bodies.GetSize(), 1);
  // A null surface gets the same answer and leaves the array alone as well.
  EXPECT_EQ(geomtest::none<gcBsurface_w>()->makePolygonNet(&bodies), 0);
  EXPECT_EQ(bodies.GetSize(), 1);
  plane->destroy();
}
